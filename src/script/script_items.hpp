#pragma once
// A task's script items in the SCRIPTING file: read in sequence order, added at the end, saved,
// removed, copied to another task, deleted with their task, and cleared on request.

#include "platform/dialogs.hpp"
#include "store/record_store.hpp"
#include "store/scripting_record.hpp"
#include "store/table.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vt {

namespace script_items_texts {
inline constexpr std::string_view kClearAllQuestion =
    "Delete all script items for the current task?";
inline constexpr std::string_view kClearAllTitle = "Clear All";
} // namespace script_items_texts

class ScriptItems {
public:
    // The key that orders a task's items: (SCR:ID, SCR:Sequence).
    static constexpr std::string_view kKey = "KEYID";

    explicit ScriptItems(RecordStore& store);

    // The items of task `taskId` in sequence order. Throws StoreError.
    std::vector<ScriptingRecord> itemsOf(std::int32_t taskId);

    // The highest sequence among the items of `taskId`; 0 when it has none. Throws StoreError.
    std::int32_t highestSequence(std::int32_t taskId);

    // Adds `item` after the last item of its task (its Sequence becomes the highest plus one)
    // and sets its RowId. Throws StoreError.
    void append(ScriptingRecord& item);

    // Writes `item` over its stored record. Throws StoreError.
    void save(const ScriptingRecord& item);

    // Removes `item`. Throws StoreError.
    void remove(const ScriptingRecord& item);

    // Copies every item of `fromTaskId` to `toTaskId` (same sequences, same contents), in one
    // transaction; returns how many were copied. Throws StoreError (nothing is copied then).
    int copyItems(std::int32_t fromTaskId, std::int32_t toTaskId);

    // Deletes every item of `taskId` in one transaction; returns how many were deleted. Throws
    // StoreError (nothing is deleted then).
    int deleteItems(std::int32_t taskId);

    // "Clear All": asks whether to delete every item of `taskId`; on Yes deletes them. Returns
    // whether they were deleted. Throws StoreError.
    bool clearAll(Dialogs& dialogs, std::int32_t taskId);

private:
    RecordStore& m_store;
    Table<ScriptingRecord> m_table;
};

} // namespace vt
