#pragma once
// The script list of a task (BrowseScripting): its items in sequence order with their
// descriptions; items are inserted, changed and deleted through the item editor, moved up, down,
// to the top and to the bottom, and cleared all at once; the script is edited as text, exported
// to an exchange file and imported from one, and a template's items are inserted.

#include "script/script_item_order.hpp"
#include "store/scripting_record.hpp"

#include <QDialog>
#include <cstdint>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace vt {

class Runtime;

// Opens the script list of task `taskId` over `parent` and returns when it is closed.
void OpenScriptList(QWidget* parent, Runtime& runtime, std::int32_t taskId);

class ScriptList : public QDialog {
public:
    ScriptList(Runtime& runtime, std::int32_t taskId, QWidget* parent = nullptr);

    // The rows as shown: sequence, action and description of each item.
    QTreeWidget* rows() const { return m_rows; }
    // The item of the selected row, or null.
    const ScriptingRecord* selected() const;
    // Selects the row of the item at `sequence`.
    void select(std::int32_t sequence);

    // The list's commands, as its buttons run them.
    void insertItem();
    void changeItem();
    void deleteItem();
    void moveItem(ItemMove how);
    void clearAll();
    void editAsText();
    void exportItems();
    void importItems();
    // Inserts the items of a template picked from the list, asking for its prompts.
    void insertTemplate();

    // Reads the task's items again, keeping the row of `sequence` selected (0: the first).
    void reload(std::int32_t sequence = 0);

private:
    void reportStoreError(const char* what);

    Runtime& m_runtime;
    std::int32_t m_taskId;
    QTreeWidget* m_rows = nullptr;
    std::vector<ScriptingRecord> m_items;
};

} // namespace vt
