#pragma once
// Dialogs for tests: records every message box, question and chooser in the order shown, and
// answers from replies the test queued beforehand. A question or chooser with no queued reply
// fails the test (and then answers with its default, or as cancelled); a question asked without
// waiting takes a queued reply at once, or stays open until the test answers it.

#include "platform/dialogs.hpp"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vt::test {

enum class DialogKind { Message, Question, ChooseFolder, ChooseOpenFile, ChooseSaveFile, Password };

// One dialog as it was shown. Fields that a kind does not have stay at their defaults; a
// password prompt is kept in `text`.
struct DialogCall {
    DialogKind kind = DialogKind::Message;
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::Information;
    Choice choice = Choice::OkCancel;
    Answer defaultAnswer = Answer::Ok;
    std::string startFolder;
    std::string filter;
    std::string checkboxLabel;
    // Whether the caller waited for the dialog to close (false for notify and
    // askWithoutWaiting).
    bool waited = true;
};

// What to do when a question or chooser comes with no queued reply.
enum class WhenUnscripted { FailTest, UseDefault };

class FakeDialogs : public Dialogs {
public:
    explicit FakeDialogs(WhenUnscripted whenUnscripted = WhenUnscripted::FailTest)
        : m_whenUnscripted(whenUnscripted) {}

    void message(const std::string& title, const std::string& text, MessageIcon icon) override;
    void notify(const std::string& title, const std::string& text, MessageIcon icon) override;
    Answer ask(const std::string& title, const std::string& text, Choice choice,
               Answer defaultAnswer) override;
    std::shared_ptr<const PendingAnswer> askWithoutWaiting(const std::string& title,
                                                           const std::string& text, Choice choice,
                                                           Answer defaultAnswer) override;
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& startFolder) override;
    std::optional<std::string> chooseOpenFile(const std::string& title,
                                              const std::string& startFolder,
                                              const std::string& filter) override;
    std::optional<std::string> chooseSaveFile(const std::string& title,
                                              const std::string& startFolder,
                                              const std::string& filter) override;
    std::optional<PasswordEntry> askPassword(const std::string& prompt,
                                             const std::string& checkboxLabel) override;

    // Queues the answer to the next question.
    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    // Queues the pick of the next folder chooser (nullopt = cancelled).
    void queueFolder(std::optional<std::string> folder) { m_folders.push_back(std::move(folder)); }
    // Queues the pick of the next open-file chooser (nullopt = cancelled).
    void queueOpenFile(std::optional<std::string> file) { m_openFiles.push_back(std::move(file)); }
    // Queues the pick of the next save-file chooser (nullopt = cancelled).
    void queueSaveFile(std::optional<std::string> file) { m_saveFiles.push_back(std::move(file)); }
    // Queues the entry of the next password prompt (nullopt = cancelled).
    void queuePassword(std::optional<PasswordEntry> entry) {
        m_passwords.push_back(std::move(entry));
    }

    // Answers the oldest question asked without waiting that is still open; returns false
    // when none is open.
    bool answerOpenQuestion(Answer answer);
    // How many questions asked without waiting are still open.
    std::size_t openQuestions() const;
    // The dialogs shown so far that held their caller until they closed.
    std::vector<DialogCall> waitedFor() const;

    // Every dialog shown so far, in order.
    const std::vector<DialogCall>& calls() const { return m_calls; }
    // The dialogs of one kind, in order.
    std::vector<DialogCall> callsOf(DialogKind kind) const;
    // The message boxes shown so far, in order.
    std::vector<DialogCall> messages() const { return callsOf(DialogKind::Message); }
    // The questions asked so far, in order.
    std::vector<DialogCall> questions() const { return callsOf(DialogKind::Question); }
    // Queued replies that no dialog has taken yet.
    std::size_t unusedReplies() const;
    // Forgets the dialogs shown so far (queued replies stay).
    void clearCalls() { m_calls.clear(); }

private:
    DialogCall& record(DialogKind kind, const std::string& title, const std::string& text);
    template <class T> T take(std::deque<T>& queue, T fallback, const DialogCall& call);

    WhenUnscripted m_whenUnscripted;
    std::vector<DialogCall> m_calls;
    std::deque<Answer> m_answers;
    std::deque<std::optional<std::string>> m_folders;
    std::deque<std::optional<std::string>> m_openFiles;
    std::deque<std::optional<std::string>> m_saveFiles;
    std::deque<std::optional<PasswordEntry>> m_passwords;
    std::deque<std::shared_ptr<PendingAnswer>> m_openQuestions;
};

} // namespace vt::test
