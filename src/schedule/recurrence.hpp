#pragma once
// The recurrence rules: moving a task's next occurrence (Date, Time) forward past a reference
// moment along the task's own grid, or back before one. Only Date, Time, Completed and (for
// Custom schedules) Every are changed; the caller writes the record.

#include "core/day_number.hpp"
#include "platform/dialogs.hpp"
#include "store/schedule_record.hpp"

namespace vt {

// What a move found wrong with the task, for the caller to show.
enum class RecurrenceOutcome {
    Done,
    InvalidUnits, // a Custom schedule without a known unit: moved to the day after the reference
};

// How catching up a long-missed task is done. Both give the same occurrence; Jumps skips whole
// runs of fixed-length intervals (minutes, hours, days, weeks, weekdays) by arithmetic.
enum class Stepping { Jumps, OneAtATime };

// Advances the occurrence until it lies after the reference (`date`, `time`) plus one minute
// (Custom minutes and hours: after the reference itself; Day of Month: to the first fitting date
// after `date`, whatever the time); sets Completed for a Once task and when the new occurrence
// lies beyond the expiry. Returns InvalidUnits when a Custom unit is unknown.
[[nodiscard]] RecurrenceOutcome NextOccurrence(ScheduleRecord& task, DayNumber date, TimeOfDay time,
                                               Stepping stepping = Stepping::Jumps);

// Steps the occurrence back, by the mirror image of the same rules, until it lies before the
// reference minus one minute (Day of Month: on the first fitting date before `date`); sets
// Completed for a Once task and ignores the expiry. Returns InvalidUnits when a Custom unit is
// unknown (the occurrence then moves to the day before the reference).
[[nodiscard]] RecurrenceOutcome PreviousOccurrence(ScheduleRecord& task, DayNumber date,
                                                   TimeOfDay time,
                                                   Stepping stepping = Stepping::Jumps);

// Shows the "Invalid Units" message (as `mode` says) when `outcome` is InvalidUnits; returns
// whether it did.
bool ReportRecurrenceOutcome(RecurrenceOutcome outcome, Dialogs& dialogs,
                             BoxMode mode = BoxMode::Modal);

} // namespace vt
