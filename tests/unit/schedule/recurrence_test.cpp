/*
 * Checks NextOccurrence and PreviousOccurrence against hand-worked examples. Each table row gives
 * a task built by the helpers below, a reference moment, and the date and time the task must end
 * on. The loops run the function on a copy and compare the results through show, so a mismatch
 * prints as a readable date and clock time. Separate tests cover Once tasks, expiry, intervals
 * below one, unknown units reported through test::FakeDialogs, a year of last Fridays, and a step
 * back followed by a step forward.
 */
#include "core/calendar.hpp"
#include "schedule/recurrence.hpp"
#include "schedule/recurrence_texts.hpp"
#include "support/fake_dialogs.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

using test::CustomTask;
using test::Hm;
using test::TaskOf;

// Takes year, month and day in that order and passes them on in MakeDate's month, day, year order.
DayNumber D(int year, int month, int day) {
    return MakeDate(month, day, year);
}

// Subtracts one before splitting the time into hours, minutes and seconds, so a time of 1 prints
// as 0:0:0.
std::string show(DayNumber date, TimeOfDay time) {
    return std::to_string(YEAR(date)) + "-" + std::to_string(MONTH(date)) + "-" +
           std::to_string(DAY(date)) + " " + std::to_string((time - 1) / kOneHour) + ":" +
           std::to_string((time - 1) % kOneHour / kOneMinute) + ":" +
           std::to_string((time - 1) % kOneMinute / kOneSecond);
}

// One table row: the task to move, the reference moment handed to the function, and the date and
// time the task must end on.
struct Case {
    std::string name;
    ScheduleRecord task;
    DayNumber referenceDate;
    TimeOfDay referenceTime;
    DayNumber expectedDate;
    TimeOfDay expectedTime;
};

// Takes the task by value, so a table row can build a changed copy inline.
ScheduleRecord weekdays(ScheduleRecord task, const std::string& days) {
    test::SetWeekdays(task, days);
    return task;
}

// A Monthly task at 09:00 whose MonthRepeat text and Offset select a twice-monthly grid.
ScheduleRecord twice(std::string repeat, int offset, DayNumber date) {
    ScheduleRecord task = TaskOf("Monthly", date, Hm(9, 0));
    task.MonthRepeat = std::move(repeat);
    task.Offset = offset;
    return task;
}

// A Day of Month task at 09:00 on the given weekdays. place points to one of ScheduleRecord's
// place flags, which is set to 1; null leaves every place unset.
ScheduleRecord dayOfMonth(const std::string& days, std::uint8_t ScheduleRecord::*place,
                          DayNumber date) {
    ScheduleRecord task = weekdays(TaskOf("Day of Month", date, Hm(9, 0)), days);
    if (place != nullptr) {
        task.*place = 1;
    }
    return task;
}

