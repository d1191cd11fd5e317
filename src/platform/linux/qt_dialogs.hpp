#pragma once
// Message boxes, questions, file and folder choosers and the password window, as Qt Widgets
// dialogs: modal ones, and message boxes and questions that do not wait. Texts are shown as plain
// text (never as HTML), with "\r\n" line breaks.

#include "platform/dialogs.hpp"

#include <QPointer>
#include <QWidget>

namespace vt {

class QtDialogs : public Dialogs {
public:
    // The title of the password window.
    static constexpr const char* kPasswordTitle = "Password";

    // Dialogs centred on `parent` (which may go away meanwhile), or top-level when it is null;
    // throws std::logic_error when no QApplication is running.
    explicit QtDialogs(QWidget* parent = nullptr);

    // Shows a modal message box with one OK button.
    void message(const std::string& title, const std::string& text, MessageIcon icon) override;
    // Shows a message box that deletes itself when closed; returns at once.
    void notify(const std::string& title, const std::string& text, MessageIcon icon) override;
    // Asks a modal question; returns the button pressed, Escape or closing gives Cancel (No
    // when there is no Cancel button).
    Answer ask(const std::string& title, const std::string& text, Choice choice,
               Answer defaultAnswer) override;
    // Asks the same question in a window that deletes itself when answered; returns at once.
    std::shared_ptr<const PendingAnswer> askWithoutWaiting(const std::string& title,
                                                           const std::string& text, Choice choice,
                                                           Answer defaultAnswer) override;
    // Lets the user pick a folder (only folders shown); nullopt when cancelled.
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& startFolder) override;
    // Lets the user pick an existing file matching `filter`; nullopt when cancelled.
    std::optional<std::string> chooseOpenFile(const std::string& title,
                                              const std::string& startFolder,
                                              const std::string& filter) override;
    // Lets the user name a file to write (an existing one only after confirming); nullopt when
    // cancelled.
    std::optional<std::string> chooseSaveFile(const std::string& title,
                                              const std::string& startFolder,
                                              const std::string& filter) override;
    // Asks for a password, with the check box when `checkboxLabel` is not empty; nullopt when
    // cancelled.
    std::optional<PasswordEntry> askPassword(const std::string& prompt,
                                             const std::string& checkboxLabel) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace vt
