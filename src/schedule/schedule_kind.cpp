/*
 * Reads a task's schedule texts and flags: KindOf classifies ScheduleType by fixed-width prefix
 * tests, UnitOf takes the Custom unit from EveryType, and the weekday and occurrence helpers test
 * flag fields against a weekday or a date's place in its month. No function keeps state between
 * calls.
 */
#include "schedule/schedule_kind.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "schedule/recurrence_texts.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace vt {
namespace {

// Compares the first `characters` characters of both texts, as a fixed-width string compare
// does: a shorter text counts as padded with blanks.
bool samePrefix(std::string_view text, std::string_view name, std::size_t characters) {
    // A position past the end of either text reads as a blank, so "Onc" fails against "Once" on 4
    // characters, while a longer text matches on its first part alone.
    for (std::size_t i = 0; i < characters; ++i) {
        const char a = i < text.size() ? text[i] : ' ';
        const char b = i < name.size() ? name[i] : ' ';
        if (a != b) {
            return false;
        }
    }
    return true;
}

} // namespace

bool StartsWithUpper(std::string_view text, std::string_view prefix) {
    // `prefix` is compared as given, so only an upper-case prefix can match; a text shorter than
    // the prefix fails.
    return UpperCased(text.substr(0, prefix.size())) == prefix;
}

ScheduleKind KindOf(const ScheduleRecord& task) {
    const std::string_view type = task.ScheduleType;
    // The first test that matches decides; "Other", "Every" or an empty type match none and fall
    // to Custom.
    if (samePrefix(type, kScheduleOnce, 4)) {
        return ScheduleKind::Once;
    }
    if (samePrefix(type, kScheduleMonthly, 7)) {
        return StartsWithUpper(task.MonthRepeat, "TWICE") ? ScheduleKind::TwiceMonthly
                                                          : ScheduleKind::Monthly;
    }
    if (samePrefix(type, kScheduleYearly, 6)) {
        return ScheduleKind::Yearly;
    }
    if (samePrefix(type, kScheduleDayOfWeek, 11)) {
        return ScheduleKind::DayOfWeek;
    }
    if (samePrefix(type, kScheduleDayOfMonth, 12)) {
        return ScheduleKind::DayOfMonth;
    }
    return ScheduleKind::Custom;
}

bool TwiceMonthlyOnLastDay(const ScheduleRecord& task) {
    return UpperCased(task.MonthRepeat).find("LAST") != std::string::npos;
}

CustomUnit UnitOf(const ScheduleRecord& task) {
    // Upper-casing makes "minute(s)" and "MINUTES" both give "MIN"; an EveryType under three
    // letters gives Invalid.
    std::string unit = UpperCased(std::string_view(task.EveryType).substr(0, 3));
    if (unit == "MIN") {
        return CustomUnit::Minute;
    }
    if (unit == "HOU") {
        return CustomUnit::Hour;
    }
    if (unit == "DAY") {
        return CustomUnit::Day;
    }
    if (unit == "WEE") {
        return CustomUnit::Week;
    }
    if (unit == "MON") {
        return CustomUnit::Month;
    }
    if (unit == "YEA") {
        return CustomUnit::Year;
    }
    return CustomUnit::Invalid;
}

bool WeekdayChosen(const ScheduleRecord& task, int weekday) {
    const std::array flags{task.Sunday,   task.Monday, task.Tuesday, task.Wednesday,
                           task.Thursday, task.Friday, task.Saturday};
    // A weekday outside 0..6 counts as not chosen instead of being read out of bounds.
    return weekday >= 0 && weekday < 7 && flags[static_cast<std::size_t>(weekday)] != 0;
}

bool AnyWeekdayChosen(const ScheduleRecord& task) {
    for (int weekday = 0; weekday < 7; ++weekday) {
        if (WeekdayChosen(task, weekday)) {
            return true;
        }
    }
    return false;
}

bool AnyOccurrenceChosen(const ScheduleRecord& task) {
    return task.Every1st != 0 || task.Every2nd != 0 || task.Every3rd != 0 || task.Every4th != 0 ||
           task.EveryLast != 0;
}

bool OccurrenceChosen(const ScheduleRecord& task, DayNumber date) {
    const int day = DAY(date);
    // Days 29 to 31 are reached only through EveryLast. For example, January 25 plus seven is
    // February 1, a last-seven day; January 24 plus seven is January 31, which is not.
    if ((day <= 7 && task.Every1st != 0) || (day >= 8 && day <= 14 && task.Every2nd != 0) ||
        (day >= 15 && day <= 21 && task.Every3rd != 0) ||
        (day >= 22 && day <= 28 && task.Every4th != 0)) {
        return true;
    }
    // In the last seven days, a week later is another month.
    return task.EveryLast != 0 && MONTH(date + 7) != MONTH(date);
}

bool IsLastDayOfMonth(DayNumber date) {
    // For example, February 28 of a common year is last, since the next day falls in March.
    return MONTH(date + 1) != MONTH(date);
}

} // namespace vt