TEST(NextOccurrenceTest, EachScheduleTypeMovesAlongItsGrid) {
    const DayNumber today = D(2027, 3, 10);
    // Built before the table because the month-end flag has to be set on it.
    ScheduleRecord lastDay = TaskOf("Day of Month", D(2027, 1, 31), Hm(9, 0));
    lastDay.LastDayofMonth = 1;
    // Some rows spell units or repeat texts in other forms, such as "Minute(s)", "hours" and
    // "TWICE", and expect them to behave like the usual spellings.
    const std::vector<Case> cases{
        {"daily task five days behind, reference after its time",
         CustomTask(1, "day(s)", today - 5, Hm(8, 0)), today, Hm(10, 0), today + 1, Hm(8, 0)},
        {"daily task five days behind, reference before its time",
         CustomTask(1, "day(s)", today - 5, Hm(8, 0)), today, Hm(7, 30), today, Hm(8, 0)},
        {"an occurrence less than a minute after the reference is passed over",
         weekdays(TaskOf("Day of Week", D(2027, 2, 1), Hm(10, 0)), ".MTWTF."), D(2027, 2, 1),
         Hm(9, 59, 30), D(2027, 2, 2), Hm(10, 0)},
        {"weekdays only: Friday moves to Monday",
         weekdays(TaskOf("Day of Week", D(2027, 2, 5), Hm(10, 0)), ".MTWTF."), D(2027, 2, 5),
         Hm(10, 0), D(2027, 2, 8), Hm(10, 0)},
        {"day of week without a chosen day moves a day at a time",
         TaskOf("Day of Week", D(2027, 2, 5), Hm(10, 0)), D(2027, 2, 5), Hm(10, 0), D(2027, 2, 6),
         Hm(10, 0)},
        {"every 15 minutes rolls past midnight", CustomTask(15, "minute(s)", today, Hm(23, 50)),
         today, Hm(23, 51), today + 1, Hm(0, 5)},
        {"minutes compare with the plain reference", CustomTask(1, "minute(s)", today, Hm(9, 0)),
         today, Hm(9, 0), today, Hm(9, 1)},
        {"minutes beyond a day carry whole days", CustomTask(1441, "Minute(s)", today, Hm(9, 0)),
         today, Hm(9, 0), today + 1, Hm(9, 1)},
        {"hours beyond a day carry whole days", CustomTask(25, "hours", today, Hm(23, 0)), today,
         Hm(23, 0), today + 2, Hm(0, 0)},
        {"weeks", CustomTask(2, "week(s)", D(2027, 1, 1), Hm(6, 0)), D(2027, 1, 20), Hm(0, 0),
         D(2027, 1, 29), Hm(6, 0)},
        {"custom months keep the day", CustomTask(5, "month(s)", D(2027, 10, 15), Hm(6, 0)),
         D(2027, 10, 15), Hm(6, 0), D(2028, 3, 15), Hm(6, 0)},
        {"custom months run on past a short month",
         CustomTask(1, "month(s)", D(2027, 1, 30), Hm(6, 0)), D(2027, 1, 30), Hm(6, 0),
         D(2027, 3, 2), Hm(6, 0)},
        {"custom years", CustomTask(2, "year(s)", D(2027, 6, 1), Hm(6, 0)), D(2027, 6, 1), Hm(6, 0),
         D(2029, 6, 1), Hm(6, 0)},
        {"twice 1st/15th from the 15th of December", twice("Twice - 1st, 15th", 0, D(2026, 12, 15)),
         D(2026, 12, 15), Hm(9, 0), D(2027, 1, 1), Hm(9, 0)},
        {"twice 1st/15th from the 1st", twice("Twice - 1st, 15th", 0, D(2027, 1, 1)), D(2027, 1, 1),
         Hm(9, 0), D(2027, 1, 15), Hm(9, 0)},
        {"twice 15th/Last from the 15th of February",
         twice("Twice - 15th, Last", 0, D(2027, 2, 15)), D(2027, 2, 15), Hm(9, 0), D(2027, 2, 28),
         Hm(9, 0)},
        {"twice 15th/Last from the last day", twice("Twice - 15th, Last", 0, D(2027, 2, 28)),
         D(2027, 2, 28), Hm(9, 0), D(2027, 3, 15), Hm(9, 0)},
        {"twice with offset 3: the 4th and the 18th", twice("TWICE - 1st, 15th", 3, D(2027, 1, 4)),
         D(2027, 1, 4), Hm(9, 0), D(2027, 1, 18), Hm(9, 0)},
        {"twice with offset 3 from the 18th", twice("Twice - 1st, 15th", 3, D(2027, 1, 18)),
         D(2027, 1, 18), Hm(9, 0), D(2027, 2, 4), Hm(9, 0)},
        {"monthly on the 31st runs on into March", TaskOf("Monthly", D(2027, 1, 31), Hm(9, 0)),
         D(2027, 1, 31), Hm(9, 0), D(2027, 3, 3), Hm(9, 0)},
        {"monthly then stays on the day it ran on to", TaskOf("Monthly", D(2027, 3, 3), Hm(9, 0)),
         D(2027, 3, 3), Hm(9, 0), D(2027, 4, 3), Hm(9, 0)},
        {"monthly over the year's end", TaskOf("Monthly", D(2026, 12, 5), Hm(9, 0)), D(2026, 12, 5),
         Hm(9, 0), D(2027, 1, 5), Hm(9, 0)},
        {"yearly from 29 February", TaskOf("Yearly", D(2028, 2, 29), Hm(9, 0)), D(2028, 2, 29),
         Hm(9, 0), D(2029, 3, 1), Hm(9, 0)},
        {"day of month: first Monday",
         dayOfMonth(".M.....", &ScheduleRecord::Every1st, D(2027, 2, 1)), D(2027, 2, 1), Hm(9, 0),
         D(2027, 3, 1), Hm(9, 0)},
        {"day of month ignores the time: reference early the same day",
         dayOfMonth(".M.....", &ScheduleRecord::Every1st, D(2027, 2, 1)), D(2027, 2, 1), Hm(1, 0),
         D(2027, 3, 1), Hm(9, 0)},
        {"day of month: last Friday",
         dayOfMonth(".....F.", &ScheduleRecord::EveryLast, D(2027, 1, 29)), D(2027, 1, 29),
         Hm(9, 0), D(2027, 2, 26), Hm(9, 0)},
        {"day of month: third Wednesday",
         dayOfMonth("...W...", &ScheduleRecord::Every3rd, D(2027, 1, 20)), D(2027, 1, 20), Hm(9, 0),
         D(2027, 2, 17), Hm(9, 0)},
        {"day of month with no place chosen takes every chosen weekday",
         dayOfMonth("...W...", nullptr, D(2027, 1, 20)), D(2027, 1, 20), Hm(9, 0), D(2027, 1, 27),
         Hm(9, 0)},
        {"day of month: month end", lastDay, D(2027, 1, 31), Hm(9, 0), D(2027, 2, 28), Hm(9, 0)},
        {"an occurrence already later does not move", TaskOf("Monthly", D(2027, 5, 5), Hm(9, 0)),
         D(2027, 3, 1), Hm(9, 0), D(2027, 5, 5), Hm(9, 0)},
    };
    // Each row works on its own copy, so the table itself stays unchanged.
    for (const auto& c : cases) {
        ScheduleRecord task = c.task;
        EXPECT_EQ(NextOccurrence(task, c.referenceDate, c.referenceTime), RecurrenceOutcome::Done)
            << c.name;
        EXPECT_EQ(show(task.Date, task.Time), show(c.expectedDate, c.expectedTime)) << c.name;
        // No row in this table may end with the task completed.
        EXPECT_EQ(task.Completed, 0) << c.name;
    }
}

