#pragma once
// The contact list: every contact in last-name order (name, company, work phone, category and
// e-mail address), with Insert, Change and Delete through the contact form.

#include "store/contact_record.hpp"
#include "ui/record_list.hpp"

#include <QDialog>
#include <cstdint>
#include <vector>

class QTreeWidget;

namespace vt {

class Runtime;

class ContactListWindow : public QDialog {
    Q_OBJECT

public:
    explicit ContactListWindow(Runtime& runtime, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_records.list(); }
    // The contacts shown, in list order.
    const std::vector<ContactRecord>& shown() const { return m_records.shown(); }

    // Reads the contacts again, keeping the one at `keepRowId` selected when given.
    void reload(std::int64_t keepRowId = 0);
    // The form on a new contact.
    void insertContact();
    // The form on the selected contact.
    void changeContact();
    // Asks, then deletes the selected contact with its detail lines.
    void deleteContact();

private:
    Runtime& m_runtime;
    RecordList<ContactRecord> m_records;
};

// Opens the contact list over `parent` as a window of its own (raises the one already open).
void OpenContacts(QWidget* parent, Runtime& runtime);

} // namespace vt
