// The date picker's month model: the grid of 42 cells, the caption, schedule-aware cells, month
// and year stepping with the 1801/2099 wrap, the title rule and choosing a day.

#include "core/calendar.hpp"
#include "schedule/calendar_month.hpp"
#include "support/fake_dialogs.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::TaskOf;

// The date style whose tooltips appear as 03/09/2027 in the tooltip test.
DateStyle UsDates() {
    return DateStyle{"d2", {}};
}

// Collects the day numbers of the visible cells in grid order, skipping the hidden cells before
// and after the month.
std::vector<int> VisibleDays(const CalendarMonth& month) {
    std::vector<int> days;
    for (const CalendarCell& cell : month.cells()) {
        if (cell.visible()) {
            days.push_back(cell.day);
        }
    }
    return days;
}

TEST(CalendarMonthTest, GridPlacesTheFirstDayInItsWeekdayColumnAndHidesTheRest) {
    struct Case {
        DayNumber date;
        std::string caption;
        int firstCell;
        int lastCell;
    };
    // Cells run Sunday to Saturday along each row of the grid, and day 1 sits in its weekday's
    // column. For example, 1 October 1959 is a Thursday, so day 1 is cell 4 and day 31 is cell 4 +
    // 31 - 1 = 34.
    for (const Case& c : {
             Case{MakeDate(10, 31, 1959), "October 1959", 4, 34}, // starts on a Thursday
             Case{MakeDate(2, 14, 2026), "February 2026", 0, 27}, // Sunday, common year: 4 rows
             Case{MakeDate(2, 1, 2032), "February 2032", 0, 28},  // Sunday, leap year
             Case{MakeDate(8, 1, 2026), "August 2026", 6, 36},    // Saturday: spills into row 6
             Case{MakeDate(1, 1, 1801), "January 1801", 4, 34},
         }) {
        // With no schedule given, every day of the month is enabled.
        const CalendarMonth month(c.date, MakeDate(6, 1, 2026), UsDates(), nullptr);
        EXPECT_EQ(month.caption(), c.caption);
        const auto& cells = month.cells();
        for (int i = 0; i < kCalendarCells; ++i) {
            const bool inMonth = i >= c.firstCell && i <= c.lastCell;
            ASSERT_EQ(cells[i].visible(), inMonth) << c.caption << " cell " << i;
            if (inMonth) {
                EXPECT_EQ(cells[i].day, i - c.firstCell + 1) << c.caption;
                EXPECT_TRUE(cells[i].enabled);
                // dateOf maps a visible cell back to its date; hidden cells map to kNoDate.
                EXPECT_EQ(month.dateOf(i), MakeDate(MONTH(c.date), cells[i].day, YEAR(c.date)));
            } else {
                EXPECT_TRUE(cells[i].tooltip.empty());
                EXPECT_EQ(month.dateOf(i), kNoDate);
            }
        }
        // cellOf is the inverse of dateOf: the first cell plus the day minus one.
        EXPECT_EQ(month.cellOf(c.date), c.firstCell + DAY(c.date) - 1);
    }
}

TEST(CalendarMonthTest, CommonFebruaryStartingOnSundayUsesExactlyFourRows) {
    const CalendarMonth month(MakeDate(2, 1, 2026), MakeDate(2, 1, 2026), UsDates(), nullptr);
    EXPECT_EQ(month.cells()[0].day, 1);
    EXPECT_EQ(month.cells()[27].day, 28);
    // 28 days starting at cell 0 fill cells 0 to 27, exactly four rows of seven.
    for (int i = 28; i < kCalendarCells; ++i) {
        EXPECT_FALSE(month.cells()[i].visible()) << i; // rows five and six are hidden
    }
}

TEST(CalendarMonthTest, TooltipsUseTheUsersDateFormAndTheCaptionTheLongForm) {
    const CalendarMonth us(MakeDate(3, 9, 2027), MakeDate(3, 9, 2027), UsDates(), nullptr);
    EXPECT_EQ(us.cells()[us.cellOf(MakeDate(3, 9, 2027))].tooltip, "03/09/2027");
    // The caption does not follow the user's form: it is always the month name and the year.
    const CalendarMonth upper(MakeDate(3, 9, 2027), MakeDate(3, 9, 2027), DateStyle{"d8", {}},
                              nullptr);
    // "d8" gives a day, upper-case month and year tooltip, while the caption keeps the long form.
    EXPECT_EQ(upper.cells()[upper.cellOf(MakeDate(3, 9, 2027))].tooltip, "09 MAR 2027");
    EXPECT_EQ(upper.caption(), "March 2027");
}

