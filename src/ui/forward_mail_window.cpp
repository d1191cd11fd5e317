/*
 * A dialog that forwards a given title and body by mail. The recipient and recipient-name fields
 * start from LoadForwardRecipient in the services' data folder, and the title is shown read-only
 * as the subject. Send passes the title, the body and both fields to GenerateEmail and keeps the
 * result in m_outcome. The window closes only on kSuccess; otherwise it stays open for another
 * try.
 */
#include "ui/forward_mail_window.hpp"

#include "app/runtime.hpp"
#include "app/runtime_services.hpp"
#include "mail/mail_results.hpp"
#include "ui/organiser_window_support.hpp"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {

ForwardMailWindow::ForwardMailWindow(MailServices services, std::string title, std::string body,
                                     QWidget* parent)
    : QDialog(parent)
    , m_services(std::move(services))
    , m_title(std::move(title))
    , m_body(std::move(body)) {
    setWindowTitle(qtText(organiser_window_texts::kForwardTitle));
    const ForwardRecipient remembered = LoadForwardRecipient(m_services.dataFolder);
    m_recipient = OrganiserLineEdit(remembered.recipient, static_cast<int>(kForwardRecipientWidth),
                                    "recipient", this);
    m_recipientName =
        OrganiserLineEdit(remembered.recipientName, static_cast<int>(kForwardRecipientNameWidth),
                          "recipientName", this);
    auto* subject = new QLabel(qtText(m_title), this);
    // Plain text format, so a title containing markup-like characters is shown literally.
    subject->setTextFormat(Qt::PlainText);
    subject->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Recipient:"), m_recipient);
    form->addRow(QStringLiteral("Recipient &name:"), m_recipientName);
    form->addRow(QStringLiteral("Subject:"), subject);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_send = buttons->addButton(QStringLiteral("&Send"), QDialogButtonBox::AcceptRole);
    m_send->setObjectName(QStringLiteral("send"));
    // Send is connected directly, and the box's accepted signal is left unconnected, so a failed
    // send does not close the dialog.
    connect(m_send, &QPushButton::clicked, this, &ForwardMailWindow::send);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void ForwardMailWindow::send() {
    // The pointer shows busy while the mail library works.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_outcome = GenerateEmail(m_services, m_title, m_body,
                              {utf8(m_recipient->text()), utf8(m_recipientName->text())});
    QApplication::restoreOverrideCursor();
    if (m_outcome.code == mail_codes::kSuccess) {
        accept();
    }
}

void OpenForwardByMail(QWidget* parent, Runtime& runtime, const std::string& title,
                       const std::string& body) {
    // The window is created with new and handed to ShowOwnWindow, so it is not run modally here.
    ShowOwnWindow(new ForwardMailWindow(MailOf(runtime), title, body, parent));
}

} // namespace vt
