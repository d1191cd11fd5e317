#pragma once
// The task list's Disable and Skip Next Occurrence commands on the stored task: the task is read
// again by its ID (so a change made elsewhere since the list read it is not overwritten), its
// flag flipped and the record written, in one transaction.

#include "platform/clock.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace vt {

// Which flag a command flips.
enum class TaskFlag { Disabled, SkipNextTime };

// Flips `flag` of task `taskId` (ToggleDisabled or ToggleSkipNextTime), stamps who changed it
// and when (so synchronisation sees the change as the newest), and writes it. Returns the task
// as written; nullopt when no task has that ID any more. Throws StoreError (nothing is written
// then).
std::optional<ScheduleRecord> ToggleTaskFlag(RecordStore& store, std::int32_t taskId, TaskFlag flag,
                                             const std::string& userId, const Clock& clock);

} // namespace vt
