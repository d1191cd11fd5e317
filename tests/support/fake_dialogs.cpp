/*
 * Implements the fake dialog calls: each one first appends a DialogCall through record and fills
 * in the fields its kind has. Questions and choosers then pull their reply from their own queue
 * through take, while message and notify take no reply. askWithoutWaiting hands back a
 * PendingAnswer that already holds the next queued answer, or parks it in m_openQuestions until
 * answerOpenQuestion settles it.
 */
#include "support/fake_dialogs.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>

namespace vt::test {

// An empty queue only adds a non-fatal gtest failure under FailTest, so the test runs on with the
// fallback: the default answer for ask, nullopt (cancelled) for choosers and password prompts.
template <class T> T FakeDialogs::take(std::deque<T>& queue, T fallback, const DialogCall& call) {
    if (queue.empty()) {
        if (m_whenUnscripted == WhenUnscripted::FailTest) {
            ADD_FAILURE() << "unscripted dialog \"" << call.title << "\": " << call.text;
        }
        return fallback;
    }
    T reply = std::move(queue.front());
    queue.pop_front();
    return reply;
}

// The returned reference points into m_calls and is valid only until the next push_back may
// reallocate it, so each caller fills its fields before any other dialog is recorded.
DialogCall& FakeDialogs::record(DialogKind kind, const std::string& title,
                                const std::string& text) {
    DialogCall call;
    call.kind = kind;
    call.title = title;
    call.text = text;
    m_calls.push_back(std::move(call));
    return m_calls.back();
}

void FakeDialogs::message(const std::string& title, const std::string& text, MessageIcon icon) {
    record(DialogKind::Message, title, text).icon = icon;
}

void FakeDialogs::notify(const std::string& title, const std::string& text, MessageIcon icon) {
    DialogCall& call = record(DialogKind::Message, title, text);
    call.icon = icon;
    // Same record as message except for waited, which is how waitedFor tells the two apart.
    call.waited = false;
}

std::shared_ptr<const PendingAnswer> FakeDialogs::askWithoutWaiting(const std::string& title,
                                                                    const std::string& text,
                                                                    Choice choice,
                                                                    Answer defaultAnswer) {
    DialogCall& call = record(DialogKind::Question, title, text);
    call.icon = MessageIcon::Question;
    call.choice = choice;
    call.defaultAnswer = defaultAnswer;
    call.waited = false;
    auto pending = std::make_shared<PendingAnswer>();
    // Shares m_answers with ask in call order. For example, after queueAnswer(Yes) the first such
    // call gets Yes at once and openQuestions() stays 0; a second call with the queue empty leaves
    // openQuestions() at 1. An empty queue never fails the test here.
    if (!m_answers.empty()) {
        pending->give(m_answers.front());
        m_answers.pop_front();
    } else {
        m_openQuestions.push_back(pending);
    }
    return pending;
}

// Settles open questions oldest first and drops the settled one, so each answer goes to exactly
// one pending question.
bool FakeDialogs::answerOpenQuestion(Answer answer) {
    if (m_openQuestions.empty()) {
        return false;
    }
    m_openQuestions.front()->give(answer);
    m_openQuestions.pop_front();
    return true;
}

std::size_t FakeDialogs::openQuestions() const {
    return m_openQuestions.size();
}

std::vector<DialogCall> FakeDialogs::waitedFor() const {
    std::vector<DialogCall> picked;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(picked),
                 [](const DialogCall& call) { return call.waited; });
    return picked;
}

Answer FakeDialogs::ask(const std::string& title, const std::string& text, Choice choice,
                        Answer defaultAnswer) {
    DialogCall& call = record(DialogKind::Question, title, text);
    call.icon = MessageIcon::Question;
    call.choice = choice;
    call.defaultAnswer = defaultAnswer;
    return take(m_answers, defaultAnswer, call);
}

std::optional<std::string> FakeDialogs::chooseFolder(const std::string& title,
                                                     const std::string& startFolder) {
    // Choosers have no body text, so text stays empty.
    DialogCall& call = record(DialogKind::ChooseFolder, title, {});
    call.startFolder = startFolder;
    return take(m_folders, std::optional<std::string>{}, call);
}

std::optional<std::string> FakeDialogs::chooseOpenFile(const std::string& title,
                                                       const std::string& startFolder,
                                                       const std::string& filter) {
    DialogCall& call = record(DialogKind::ChooseOpenFile, title, {});
    call.startFolder = startFolder;
    call.filter = filter;
    return take(m_openFiles, std::optional<std::string>{}, call);
}

std::optional<std::string> FakeDialogs::chooseSaveFile(const std::string& title,
                                                       const std::string& startFolder,
                                                       const std::string& filter) {
    DialogCall& call = record(DialogKind::ChooseSaveFile, title, {});
    call.startFolder = startFolder;
    call.filter = filter;
    return take(m_saveFiles, std::optional<std::string>{}, call);
}

std::optional<PasswordEntry> FakeDialogs::askPassword(const std::string& prompt,
                                                      const std::string& checkboxLabel) {
    // A password prompt has no title; the prompt is kept in text.
    DialogCall& call = record(DialogKind::Password, {}, prompt);
    call.checkboxLabel = checkboxLabel;
    return take(m_passwords, std::optional<PasswordEntry>{}, call);
}

std::vector<DialogCall> FakeDialogs::callsOf(DialogKind kind) const {
    std::vector<DialogCall> picked;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(picked),
                 [kind](const DialogCall& call) { return call.kind == kind; });
    return picked;
}

// Counts only the five reply queues; open questions awaiting answerOpenQuestion are not counted.
std::size_t FakeDialogs::unusedReplies() const {
    return m_answers.size() + m_folders.size() + m_openFiles.size() + m_saveFiles.size() +
           m_passwords.size();
}

} // namespace vt::test
