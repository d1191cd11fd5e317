/*
 * Checks two schedule helpers against fixed dates: MatchesSchedule, which decides whether a date
 * fits a task's schedule, and ScheduleSummary, which renders a schedule as short text. Each test
 * builds variants of one base task with the shared fixtures, changing a single field at a time,
 * then runs a table of cases through one assertion. The case name or type is streamed into each
 * failure so a broken row can be told apart from its neighbours.
 */
#include "core/calendar.hpp"
#include "schedule/schedule_summary.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

using test::CustomTask;
using test::Hm;
using test::TaskOf;

// Takes year, month, day and forwards them in MakeDate's month, day, year order, so the case dates
// below read naturally.
DayNumber D(int year, int month, int day) {
    return MakeDate(month, day, year);
}

// 1 January 2027 is a Friday and 1 February 2027 a Monday; the weekday cases below rely on these.
TEST(MatchesScheduleTest, DatesThatFitEachSchedule) {
    ScheduleRecord firstAndFifteenth = TaskOf("Monthly", D(2027, 1, 1), Hm(9, 0));
    firstAndFifteenth.MonthRepeat = "Twice - 1st, 15th";
    ScheduleRecord fifteenthAndLast = firstAndFifteenth;
    fifteenthAndLast.MonthRepeat = "Twice - 15th, Last";
    // The offset of 3 moves the 1st and 15th to the 4th and 18th, so the 1st itself no longer
    // fits.
    ScheduleRecord offset = firstAndFifteenth;
    offset.Offset = 3;
    ScheduleRecord weekdays = TaskOf("Day of Week", D(2027, 1, 1), Hm(9, 0));
    // The pattern gives seven places, Sunday to Saturday, with a dot for a day left out; ".MTWTF."
    // picks Monday to Friday.
    test::SetWeekdays(weekdays, ".MTWTF.");
    ScheduleRecord firstAndLastMonday = TaskOf("Day of Month", D(2027, 1, 1), Hm(9, 0));
    test::SetWeekdays(firstAndLastMonday, ".M.....");
    firstAndLastMonday.Every1st = 1;
    firstAndLastMonday.EveryLast = 1;
    // Monday is still chosen, but with neither first nor last selected no date can fit.
    ScheduleRecord noPlace = firstAndLastMonday;
    noPlace.Every1st = 0;
    noPlace.EveryLast = 0;
    // Month end fits only a month's true last day: 28 February in 2027, but not in 2028, which has
    // a 29th.
    ScheduleRecord monthEnd = TaskOf("Day of Month", D(2027, 1, 1), Hm(9, 0));
    monthEnd.LastDayofMonth = 1;

    struct Case {
        std::string name;
        ScheduleRecord task;
        DayNumber date;
        bool expected;
    };
    // Monthly and Custom schedules fit any date here; the rest test one fitting and one failing
    // date per rule.
    for (const auto& c : std::vector<Case>{
             {"monthly fits any date", TaskOf("Monthly", D(2027, 1, 9), Hm(9, 0)), D(2027, 1, 23),
              true},
             {"custom fits any date", CustomTask(3, "day(s)", D(2027, 1, 9), Hm(9, 0)),
              D(2027, 1, 23), true},
             {"1st/15th: the 1st", firstAndFifteenth, D(2027, 2, 1), true},
             {"1st/15th: the 15th", firstAndFifteenth, D(2027, 2, 15), true},
             {"1st/15th: the last day", firstAndFifteenth, D(2027, 2, 28), false},
             {"1st/15th: the 10th", firstAndFifteenth, D(2027, 2, 10), false},
             {"15th/Last: the last day", fifteenthAndLast, D(2027, 2, 28), true},
             {"15th/Last: the 1st", fifteenthAndLast, D(2027, 2, 1), false},
             {"offset 3: the 4th", offset, D(2027, 2, 4), true},
             {"offset 3: the 1st", offset, D(2027, 2, 1), false},
             {"weekdays: Friday", weekdays, D(2027, 1, 1), true},
             {"weekdays: Saturday", weekdays, D(2027, 1, 2), false},
             {"first Monday", firstAndLastMonday, D(2027, 2, 1), true},
             {"second Monday", firstAndLastMonday, D(2027, 2, 8), false},
             {"last Monday", firstAndLastMonday, D(2027, 2, 22), true},
             {"a Tuesday in the first week", firstAndLastMonday, D(2027, 2, 2), false},
             {"no place chosen fits no date", noPlace, D(2027, 2, 1), false},
             {"month end: 28 February", monthEnd, D(2027, 2, 28), true},
             {"month end: 28 February of a leap year", monthEnd, D(2028, 2, 28), false},
         }) {
        EXPECT_EQ(MatchesSchedule(c.task, c.date), c.expected) << c.name;
    }
    // 0 checks the task's own date.
    ScheduleRecord own = weekdays;
    // 2 January 2027 is a Saturday, outside Monday to Friday.
    own.Date = D(2027, 1, 2);
    EXPECT_FALSE(MatchesSchedule(own));
    // 4 January 2027 is a Monday; passing kNoDate explicitly behaves like the default and uses the
    // task's own date.
    own.Date = D(2027, 1, 4);
    EXPECT_TRUE(MatchesSchedule(own, kNoDate));
}

