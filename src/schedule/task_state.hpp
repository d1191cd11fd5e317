#pragma once
// The state of a task as the lists and queries classify it.

#include "store/schedule_record.hpp"

namespace vt {

enum class TaskState { Active, Completed, Disabled };

// Completed when the Completed flag is set (so a history copy, which has both flags, counts as
// Completed); Disabled when only Disabled is set; otherwise Active.
TaskState StateOf(const ScheduleRecord& task);

} // namespace vt
