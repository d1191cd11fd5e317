#pragma once
// What the editor and the lists say about a task's schedule: whether a date fits it, and a short
// description of it.

#include "core/day_number.hpp"
#include "store/schedule_record.hpp"

#include <string>

namespace vt {

// Whether the schedule could fall on `date` (kNoDate: the task's own Date). Once, Yearly, Custom
// and Monthly fit every date; twice-monthly dates, chosen weekdays and chosen places in the
// month are checked (a Day of Month task without a chosen place fits no date).
bool MatchesSchedule(const ScheduleRecord& task, DayNumber date = kNoDate);

// The schedule as the lists show it, at most 80 bytes: "Twice Monthly (3)", "Days: Mon, Fri",
// "Days: 1st, Last:Mon, Fri", "Every 2 hour(s)" or the schedule type, with " (exceptions
// exist)" appended when any exception is set.
std::string ScheduleSummary(const ScheduleRecord& task);

// Whether any exception (weekends, weekdays, holidays, a time window, a weekday) is set.
bool AnyExceptionSet(const ScheduleRecord& task);

} // namespace vt
