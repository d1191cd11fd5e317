/*
 * Decides whether a date fits a task's schedule and builds the short text the lists show for it.
 * Both public functions branch on KindOf(task). MatchesSchedule checks twice-monthly positions,
 * chosen weekdays and chosen occurrences in the month. ScheduleSummary gets its text from
 * describe, which joins the chosen weekday and occurrence labels through group. It then appends
 * the exceptions note and cuts the result to kSummaryWidth.
 */
#include "schedule/schedule_summary.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "schedule/recurrence_texts.hpp"
#include "schedule/schedule_kind.hpp"

#include <array>
#include <span>
#include <string_view>

namespace vt {
namespace {

// The date is first moved back by the task's Offset in days. With Offset 3, the 18th becomes the
// 15th and fits. The 15th always fits, and the other date is either the month's last day or its
// 1st.
bool twiceMonthlyDate(const ScheduleRecord& task, DayNumber date) {
    const DayNumber x = date - task.Offset;
    if (DAY(x) == 15) {
        return true;
    }
    // The last day fits only a task set to the last day, and the 1st fits only a task that is not.
    if (IsLastDayOfMonth(x)) {
        return TwiceMonthlyOnLastDay(task);
    }
    if (DAY(x) == 1) {
        return !TwiceMonthlyOnLastDay(task);
    }
    return false;
}

// The chosen entries of `texts`, with trailing blanks clipped and the final comma removed.
std::string group(std::span<const std::string_view> texts, auto chosen) {
    std::string text;
    // Each chosen label is appended as it stands, and index i of texts is the index passed to
    // chosen.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (chosen(i)) {
            text += texts[i];
        }
    }
    // Blanks are clipped before the comma test, so a comma followed by blanks is still removed.
    // When nothing is chosen the result is empty.
    text.resize(clipTrailingBlanks(text).size());
    if (!text.empty() && text.back() == ',') {
        text.pop_back();
    }
    return text;
}

// Index i of kSummaryWeekdays is passed to WeekdayChosen as weekday number i.
std::string weekdays(const ScheduleRecord& task) {
    return group(kSummaryWeekdays,
                 [&](std::size_t i) { return WeekdayChosen(task, static_cast<int>(i)); });
}

// This is a prefix match on the clipped type, so a type with more text after one of the three
// names still counts.
bool isCustomName(std::string_view type) {
    for (const auto name : {kScheduleCustom, kScheduleOther, kScheduleEvery}) {
        if (type.starts_with(name)) {
            return true;
        }
    }
    return false;
}

// Each kind that has its own text returns it from inside the switch. Every other kind, and a
// Custom task whose type starts with none of the custom names, falls through to the clipped
// ScheduleType.
std::string describe(const ScheduleRecord& task) {
    const std::string_view type = clipTrailingBlanks(task.ScheduleType);
    switch (KindOf(task)) {
    case ScheduleKind::TwiceMonthly: {
        std::string text(kSummaryTwiceMonthly);
        // Offset 3 gives "Twice Monthly (3)", and offset 0 adds nothing.
        if (task.Offset != 0) {
            text += " (" + std::to_string(task.Offset) + ")";
        }
        return text;
    }
    case ScheduleKind::DayOfWeek:
        return std::string(kSummaryDays) + weekdays(task);
    case ScheduleKind::DayOfMonth: {
        // A last-day-of-month task shows only the month-end text. Its weekday and occurrence flags
        // are ignored, just as MatchesSchedule ignores them.
        if (task.LastDayofMonth != 0) {
            return std::string(kSummaryDays) + std::string(kSummaryMonthEnd);
        }
        // group indexes these flags by the position of each label in kSummaryOccurrences, so the
        // two orders must agree: 1st, 2nd, 3rd, 4th, last.
        const std::array flags{task.Every1st, task.Every2nd, task.Every3rd, task.Every4th,
                               task.EveryLast};
        // With 1st and Last chosen on Monday and Friday, this yields "Days: 1st, Last:Mon, Fri".
        return std::string(kSummaryDays) +
               group(kSummaryOccurrences, [&](std::size_t i) { return flags[i] != 0; }) + ":" +
               weekdays(task);
    }
    case ScheduleKind::Custom:
        if (isCustomName(type)) {
            // Every 2 with EveryType "hour(s)" gives "Every 2 hour(s)".
            return std::string(kSummaryEvery) + std::to_string(task.Every) + " " +
                   std::string(clipTrailingBlanks(task.EveryType));
        }
        break;
    case ScheduleKind::Once:
    case ScheduleKind::Monthly:
    case ScheduleKind::Yearly:
        break;
    }
    return std::string(type);
}

} // namespace

// kNoDate means the task's own start date is tested.
bool MatchesSchedule(const ScheduleRecord& task, DayNumber date) {
    if (date == kNoDate) {
        date = task.Date;
    }
    switch (KindOf(task)) {
    // These kinds have no day rule, so every date fits them.
    case ScheduleKind::Once:
    case ScheduleKind::Monthly:
    case ScheduleKind::Yearly:
    case ScheduleKind::Custom:
        return true;
    case ScheduleKind::TwiceMonthly:
        return twiceMonthlyDate(task, date);
    case ScheduleKind::DayOfWeek:
        return WeekdayChosen(task, Weekday(date));
    case ScheduleKind::DayOfMonth:
        // The last-day flag overrides both the weekday and the occurrence choices.
        if (task.LastDayofMonth != 0) {
            return IsLastDayOfMonth(date);
        }
        // Both tests must pass: the date's weekday is chosen, and its place in the month is one of
        // the chosen occurrences.
        return WeekdayChosen(task, Weekday(date)) && OccurrenceChosen(task, date);
    }
    // This is reached only for a kind value outside the enumerators.
    return true;
}

bool AnyExceptionSet(const ScheduleRecord& task) {
    // Any one of these fields is enough. ExceptDays counts only when it holds something other than
    // blanks.
    return !clipTrailingBlanks(task.ExceptDays).empty() || task.ExceptTime != 0 ||
           task.ExceptHolidays != 0 || task.ExceptWeekdays != 0 || task.ExceptWeekends != 0;
}

std::string ScheduleSummary(const ScheduleRecord& task) {
    std::string text = describe(task);
    if (AnyExceptionSet(task)) {
        text += kSummaryExceptionsExist;
    }
    // The cut happens after the note is appended, so a long description can push the note past the
    // width limit.
    return std::string(cutToWidth(text, kSummaryWidth));
}

} // namespace vt
