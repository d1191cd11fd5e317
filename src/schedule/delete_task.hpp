#pragma once
// Deleting a task with what belongs to it: its pending one-time copy and its script items.

#include "store/record_store.hpp"
#include "store/schedule_record.hpp"

#include <cstdint>
#include <functional>

namespace vt {

// Deletes `task`, its pending (not completed) one-time copy, and, through `deleteScriptItems`
// (when given), the script items of its ID, in one transaction. Throws StoreError; nothing is
// deleted then.
void DeleteTask(RecordStore& store, const ScheduleRecord& task,
                const std::function<int(std::int32_t taskId)>& deleteScriptItems);

} // namespace vt