TEST(NextOccurrenceTest, LastFridayEveryMonthForAYear) {
    ScheduleRecord task = dayOfMonth(".....F.", &ScheduleRecord::EveryLast, D(2026, 12, 25));
    for (int month = 1; month <= 12; ++month) {
        // Each pass uses the task's own date and time as the reference, so the task advances one
        // occurrence per pass through the following year.
        ASSERT_EQ(NextOccurrence(task, task.Date, task.Time), RecurrenceOutcome::Done);
        // Relies on MakeDate turning day 0 of month+1 into the last day of month, including month
        // 13 for December.
        const DayNumber lastDay = MakeDate(month + 1, 0, 2027);
        // Steps back from the last day to weekday 5, the F position in the weekday string; a last
        // day with Weekday 1 goes back (1-5+7)%7 = 3 days.
        EXPECT_EQ(task.Date, lastDay - (Weekday(lastDay) - 5 + 7) % 7) << "month " << month;
    }
}

TEST(NextOccurrenceTest, OnceTaskIsCompletedWhereItStands) {
    // A Once task is only marked completed; its date and time stay where they were.
    ScheduleRecord task = TaskOf("Once", D(2027, 3, 1), Hm(9, 0));
    EXPECT_EQ(NextOccurrence(task, D(2027, 3, 1), Hm(9, 0)), RecurrenceOutcome::Done);
    EXPECT_EQ(task.Completed, 1);
    EXPECT_EQ(task.Date, D(2027, 3, 1));
    EXPECT_EQ(task.Time, Hm(9, 0));
}