TEST(CalendarMonthTest, NoDateOpensOnTodaysMonthWithNothingChosen) {
    // kNoDate as the start shows today's month, July 2026, and leaves the result at kNoDate.
    const CalendarMonth month(kNoDate, MakeDate(7, 4, 2026), UsDates(), nullptr);
    EXPECT_EQ(month.month(), 7);
    EXPECT_EQ(month.year(), 2026);
    EXPECT_EQ(month.result(), kNoDate); // Cancel returns the given 0
}

TEST(CalendarMonthTest, ScheduleAwareDisablesTheDaysTheScheduleCannotFallOn) {
    const DayNumber today = MakeDate(3, 1, 2027);
    ScheduleRecord mondays = TaskOf("Day of Week", today, test::Hm(9, 0));
    // The weekday mask marks only its second position; with Sunday in column 0, that is Monday.
    test::SetWeekdays(mondays, ".M.....");
    const CalendarMonth month(MakeDate(3, 10, 2027), today, UsDates(), &mondays);
    int enabled = 0;
    for (int i = 0; i < kCalendarCells; ++i) {
        if (!month.cells()[i].visible()) {
            continue;
        }
        // Only cells in column 1, the Monday column, are enabled.
        EXPECT_EQ(month.cells()[i].enabled, i % kCalendarColumns == 1) << i;
        enabled += month.cells()[i].enabled ? 1 : 0;
    }
    EXPECT_EQ(enabled, 5); // March 2027 has five Mondays: 1, 8, 15, 22, 29

    // Once and Yearly tasks restrict no day here: all 31 days of March are visible and enabled.
    for (const char* type : {"Once", "Yearly"}) {
        const ScheduleRecord task = TaskOf(type, today, test::Hm(9, 0));
        const CalendarMonth any(MakeDate(3, 10, 2027), today, UsDates(), &task);
        EXPECT_EQ(VisibleDays(any).size(), 31u);
        for (const CalendarCell& cell : any.cells()) {
            EXPECT_EQ(cell.enabled, cell.visible()) << type;
        }
    }

    // A disabled day cannot be chosen.
    test::FakeDialogs dialogs;
    CalendarMonth picker(MakeDate(3, 10, 2027), today, UsDates(), &mondays);
    // 10 March 2027 is a Wednesday, disabled for the Monday task, so choosing it keeps the picker
    // open. 15 March is a Monday, so choosing it closes the picker.
    EXPECT_EQ(picker.chooseDay(picker.cellOf(MakeDate(3, 10, 2027)), dialogs),
              CalendarStep::StaysOpen);
    EXPECT_EQ(picker.chooseDay(picker.cellOf(MakeDate(3, 15, 2027)), dialogs),
              CalendarStep::Closes);
    EXPECT_EQ(picker.result(), MakeDate(3, 15, 2027));
}

