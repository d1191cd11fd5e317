/*
 * Reads and writes a task's script items through the (ID, Sequence) key. itemsOf and
 * highestSequence position a cursor with a probe key at the edge of the task's range. append,
 * copyItems and deleteItems build on them, and the bulk operations run inside one transaction.
 */
#include "script/script_items.hpp"

#include "store/transaction.hpp"

#include <limits>

namespace vt {

ScriptItems::ScriptItems(RecordStore& store)
    : m_store(store)
    , m_table(store) {}

std::vector<ScriptingRecord> ScriptItems::itemsOf(std::int32_t taskId) {
    std::vector<ScriptingRecord> items;
    auto cursor = m_table.cursor(kKey);
    ScriptingRecord probe;
    probe.ID = taskId;
    // The lowest possible sequence places the cursor before the task's first item, so next() walks
    // the task in ascending order until another ID appears.
    probe.Sequence = std::numeric_limits<std::int32_t>::min();
    cursor.setAtKey(probe);
    while (auto item = cursor.next()) {
        if (item->ID != taskId) {
            break;
        }
        items.push_back(std::move(*item));
    }
    return items;
}

std::int32_t ScriptItems::highestSequence(std::int32_t taskId) {
    auto cursor = m_table.cursor(kKey, 1);
    ScriptingRecord probe;
    probe.ID = taskId;
    // The highest sequence places the cursor past the task's last item, so previous() reads that
    // item or one of a lower task.
    probe.Sequence = std::numeric_limits<std::int32_t>::max();
    cursor.setAtKey(probe);
    const auto last = cursor.previous();
    // A task with no items gives 0, so its first appended item gets sequence 1.
    return last && last->ID == taskId ? last->Sequence : 0;
}

void ScriptItems::append(ScriptingRecord& item) {
    item.Sequence = highestSequence(item.ID) + 1;
    // The row id is cleared before the add, as in copyItems.
    item.RowId = 0;
    m_table.add(item);
}

void ScriptItems::save(const ScriptingRecord& item) {
    m_table.put(item);
}

void ScriptItems::remove(const ScriptingRecord& item) {
    m_table.remove(item);
}

int ScriptItems::copyItems(std::int32_t fromTaskId, std::int32_t toTaskId) {
    auto items = itemsOf(fromTaskId);
    Transaction transaction(m_store);
    for (auto& item : items) {
        item.ID = toTaskId;
        item.RowId = 0;
        m_table.add(item);
    }
    transaction.commit();
    return static_cast<int>(items.size());
}

int ScriptItems::deleteItems(std::int32_t taskId) {
    const auto items = itemsOf(taskId);
    Transaction transaction(m_store);
    for (const auto& item : items) {
        m_table.remove(item);
    }
    transaction.commit();
    return static_cast<int>(items.size());
}

bool ScriptItems::clearAll(Dialogs& dialogs, std::int32_t taskId) {
    const auto answer =
        dialogs.ask(std::string(script_items_texts::kClearAllTitle),
                    std::string(script_items_texts::kClearAllQuestion), Choice::YesNo, Answer::No);
    // Any answer but Yes, including the default No, leaves the items untouched.
    if (answer != Answer::Yes) {
        return false;
    }
    deleteItems(taskId);
    return true;
}

} // namespace vt
