#pragma once
// The seam to the exceptions engine: moves or marks a task's next occurrence so that it avoids
// the days and times the task excludes.

#include "store/schedule_record.hpp"

namespace vt {

class TaskExceptions {
public:
    virtual ~TaskExceptions() = default;
    // Applies the task's exceptions to its next occurrence (Date, Time, SkipNextTime, ShiftedID).
    virtual void ApplyExceptions(ScheduleRecord& task) = 0;
};

} // namespace vt
