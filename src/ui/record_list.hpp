#pragma once
// The records behind an organiser list window: read in the order of one key, one row each,
// the chosen record kept selected when the list is read again after a form, and the selected
// record deleted after the user confirms.

#include "platform/dialogs.hpp"
#include "store/record_store.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "ui/organiser_window_support.hpp"
#include "ui/record_list_widgets.hpp"

#include <QDialog>
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vt {

template <class Record> class RecordList {
public:
    // Writes a record's texts into its row.
    using RowWriter = std::function<void(QTreeWidgetItem&, const Record&)>;

    // The records of `store` in the order of `key`, shown in `list` through `writeRow`; store
    // errors are reported through `dialogs`.
    RecordList(QTreeWidget* list, RecordStore& store, std::string key, Dialogs& dialogs,
               RowWriter writeRow)
        : m_list(list)
        , m_store(store)
        , m_key(std::move(key))
        , m_dialogs(dialogs)
        , m_writeRow(std::move(writeRow)) {}

    QTreeWidget* list() const { return m_list; }
    // The records shown, in list order.
    const std::vector<Record>& shown() const { return m_shown; }

    // Reads the records again, selecting the one at `keepRowId` (else the first row).
    void reload(std::int64_t keepRowId = 0) {
        m_list->clear();
        m_shown.clear();
        try {
            auto cursor = Table<Record>(m_store).cursor(m_key);
            while (auto record = cursor.next()) {
                m_shown.push_back(std::move(*record));
            }
        } catch (const StoreError& error) {
            ShowStoreError(m_dialogs, error);
        }
        for (const Record& record : m_shown) {
            auto* item = new QTreeWidgetItem(m_list);
            m_writeRow(*item, record);
            if (record.RowId == keepRowId) {
                m_list->setCurrentItem(item);
            }
        }
        if (m_list->currentItem() == nullptr) {
            SelectRowOrLast(*m_list, 0);
        }
    }

    // The selected record; null when no row is selected.
    const Record* selected() const {
        const int row = SelectedRow(*m_list);
        if (row < 0 || row >= static_cast<int>(m_shown.size())) {
            return nullptr;
        }
        return &m_shown[static_cast<std::size_t>(row)];
    }

    // Runs the modal `form`; when it is accepted, reads the list again with the saved record
    // (its row id is `savedRowId(form)`) selected.
    template <class Form, class SavedRowId> void runForm(Form& form, SavedRowId savedRowId) {
        if (form.exec() == QDialog::Accepted) {
            reload(savedRowId(form));
        }
    }

    // Asks `title` with the question `question(record)` (Yes or No, No first) about the
    // selected record; on Yes removes it through `remove` (store errors reported), reads the list
    // again and selects the row that took its place. Does nothing when no record is selected.
    void removeSelected(const std::string& title,
                        const std::function<std::string(const Record&)>& question,
                        const std::function<void(RecordStore&, const Record&)>& remove) {
        const Record* record = selected();
        if (record == nullptr ||
            m_dialogs.ask(title, question(*record), Choice::YesNo, Answer::No) != Answer::Yes) {
            return;
        }
        const int row = SelectedRow(*m_list);
        try {
            remove(m_store, *record);
        } catch (const StoreError& error) {
            ShowStoreError(m_dialogs, error);
        }
        reload();
        SelectRowOrLast(*m_list, row);
    }

    // Removes a record from its table: the plain delete of `removeSelected`.
    static void RemoveRecord(RecordStore& store, const Record& record) {
        Table<Record>(store).remove(record);
    }

private:
    QTreeWidget* m_list;
    RecordStore& m_store;
    std::string m_key;
    Dialogs& m_dialogs;
    RowWriter m_writeRow;
    std::vector<Record> m_shown;
};

} // namespace vt