TEST(CalendarMonthTest, MonthAndYearSteppingWrapsBetween1801And2099) {
    struct Case {
        DayNumber date;
        // A pointer to a stepping member lets one table drive the month and year steps in both
        // directions.
        void (CalendarMonth::*step)();
        int month;
        int year;
    };
    for (const Case& c : {
             // Stepping past 2099 lands in 1801 and stepping before 1801 lands in 2099, keeping
             // the month. Month steps carry into the year, so December 2099 goes to January 1801.
             Case{MakeDate(5, 1, 2099), &CalendarMonth::nextYear, 5, 1801},
             Case{MakeDate(5, 1, 1801), &CalendarMonth::previousYear, 5, 2099},
             Case{MakeDate(5, 1, 2026), &CalendarMonth::nextYear, 5, 2027},
             Case{MakeDate(5, 1, 2026), &CalendarMonth::previousYear, 5, 2025},
             Case{MakeDate(12, 1, 2026), &CalendarMonth::nextMonth, 1, 2027},
             Case{MakeDate(1, 1, 2027), &CalendarMonth::previousMonth, 12, 2026},
             Case{MakeDate(6, 1, 2026), &CalendarMonth::nextMonth, 7, 2026},
             Case{MakeDate(12, 1, 2099), &CalendarMonth::nextMonth, 1, 1801},
             Case{MakeDate(1, 1, 1801), &CalendarMonth::previousMonth, 12, 2099},
         }) {
        CalendarMonth month(c.date, MakeDate(6, 1, 2026), UsDates(), nullptr);
        (month.*c.step)();
        EXPECT_EQ(month.month(), c.month) << YEAR(c.date) << "/" << MONTH(c.date);
        EXPECT_EQ(month.year(), c.year) << YEAR(c.date) << "/" << MONTH(c.date);
        // The grid follows the step.
        const DayNumber first = MakeDate(c.month, 1, c.year);
        // After the step, day 1 sits in the cell whose index equals its weekday, with Sunday as 0.
        EXPECT_EQ(month.cellOf(first), Weekday(first));
        EXPECT_EQ(month.cells()[Weekday(first)].day, 1);
        // The caption ends in the four-digit year of the step.
        EXPECT_EQ(month.caption().substr(month.caption().size() - 4), std::to_string(c.year));
    }
}

TEST(CalendarMonthTest, ADayBeforeTodayIsConfirmedFirst) {
    const DayNumber today = MakeDate(6, 10, 2026);
    const DayNumber yesterday = today - 1;
    test::FakeDialogs dialogs;
    CalendarMonth month(today, today, UsDates(), nullptr);

    // A queued No to the confirmation leaves the result at today and the view on June.
    dialogs.queueAnswer(Answer::No);
    EXPECT_EQ(month.chooseDay(month.cellOf(yesterday), dialogs), CalendarStep::StaysOpen);
    EXPECT_EQ(month.result(), today);
    EXPECT_EQ(month.month(), 6);
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(dialogs.questions()[0].title, "Confirm");
    EXPECT_EQ(dialogs.questions()[0].text,
              "You have selected a date earlier than today.  Do you wish to use this date?");
    EXPECT_EQ(dialogs.questions()[0].choice, Choice::YesNo);

    dialogs.queueAnswer(Answer::Yes);
    EXPECT_EQ(month.chooseDay(month.cellOf(yesterday), dialogs), CalendarStep::Closes);
    EXPECT_EQ(month.result(), yesterday);

    // Today and later days need no confirmation; an empty cell is not a choice.
    dialogs.clearCalls();
    EXPECT_EQ(month.chooseDay(month.cellOf(today), dialogs), CalendarStep::Closes);
    EXPECT_EQ(month.result(), today);
    EXPECT_EQ(month.chooseDay(month.cellOf(today + 5), dialogs), CalendarStep::Closes);
    EXPECT_EQ(month.result(), today + 5);
    // Cell 41, the last in the grid, is empty in June 2026. Choosing it changes nothing and asks
    // nothing.
    EXPECT_EQ(month.chooseDay(41, dialogs), CalendarStep::StaysOpen);
    EXPECT_EQ(month.result(), today + 5);
    EXPECT_TRUE(dialogs.questions().empty());

    // chooseToday sets the result to today without asking for confirmation.
    month.chooseToday();
    EXPECT_EQ(month.result(), today);
}

TEST(CalendarMonthTest, TitleShowsTheScheduleTypeOnlyForSelectDateInScheduleAwareMode) {
    const ScheduleRecord weekly = TaskOf("Day of Week   ", MakeDate(1, 1, 2027), 1);
    const ScheduleRecord blank = TaskOf("   ", MakeDate(1, 1, 2027), 1);
    // Trailing blanks in the schedule type are clipped for the title, and a blank type falls back
    // to the given title.
    EXPECT_EQ(CalendarTitle("Select Date", &weekly), "Day of Week");
    EXPECT_EQ(CalendarTitle("Select Date", nullptr), "Select Date");
    EXPECT_EQ(CalendarTitle("Select Date", &blank), "Select Date");
    // Only the "Select Date" title is replaced; any other title is kept even when a schedule is
    // given.
    EXPECT_EQ(CalendarTitle("Start Date", &weekly), "Start Date");
}

} // namespace
} // namespace vt
