#pragma once
// The e-mail message list: every stored mail and news message in number order (number, type,
// recipient, subject, last sent), with Insert, Change, Delete and Send.

#include "core/date_format.hpp"
#include "mail/mail_sender.hpp"
#include "store/message_record.hpp"
#include "ui/record_list.hpp"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QTreeWidget;

namespace vt {

class Runtime;

class MessageListWindow : public QDialog {
    Q_OBJECT

public:
    // The list over `runtime`'s messages; `sendMail` is the mail library (_SendMail unless a
    // test hands in another).
    MessageListWindow(Runtime& runtime, SendMailFunction sendMail, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_records.list(); }
    // The progress text of a send.
    QLabel* status() const { return m_status; }
    // The messages shown, in list order.
    const std::vector<MessageRecord>& shown() const { return m_records.shown(); }

    // Reads the messages again, keeping the one at `keepRowId` selected when given.
    void reload(std::int64_t keepRowId = 0);
    void insertMessage();
    void changeMessage();
    // Asks, then deletes the selected message.
    void deleteMessage();
    // Sends the selected message; on success its last-sent date becomes today. Returns how it
    // went.
    MailOutcome sendMessage();

private:
    void writeRow(QTreeWidgetItem& item, const MessageRecord& message) const;

    Runtime& m_runtime;
    SendMailFunction m_sendMail;
    DateStyle m_dateStyle;
    RecordList<MessageRecord> m_records;
    QLabel* m_status = nullptr;
};

// Opens the e-mail message list over `parent` as a window of its own (raises the one already
// open).
void OpenEmailMessages(QWidget* parent, Runtime& runtime);

} // namespace vt