TEST(NextOccurrenceTest, ExpiryCompletesTheTaskAndLeavesTheOccurrence) {
    struct ExpiryCase {
        std::string name;
        DayNumber expiryDate;
        TimeOfDay expiryTime;
        std::uint8_t completed;
    };
    // The daily 09:00 task moves from 1 March to 2 March 09:00.
    for (const auto& c : std::vector<ExpiryCase>{
             {"expired the day before", D(2027, 3, 1), Hm(23, 0), 1},
             {"expires earlier that day", D(2027, 3, 2), Hm(8, 59), 1},
             {"expires at the occurrence", D(2027, 3, 2), Hm(9, 0), 0},
             {"expires later", D(2027, 3, 3), Hm(0, 0), 0},
             {"no expiry", kNoDate, kNoTime, 0},
             // An expiry date without a time ends the task after that whole day.
             {"date only, the day before", D(2027, 3, 1), kNoTime, 1},
             {"date only, the same day", D(2027, 3, 2), kNoTime, 0},
         }) {
        // Each case starts from the same daily 09:00 task and reference, so only the expiry
        // differs.
        ScheduleRecord task = CustomTask(1, "day(s)", D(2027, 3, 1), Hm(9, 0));
        task.ExpiryDate = c.expiryDate;
        task.ExpiryTime = c.expiryTime;
        ASSERT_EQ(NextOccurrence(task, D(2027, 3, 1), Hm(9, 0)), RecurrenceOutcome::Done);
        EXPECT_EQ(task.Date, D(2027, 3, 2)) << c.name;
        // Completed is set only when the expiry falls before the new occurrence; an expiry exactly
        // at the occurrence keeps the task running.
        EXPECT_EQ(task.Completed, c.completed) << c.name;
    }
}

TEST(NextOccurrenceTest, IntervalBelowOneIsStoredAsOne) {
    // Zero and negative intervals both end up stored as 1 and move the task by one day.
    for (const int every : {0, -5}) {
        ScheduleRecord task = CustomTask(every, "day(s)", D(2027, 3, 1), Hm(9, 0));
        ASSERT_EQ(NextOccurrence(task, D(2027, 3, 1), Hm(9, 0)), RecurrenceOutcome::Done);
        EXPECT_EQ(task.Every, 1);
        EXPECT_EQ(task.Date, D(2027, 3, 2));
    }
}

TEST(NextOccurrenceTest, UnknownUnitIsReportedAndMovesToTheDayAfterTheReference) {
    // Records the messages that ReportRecurrenceOutcome shows, so the test can count them and
    // check their text.
    test::FakeDialogs dialogs;
    ScheduleRecord task = CustomTask(3, "fortnights", D(2027, 3, 1), Hm(9, 0));
    // The unit is unknown and the task lies before the reference, so it moves to the day after the
    // reference date and keeps its own time.
    const auto outcome = NextOccurrence(task, D(2027, 3, 4), Hm(12, 0));
    EXPECT_EQ(outcome, RecurrenceOutcome::InvalidUnits);
    EXPECT_EQ(task.Date, D(2027, 3, 5));
    EXPECT_EQ(task.Time, Hm(9, 0));
    // ReportRecurrenceOutcome returns true when it shows a message; for Done it shows nothing and
    // returns false, which the unchanged count confirms.
    EXPECT_TRUE(ReportRecurrenceOutcome(outcome, dialogs));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, kInvalidUnitsTitle);
    EXPECT_EQ(dialogs.messages()[0].text, kInvalidUnitsText);
    EXPECT_FALSE(ReportRecurrenceOutcome(RecurrenceOutcome::Done, dialogs));
    EXPECT_EQ(dialogs.messages().size(), 1u);

    // A date already after the reference stays.
    ScheduleRecord later = CustomTask(3, "", D(2027, 4, 1), Hm(9, 0));
    // An empty unit string is also reported as an unknown unit.
    EXPECT_EQ(NextOccurrence(later, D(2027, 3, 4), Hm(12, 0)), RecurrenceOutcome::InvalidUnits);
    EXPECT_EQ(later.Date, D(2027, 4, 1));
}

