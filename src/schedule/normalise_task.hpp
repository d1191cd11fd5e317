#pragma once
// Completes a task record before the editor, the script wizard or the birthday wizard inserts or
// updates it, and checks the ID the store assigned to a new task.

#include "core/date_format.hpp"
#include "platform/clock.hpp"
#include "platform/dialogs.hpp"
#include "schedule/task_exceptions.hpp"
#include "store/schedule_record.hpp"

#include <string>

namespace vt {

// Who saves the task and when.
struct NormaliseContext {
    std::string userId;  // the current user id (USERID), written to ChangedBy
    const Clock& clock;  // today and now
    DateStyle dateStyle; // the user's date form, for the "Script: " description
};

// Completes `task` in place: "N/A" command for program-less types, a description by task type
// when blank (at most 40 bytes), "General" category when blank, the changed-by stamp and the
// first ID; then applies the task's exceptions through `exceptions`, last.
void NormaliseTask(ScheduleRecord& task, const NormaliseContext& context,
                   TaskExceptions& exceptions);

// Shows the "Internal Error" message when the store left `task` without an ID; returns whether
// the ID is set.
bool CheckAssignedId(const ScheduleRecord& task, Dialogs& dialogs);

} // namespace vt
