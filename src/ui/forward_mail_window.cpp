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

ForwardMailWindow::ForwardMailWindow(Runtime& runtime, std::string title, std::string body,
                                     SendMailFunction sendMail, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_title(std::move(title))
    , m_body(std::move(body))
    , m_sendMail(std::move(sendMail)) {
    setWindowTitle(qtText(organiser_window_texts::kForwardTitle));
    const ForwardRecipient remembered = LoadForwardRecipient(runtime.dataFolder);
    m_recipient = OrganiserLineEdit(remembered.recipient, static_cast<int>(kForwardRecipientWidth),
                                    "recipient", this);
    m_recipientName =
        OrganiserLineEdit(remembered.recipientName, static_cast<int>(kForwardRecipientNameWidth),
                          "recipientName", this);
    auto* subject = new QLabel(qtText(m_title), this);
    subject->setTextFormat(Qt::PlainText);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Recipient:"), m_recipient);
    form->addRow(QStringLiteral("Recipient &name:"), m_recipientName);
    form->addRow(QStringLiteral("Subject:"), subject);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    auto* send = buttons->addButton(QStringLiteral("&Send"), QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("send"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ForwardMailWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void ForwardMailWindow::accept() {
    MailServices services = MailOf(m_runtime);
    services.sendMail = m_sendMail;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_outcome = GenerateEmail(services, m_title, m_body,
                              {utf8(m_recipient->text()), utf8(m_recipientName->text())});
    QApplication::restoreOverrideCursor();
    if (m_outcome.code == mail_codes::kSuccess) {
        QDialog::accept();
    }
}

void OpenForwardByMail(QWidget* parent, Runtime& runtime, const std::string& title,
                       const std::string& body) {
    ShowOwnWindow(new ForwardMailWindow(runtime, title, body, _SendMail, parent));
}

} // namespace vt
