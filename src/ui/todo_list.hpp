#pragma once
// The to-do list: every item in priority order (done, priority, category, the text and when it
// was completed), with Insert, Change and Delete through the to-do form.

#include "core/date_format.hpp"
#include "store/todo_record.hpp"
#include "ui/record_list.hpp"

#include <QDialog>
#include <cstdint>
#include <vector>

class QTreeWidget;

namespace vt {

class Runtime;

class ToDoListWindow : public QDialog {
    Q_OBJECT

public:
    explicit ToDoListWindow(Runtime& runtime, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_records.list(); }
    // The items shown, in list order.
    const std::vector<TodoRecord>& shown() const { return m_records.shown(); }

    // Reads the items again, keeping the one at `keepRowId` selected when given.
    void reload(std::int64_t keepRowId = 0);
    // The form on a new item.
    void insertItem();
    // The form on the selected item.
    void changeItem();
    // Asks, then deletes the selected item.
    void deleteItem();

private:
    void writeRow(QTreeWidgetItem& item, const TodoRecord& todo) const;

    Runtime& m_runtime;
    DateStyle m_dateStyle;
    RecordList<TodoRecord> m_records;
};

// Opens the to-do list over `parent` as a window of its own (raises the one already open).
void OpenToDoList(QWidget* parent, Runtime& runtime);

} // namespace vt
