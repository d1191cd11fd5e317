#pragma once
// The forward-by-mail window (GenerateEmail): sends a text of the program (a task message, for
// instance) to a recipient, both fields filled from VTMSG.INI and remembered there.

#include "mail/forward_mail.hpp"

#include <QDialog>
#include <string>

class QLineEdit;

namespace vt {

class Runtime;

class ForwardMailWindow : public QDialog {
    Q_OBJECT

public:
    // The window forwarding `title` and `body`; `sendMail` is the mail library.
    ForwardMailWindow(Runtime& runtime, std::string title, std::string body,
                      SendMailFunction sendMail, QWidget* parent = nullptr);

    QLineEdit* recipient() const { return m_recipient; }
    QLineEdit* recipientName() const { return m_recipientName; }

    // Sends the text (the "Status" box reports how it went) and closes the window when sent.
    void accept() override;
    // How the last send went.
    const MailOutcome& outcome() const { return m_outcome; }

private:
    Runtime& m_runtime;
    std::string m_title;
    std::string m_body;
    SendMailFunction m_sendMail;
    QLineEdit* m_recipient = nullptr;
    QLineEdit* m_recipientName = nullptr;
    MailOutcome m_outcome;
};

// Opens the forward-by-mail window for `title` and `body` over `parent`.
void OpenForwardByMail(QWidget* parent, Runtime& runtime, const std::string& title,
                       const std::string& body);

} // namespace vt
