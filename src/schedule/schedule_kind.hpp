#pragma once
// How a task's ScheduleType, MonthRepeat and EveryType texts are read: which kind of schedule the
// task follows, the unit of a Custom schedule, and its weekday flags.

#include "store/schedule_record.hpp"

#include <string_view>

namespace vt {

enum class ScheduleKind { Once, Monthly, TwiceMonthly, Yearly, DayOfWeek, DayOfMonth, Custom };

enum class CustomUnit { Minute, Hour, Day, Week, Month, Year, Invalid };

// The kind of schedule: ScheduleType tested against "Once", "Monthly", "Yearly", "Day of Week"
// and "Day of Month" on their first 4, 7, 6, 11 and 12 characters in that order; Monthly with a
// MonthRepeat beginning with "TWICE" (any case) is TwiceMonthly; anything else is Custom.
ScheduleKind KindOf(const ScheduleRecord& task);

// Whether a twice-monthly task's second date is the month's last day (MonthRepeat contains
// "LAST", any case) rather than the 1st.
bool TwiceMonthlyOnLastDay(const ScheduleRecord& task);

// The unit of a Custom schedule: the first three letters of EveryType, lower-cased.
CustomUnit UnitOf(const ScheduleRecord& task);

// Whether the weekday flag of `weekday` (0 = Sunday ... 6 = Saturday) is set.
bool WeekdayChosen(const ScheduleRecord& task, int weekday);

// Whether any of the seven weekday flags is set.
bool AnyWeekdayChosen(const ScheduleRecord& task);

// Whether any of Every1st, Every2nd, Every3rd, Every4th and EveryLast is set.
bool AnyOccurrenceChosen(const ScheduleRecord& task);

// Whether `date` is a place in its month that the task's occurrence flags choose: day 1-7 with
// Every1st, 8-14 with Every2nd, 15-21 with Every3rd, 22-28 with Every4th, or one of the month's
// last seven days with EveryLast.
bool OccurrenceChosen(const ScheduleRecord& task, DayNumber date);

// Whether `date` is the last day of its month.
bool IsLastDayOfMonth(DayNumber date);

// Whether `text` begins with `prefix`, upper-casing `text` first.
bool StartsWithUpper(std::string_view text, std::string_view prefix);

} // namespace vt
