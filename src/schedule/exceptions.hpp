#pragma once
// The exception rules of a task: the days and the time window on which it must not run, and what
// happens to an occurrence that falls on them (moved out of the window; skipped, or replaced by
// a one-time copy on the nearest valid day before or after).

#include "core/day_number.hpp"
#include "schedule/recurrence.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"

namespace vt {

// ExceptionCheck's result bits.
inline constexpr int kTimeExcluded = 1;
inline constexpr int kDateExcluded = 2;

// ApplyExceptions gives up moving an occurrence out of the time window after this many steps.
inline constexpr int kTimeWindowSteps = 100;
// ShiftToValidDay looks at this many days, the occurrence's own date first.
inline constexpr int kShiftCandidateDays = 366;

enum class ShiftDirection { Forward, Backward };

// Why the exceptions are applied, which decides what becomes of an earlier one-time copy.
enum class ExceptionsFor {
    // The task is being saved (editor, wizards): its occurrence has not been consumed, so the
    // pending copy made for it is replaced.
    SavedTask,
    // The dispatcher has performed or skipped the occurrence and moved the task on: a copy made
    // for the consumed occurrence still has to run, so it stays as a task of its own.
    AdvancedTask,
};

// Whether the HOLIDAYS table of `store` holds a holiday on `date`; a failed look-up counts as
// none.
bool IsHoliday(RecordStore& store, DayNumber date);

// Whether the occurrence's time lies in the task's time window: Begin <= Time <= End, or for a
// window over midnight (Begin > End) Time < End or Time >= Begin.
bool TimeInWindow(const ScheduleRecord& task);

// Checks the occurrence against the task's exceptions: 0, kTimeExcluded, kDateExcluded or both.
// Once and Day of Week tasks lose every exception setting (result 0); a blank window end
// becomes the end of the day; Except weekends clears Except weekdays.
int ExceptionCheck(ScheduleRecord& task, RecordStore& store);

// Moves Date to the nearest day in `direction`, starting with Date itself, that no date
// exception excludes (the time is not considered); keeps Date when none of 366 days is valid.
void ShiftToValidDay(ScheduleRecord& task, ShiftDirection direction, RecordStore& store);

// Applies the task's exceptions to its next occurrence: an excluded time is moved along the
// task's grid out of the window; an excluded date marks the occurrence to be skipped
// (SkipNextTime) and, for "Previous day" / "Next day", makes a "Once" copy on the nearest valid
// day, inserted in `store` within the caller's transaction, and links it through ShiftedID.
// For a SavedTask the pending copy ShiftedID named is deleted first; for an AdvancedTask it is
// kept (and reused when the new copy would fall at the same moment). A copy already performed
// is never deleted. The caller writes the task. Returns InvalidUnits when a move met an
// unknown Custom unit.
RecurrenceOutcome ApplyExceptions(ScheduleRecord& task, RecordStore& store, ExceptionsFor reason);

} // namespace vt
