#pragma once
// Message boxes, questions and choosers, as the rules need them. The Qt implementation lives in
// platform/linux; tests script a fake.

#include <memory>
#include <optional>
#include <string>

namespace vt {

enum class MessageIcon { Information, Warning, Error, Question };

enum class Answer { Ok, Yes, No, Cancel };

// Which buttons a question offers.
enum class Choice { OkCancel, YesNo, YesNoCancel };

// Whether a message box holds its caller until it is closed. Scheduled work never waits for a
// person: its boxes are modeless.
enum class BoxMode { Modal, Modeless };

// The answer to a question asked without waiting: empty until the user picks a button. A
// window that goes without an answer (the program ends) leaves it empty.
class PendingAnswer {
public:
    const std::optional<Answer>& answer() const { return m_answer; }
    void give(Answer answer) { m_answer = answer; }

private:
    std::optional<Answer> m_answer;
};

struct PasswordEntry {
    std::string password;
    bool unlockForSession = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows a modal message box with one OK button.
    virtual void message(const std::string& title, const std::string& text, MessageIcon icon) = 0;

    // Shows a message box with one OK button that does not wait: returns at once, the box
    // stays until it is closed.
    virtual void notify(const std::string& title, const std::string& text, MessageIcon icon) = 0;

    // Shows a message box as `mode` says.
    void show(const std::string& title, const std::string& text, MessageIcon icon, BoxMode mode) {
        mode == BoxMode::Modal ? message(title, text, icon) : notify(title, text, icon);
    }

    // Asks a modal question; returns the button pressed (`defaultAnswer` is the one Enter picks).
    virtual Answer ask(const std::string& title, const std::string& text, Choice choice,
                       Answer defaultAnswer) = 0;

    // Asks a question in a window that does not wait: returns at once; the answer arrives in
    // the returned object when the user picks a button (closing the window picks the answer
    // Escape gives).
    virtual std::shared_ptr<const PendingAnswer> askWithoutWaiting(const std::string& title,
                                                                   const std::string& text,
                                                                   Choice choice,
                                                                   Answer defaultAnswer) = 0;

    // Lets the user pick a folder, starting in `startFolder`; nullopt when cancelled.
    virtual std::optional<std::string> chooseFolder(const std::string& title,
                                                    const std::string& startFolder) = 0;

    // Lets the user pick an existing file; `filter` is like "Wave files (*.wav)".
    virtual std::optional<std::string> chooseOpenFile(const std::string& title,
                                                      const std::string& startFolder,
                                                      const std::string& filter) = 0;

    // Lets the user name a file to write.
    virtual std::optional<std::string> chooseSaveFile(const std::string& title,
                                                      const std::string& startFolder,
                                                      const std::string& filter) = 0;

    // Asks for a password with a check box labelled `checkboxLabel`; nullopt when cancelled.
    virtual std::optional<PasswordEntry> askPassword(const std::string& prompt,
                                                     const std::string& checkboxLabel) = 0;
};

} // namespace vt