// The task moves to the last occurrence that is more than a minute before the reference; an
// occurrence less than a minute before it, as at 08:00:59, does not count.
TEST(PreviousOccurrenceTest, StepsBackBeforeTheReferenceMinusAMinute) {
    ScheduleRecord lastDay = TaskOf("Day of Month", D(2027, 5, 31), Hm(9, 0));
    lastDay.LastDayofMonth = 1;
    const std::vector<Case> cases{
        {"days", CustomTask(1, "day(s)", D(2027, 3, 10), Hm(8, 0)), D(2027, 3, 5), Hm(8, 0),
         D(2027, 3, 4), Hm(8, 0)},
        {"within the minute before the reference",
         CustomTask(1, "day(s)", D(2027, 3, 10), Hm(8, 0)), D(2027, 3, 5), Hm(8, 0, 59),
         D(2027, 3, 4), Hm(8, 0)},
        {"a minute and more before the reference stays",
         CustomTask(1, "day(s)", D(2027, 3, 10), Hm(8, 0)), D(2027, 3, 10), Hm(8, 1, 1),
         D(2027, 3, 10), Hm(8, 0)},
        {"minutes over midnight", CustomTask(15, "minute(s)", D(2027, 3, 10), Hm(0, 5)),
         D(2027, 3, 10), Hm(0, 0), D(2027, 3, 9), Hm(23, 50)},
        {"monthly", TaskOf("Monthly", D(2027, 3, 15), Hm(9, 0)), D(2026, 11, 20), Hm(9, 0),
         D(2026, 11, 15), Hm(9, 0)},
        {"twice 15th/Last back from the 15th", twice("Twice - 15th, Last", 0, D(2027, 3, 15)),
         D(2027, 3, 15), Hm(9, 0), D(2027, 2, 28), Hm(9, 0)},
        {"twice 1st/15th back from the 1st", twice("Twice - 1st, 15th", 0, D(2027, 3, 1)),
         D(2027, 3, 1), Hm(9, 0), D(2027, 2, 15), Hm(9, 0)},
        {"weekdays", weekdays(TaskOf("Day of Week", D(2027, 2, 8), Hm(10, 0)), ".MTWTF."),
         D(2027, 2, 8), Hm(10, 0), D(2027, 2, 5), Hm(10, 0)},
        {"first Monday", dayOfMonth(".M.....", &ScheduleRecord::Every1st, D(2027, 3, 1)),
         D(2027, 2, 20), Hm(9, 0), D(2027, 2, 1), Hm(9, 0)},
        {"month end", lastDay, D(2027, 3, 31), Hm(9, 0), D(2027, 2, 28), Hm(9, 0)},
    };
    for (const auto& c : cases) {
        ScheduleRecord task = c.task;
        EXPECT_EQ(PreviousOccurrence(task, c.referenceDate, c.referenceTime),
                  RecurrenceOutcome::Done)
            << c.name;
        // Compared through show, as in the NextOccurrence table.
        EXPECT_EQ(show(task.Date, task.Time), show(c.expectedDate, c.expectedTime)) << c.name;
    }
}

TEST(PreviousOccurrenceTest, OnceIsCompletedAndExpiryIsIgnored) {
    ScheduleRecord once = TaskOf("Once", D(2027, 3, 1), Hm(9, 0));
    // Stepping back also completes a Once task without moving it.
    EXPECT_EQ(PreviousOccurrence(once, D(2027, 2, 1), Hm(9, 0)), RecurrenceOutcome::Done);
    EXPECT_EQ(once.Completed, 1);
    EXPECT_EQ(once.Date, D(2027, 3, 1));

    ScheduleRecord expiring = CustomTask(1, "day(s)", D(2027, 3, 10), Hm(9, 0));
    expiring.ExpiryDate = D(2027, 3, 1);
    expiring.ExpiryTime = Hm(9, 0);
    // Here a passed expiry does not complete the task, whereas NextOccurrence does complete it.
    EXPECT_EQ(PreviousOccurrence(expiring, D(2027, 3, 5), Hm(9, 0)), RecurrenceOutcome::Done);
    EXPECT_EQ(expiring.Completed, 0);
}

TEST(RescheduleTest, PreviousThenNextOfAMonthlyTaskOnThe31stLandsOnTheDayItRanOnTo) {
    // Stepping back from 31 March gives 3 March (31 February ran on), so the task keeps the 3rd.
    ScheduleRecord task = TaskOf("Monthly", D(2027, 3, 31), Hm(9, 0));
    ASSERT_EQ(PreviousOccurrence(task, D(2027, 3, 15), Hm(9, 0)), RecurrenceOutcome::Done);
    EXPECT_EQ(task.Date, D(2027, 3, 3));
    // Stepping forward from the same reference keeps the 3rd that the step back produced.
    ASSERT_EQ(NextOccurrence(task, D(2027, 3, 15), Hm(9, 0)), RecurrenceOutcome::Done);
    EXPECT_EQ(task.Date, D(2027, 4, 3));
}

} // namespace
} // namespace vt