// One expected summary per schedule type and per variant of the day and repeat fields.
TEST(ScheduleSummaryTest, DescribesEachScheduleType) {
    ScheduleRecord twice = TaskOf("Monthly", D(2027, 1, 1), Hm(9, 0));
    twice.MonthRepeat = "Twice - 1st, 15th";
    // A non-zero offset is appended in parentheses after "Twice Monthly".
    ScheduleRecord twiceOffset = twice;
    twiceOffset.Offset = -2;
    ScheduleRecord days = TaskOf("Day of Week", D(2027, 1, 1), Hm(9, 0));
    test::SetWeekdays(days, "S.T...S");
    ScheduleRecord dayOfMonth = TaskOf("Day of Month", D(2027, 1, 1), Hm(9, 0));
    test::SetWeekdays(dayOfMonth, ".M...F.");
    dayOfMonth.Every1st = 1;
    dayOfMonth.EveryLast = 1;
    // Turning off Last and picking Tuesday alone shows the single place joined to the day,
    // "1st:Tue".
    ScheduleRecord single = dayOfMonth;
    single.EveryLast = 0;
    test::SetWeekdays(single, "..T....");
    ScheduleRecord monthEnd = TaskOf("Day of Month", D(2027, 1, 1), Hm(9, 0));
    monthEnd.LastDayofMonth = 1;
    // The "Every..." schedule type is summarised like Custom, from Every and EveryType.
    ScheduleRecord older = CustomTask(3, "day(s)", D(2027, 1, 1), Hm(9, 0));
    older.ScheduleType = "Every...";
    ScheduleRecord excepted = CustomTask(1, "week(s)", D(2027, 1, 1), Hm(9, 0));
    // A non-blank exception-day string adds "(exceptions exist)" to the interval text.
    excepted.ExceptDays = "      Y";

    struct Case {
        ScheduleRecord task;
        std::string expected;
    };
    for (const auto& c : std::vector<Case>{
             {TaskOf("Once", D(2027, 1, 1), Hm(9, 0)), "Once"},
             {TaskOf("Monthly", D(2027, 1, 1), Hm(9, 0)), "Monthly"},
             {TaskOf("Yearly", D(2027, 1, 1), Hm(9, 0)), "Yearly"},
             {twice, "Twice Monthly"},
             {twiceOffset, "Twice Monthly (-2)"},
             {days, "Days: Sun, Tue, Sat"},
             {dayOfMonth, "Days: 1st, Last:Mon, Fri"},
             {single, "Days: 1st:Tue"},
             {monthEnd, "Days: Month End"},
             {CustomTask(2, "hour(s)", D(2027, 1, 1), Hm(9, 0)), "Every 2 hour(s)"},
             {older, "Every 3 day(s)"},
             {excepted, "Every 1 week(s) (exceptions exist)"},
         }) {
        EXPECT_EQ(ScheduleSummary(c.task), c.expected);
    }
}

// A six-digit count, a 60-character unit name and an exception flag make a summary past 80 bytes,
// which comes back cut to exactly 80.
TEST(ScheduleSummaryTest, IsCutTo80Bytes) {
    ScheduleRecord task = CustomTask(999999, std::string(60, 'm'), D(2027, 1, 1), Hm(9, 0));
    task.ExceptHolidays = 1;
    EXPECT_EQ(ScheduleSummary(task).size(), 80u);
}

} // namespace
} // namespace vt
