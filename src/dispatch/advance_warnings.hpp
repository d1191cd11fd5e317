#pragma once
// CheckAdvanceWarnings: the warnings given ahead of a task's occurrence, once per occurrence.

#include "core/date_format.hpp"
#include "dispatch/background_failures.hpp"
#include "dispatch/dispatch_services.hpp"
#include "dispatch/task_messenger.hpp"
#include "store/schedule_record.hpp"

#include <string>

namespace vt {

// The warning text of `task` before values are expanded: its date ("@d3"), a blank, its time
// ("@t3"), two line breaks, then by type: "Display Message" the message; "Run Program"
// "Command:  " and the command; "Both" (and any type with a command) the clipped message, two
// line breaks, "Command: " and the command; other types the clipped message.
std::string AdvanceWarningText(const ScheduleRecord& task, const LocaleForms& locale);

// Gives every advance warning whose moment (to the minute) has come: the task is marked warned
// (and written) first, then "Advanced Warning" is logged and the text shown, through the
// external message program (titled "Advanced Warning: " and the description) when UseVTMsg is
// on, else in a message box; a task whose next occurrence is to be skipped only logs "Skipped:  "
// and its description. Reads KEYADVANCED past the tasks without a warning; passes over disabled
// and completed records and those without a schedule type; stops at the first warning still to
// come (which brings the next check forward to its moment) or the first record already warned.
// Store errors end the pass (the next one tries again).
// A pass that stops is reported to `failures`.
void CheckAdvanceWarnings(DispatchServices& services, TaskMessenger& messenger,
                          BackgroundFailures& failures);

} // namespace vt
