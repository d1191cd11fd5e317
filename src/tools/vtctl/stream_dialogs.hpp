#pragma once
// Dialogs of a command-line program: a message is one line on standard error, a question takes
// its default answer, and there is no one to pick a file or type a password.

#include "platform/dialogs.hpp"

#include <iosfwd>
#include <memory>

namespace vt {

class StreamDialogs : public Dialogs {
public:
    explicit StreamDialogs(std::ostream& err)
        : m_err(err) {}

    // Writes "vtctl: title: text" with the text's line breaks as blanks.
    void message(const std::string& title, const std::string& text, MessageIcon icon) override;
    // The same line: nothing waits on standard error.
    void notify(const std::string& title, const std::string& text, MessageIcon icon) override;
    Answer ask(const std::string& title, const std::string& text, Choice choice,
               Answer defaultAnswer) override;
    // Answered at once with the default, as ask().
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

private:
    std::ostream& m_err;
};

} // namespace vt
