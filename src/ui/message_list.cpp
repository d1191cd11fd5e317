/*
 * A dialog that lists the stored e-mail messages through a RecordList, which builds the tree,
 * reads the records from the store and calls writeRow for each one. Insert and Change open a
 * MessageForm and hand runForm the saved message's row id. Delete asks first and then removes the
 * selected record. Send works on a copy of the selected message: it sends it through the runtime's
 * mail services with the injected send function, and on success marks it sent and reloads the list
 * with that message kept selected.
 */
#include "ui/message_list.hpp"

#include "app/runtime.hpp"
#include "app/runtime_services.hpp"
#include "core/fixed_text.hpp"
#include "mail/mail_results.hpp"
#include "organiser/message_rules.hpp"
#include "ui/message_form.hpp"
#include "ui/organiser_window_support.hpp"

#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

namespace vt {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 400;

} // namespace

// The record list is built in the initialiser list, and its callbacks capture `this`. m_status is
// created later, in the body, and only the send's progress callback uses it.
MessageListWindow::MessageListWindow(Runtime& runtime, SendMailFunction sendMail, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_sendMail(std::move(sendMail))
    , m_records(MakeRecordTree(this, "messages",
                               {QStringLiteral("#"), QStringLiteral("Type"), QStringLiteral("To"),
                                QStringLiteral("Subject"), QStringLiteral("Last Sent")},
                               ColumnSizing::AllToContents, [this] { changeMessage(); }),
                *runtime.store, "KEYEMAILID", runtime.platform.dialogs,
                [this](QTreeWidgetItem& item, const MessageRecord& message) {
                    writeRow(item, message);
                }) {
    setWindowTitle(qtText(organiser_window_texts::kMessagesTitle));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    auto commands = EditCommands([this] { insertMessage(); }, [this] { changeMessage(); },
                                 [this] { deleteMessage(); });
    commands.push_back({"&Send", "send", [this] { sendMessage(); }});
    LayOutRecordList(*this, m_records.list(), {m_status}, commands, QSize(kWidth, kHeight));
    // Row id 0 keeps no selection, so the first load selects nothing in particular.
    reload();
}

// m_dateStyle must be set before m_records.reload, because writeRow reads it for every row it
// writes; it holds no value until the first reload.
void MessageListWindow::reload(std::int64_t keepRowId) {
    // The date form is read once for the whole list.
    m_dateStyle = m_runtime.dateStyle();
    m_records.reload(keepRowId);
}

void MessageListWindow::writeRow(QTreeWidgetItem& item, const MessageRecord& message) const {
    item.setText(0, QString::number(message.EmailID));
    item.setText(1, qtText(clipTrailingBlanks(message.MessageType)));
    item.setText(2, qtText(clipTrailingBlanks(message.EmailTo)));
    item.setText(3, qtText(clipTrailingBlanks(message.Subject)));
    item.setText(4, qtText(FMTDATE(message.LastDateSent, m_dateStyle)));
}

void MessageListWindow::insertMessage() {
    MessageForm form(m_runtime, NewMessage(), this);
    // The lambda gives runForm the row id of the message the form ended with, which a new message
    // only has after it is saved.
    m_records.runForm(form, [](const MessageForm& done) { return done.message().RowId; });
}

void MessageListWindow::changeMessage() {
    // With nothing selected, Change does nothing.
    if (const MessageRecord* message = m_records.selected()) {
        MessageForm form(m_runtime, *message, this);
        m_records.runForm(form, [](const MessageForm& done) { return done.message().RowId; });
    }
}

void MessageListWindow::deleteMessage() {
    namespace t = organiser_window_texts;
    m_records.removeSelected(
        std::string(t::kDeleteTitle),
        [](const MessageRecord& message) {
            return std::string(t::kDeletePrompt) + "\"" +
                   std::string(clipTrailingBlanks(message.Subject)) + "\"?";
        },
        RecordList<MessageRecord>::RemoveRecord);
}

MailOutcome MessageListWindow::sendMessage() {
    namespace t = organiser_window_texts;
    const MessageRecord* selectedMessage = m_records.selected();
    if (selectedMessage == nullptr) {
        // With nothing selected, the send returns the bad-arguments code with empty error text and
        // shows no box.
        return {mail_codes::kBadArguments, {}};
    }
    // The message is copied so that it still holds after the send and the reload that follows
    // success, which reads the list again.
    const MessageRecord message = *selectedMessage;
    MailServices services = MailOf(m_runtime);
    // The window's send function replaces the runtime's, so the one handed to the constructor is
    // the one used.
    services.sendMail = m_sendMail;
    services.progressText = [this](std::string_view text) {
        m_status->setText(qtText(text));
        // The send blocks the event loop; the text shows before it starts.
        m_status->repaint();
    };
    // The wait cursor is set only around the blocking send and is restored before any box is
    // shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MailOutcome outcome = SendStoredMessage(services, message);
    QApplication::restoreOverrideCursor();
    auto& dialogs = m_runtime.platform.dialogs;
    if (outcome.code == mail_codes::kSuccess) {
        MarkMessageSent(services, message.EmailID);
        // Reloading with the sent message's row id keeps it selected while its new last-sent date
        // shows.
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
    // Only one list window is kept per parent: an open one is raised, otherwise a new one is shown
    // and is deleted when it closes.
    if (!RaiseOpenWindow<MessageListWindow>(parent)) {
        ShowOwnWindow(new MessageListWindow(runtime, _SendMail, parent));
    }
}

} // namespace vt
