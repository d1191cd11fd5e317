#pragma once
// The forward-by-mail window (GenerateEmail): sends a text of the program (a task message, for
// instance) to a recipient, both fields filled from VTMSG.INI and remembered there.

#include "mail/forward_mail.hpp"
#include "mail/mail_services.hpp"

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace vt {

class Runtime;

class ForwardMailWindow : public QDialog {
    Q_OBJECT

public:
    // A window forwarding `title` and `body` through `services`.
    ForwardMailWindow(MailServices services, std::string title, std::string body,
                      QWidget* parent = nullptr);

    QLineEdit* recipientBox() const { return m_recipient; }
    QLineEdit* recipientNameBox() const { return m_recipientName; }
    QPushButton* sendButton() const { return m_send; }

    // Sends the text (the "Status" box reports how it went); closes the window when it was
    // sent.
    void send();
    // How the last send went.
    const MailOutcome& outcome() const { return m_outcome; }

private:
    MailServices m_services;
    std::string m_title;
    std::string m_body;
    QLineEdit* m_recipient = nullptr;
    QLineEdit* m_recipientName = nullptr;
    QPushButton* m_send = nullptr;
    MailOutcome m_outcome;
};

// Opens the forward-by-mail window for `title` and `body` over `parent`, sending through
// `runtime`'s mail services.
void OpenForwardByMail(QWidget* parent, Runtime& runtime, const std::string& title,
                       const std::string& body);

} // namespace vt
