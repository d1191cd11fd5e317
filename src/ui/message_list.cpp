#include "ui/message_list.hpp"

#include "app/runtime.hpp"
#include "app/runtime_services.hpp"
#include "core/fixed_text.hpp"
#include "mail/mail_results.hpp"
#include "organiser/message_rules.hpp"
#include "store/table.hpp"
#include "ui/message_form.hpp"
#include "ui/organiser_window_support.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vt {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 400;

} // namespace

MessageListWindow::MessageListWindow(Runtime& runtime, SendMailFunction sendMail, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_sendMail(std::move(sendMail)) {
    setWindowTitle(qtText(organiser_window_texts::kMessagesTitle));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("messages"));
    m_list->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Type"), QStringLiteral("To"),
                             QStringLiteral("Subject"), QStringLiteral("Last Sent")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { changeMessage(); });
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));

    auto* insert = OrganiserButton("&Insert", "insert", this);
    auto* change = OrganiserButton("&Change", "change", this);
    auto* remove = OrganiserButton("&Delete", "delete", this);
    auto* send = OrganiserButton("&Send", "send", this);
    auto* close = OrganiserButton("&Close", "close", this);
    connect(insert, &QPushButton::clicked, this, &MessageListWindow::insertMessage);
    connect(change, &QPushButton::clicked, this, &MessageListWindow::changeMessage);
    connect(remove, &QPushButton::clicked, this, &MessageListWindow::deleteMessage);
    connect(send, &QPushButton::clicked, this, [this] { sendMessage(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addWidget(send);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    resize(kWidth, kHeight);
    reload();
}

void MessageListWindow::reload(std::int64_t keepRowId) {
    m_list->clear();
    m_shown.clear();
    try {
        auto cursor = Table<MessageRecord>(*m_runtime.store).cursor("KEYEMAILID");
        while (auto message = cursor.next()) {
            m_shown.push_back(std::move(*message));
        }
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
    }
    const DateStyle style = m_runtime.dateStyle();
    for (const auto& message : m_shown) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, QString::number(message.EmailID));
        item->setText(1, qtText(clipTrailingBlanks(message.MessageType)));
        item->setText(2, qtText(clipTrailingBlanks(message.EmailTo)));
        item->setText(3, qtText(clipTrailingBlanks(message.Subject)));
        item->setText(4, qtText(FMTDATE(message.LastDateSent, style)));
        if (message.RowId == keepRowId) {
            m_list->setCurrentItem(item);
        }
    }
    if (m_list->currentItem() == nullptr && m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
}

const MessageRecord* MessageListWindow::selected() const {
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0 || row >= static_cast<int>(m_shown.size())) {
        return nullptr;
    }
    return &m_shown[static_cast<std::size_t>(row)];
}

void MessageListWindow::insertMessage() {
    MessageForm form(m_runtime, NewMessage(), this);
    if (form.exec() == QDialog::Accepted) {
        reload(form.message().RowId);
    }
}

void MessageListWindow::changeMessage() {
    const MessageRecord* message = selected();
    if (message == nullptr) {
        return;
    }
    MessageForm form(m_runtime, *message, this);
    if (form.exec() == QDialog::Accepted) {
        reload(form.message().RowId);
    }
}

void MessageListWindow::deleteMessage() {
    namespace t = organiser_window_texts;
    const MessageRecord* message = selected();
    if (message == nullptr) {
        return;
    }
    const std::string text = std::string(t::kDeletePrompt) + "\"" +
                             std::string(clipTrailingBlanks(message->Subject)) + "\"?";
    if (m_runtime.platform.dialogs.ask(std::string(t::kDeleteTitle), text, Choice::YesNo,
                                       Answer::No) != Answer::Yes) {
        return;
    }
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    try {
        Table<MessageRecord>(*m_runtime.store).remove(*message);
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
    }
    reload();
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(
            m_list->topLevelItem(std::min(row, m_list->topLevelItemCount() - 1)));
    }
}

MailOutcome MessageListWindow::sendMessage() {
    namespace t = organiser_window_texts;
    const MessageRecord* selectedMessage = selected();
    if (selectedMessage == nullptr) {
        return {mail_codes::kBadArguments, {}};
    }
    const MessageRecord message = *selectedMessage;
    MailServices services = MailOf(m_runtime);
    services.sendMail = m_sendMail;
    services.progressText = [this](std::string_view text) {
        m_status->setText(qtText(text));
        // The send blocks the event loop; the text shows before it starts.
        m_status->repaint();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MailOutcome outcome = SendStoredMessage(services, message);
    QApplication::restoreOverrideCursor();
    auto& dialogs = m_runtime.platform.dialogs;
    if (outcome.code == mail_codes::kSuccess) {
        MarkMessageSent(services, message.EmailID);
        reload(message.RowId);
        dialogs.message(std::string(t::kSendTitle), std::string(t::kSentText),
                        MessageIcon::Information);
    } else if (MessageKindOf(message.MessageType) == MessageKind::SingleMail &&
               outcome.errorText != mail_texts::kMailNotSetUp) {
        // One mail reports its failure through the caller; the other senders showed theirs.
        dialogs.message(std::string(mail_texts::kErrorTitle), outcome.errorText,
                        MessageIcon::Error);
    }
    return outcome;
}

void OpenEmailMessages(QWidget* parent, Runtime& runtime) {
    if (!RaiseOpenWindow<MessageListWindow>(parent)) {
        ShowOwnWindow(new MessageListWindow(runtime, _SendMail, parent));
    }
}

} // namespace vt
