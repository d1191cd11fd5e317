// The date picker window offscreen: its grid of day buttons, month and year stepping, the
// confirmation of a day before today, Today, Cancel and the schedule-aware title and days.

#include "core/calendar.hpp"
#include "linux/modal_driver.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/schedule_fixtures.hpp"
#include "ui/calendar_window.hpp"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vt {
namespace {

class CalendarWindowTest : public ::testing::Test {
protected:
    // A picker window shown on `date`, as the user sees it.
    std::unique_ptr<CalendarWindow> open(DayNumber date, const ScheduleRecord* task = nullptr,
                                         std::string_view title = "Select Date") {
        // Day tooltips use month/day/year, as the "02/14/2026" checked below shows.
        auto window = std::make_unique<CalendarWindow>(clock, dialogs, DateStyle{"d2", {}}, title,
                                                       task, date);
        // The window is shown because a child button reports isVisible only when its window is
        // shown; shownDays relies on that.
        window->show();
        return window;
    }

    // Day numbers of the visible buttons, in grid order, with the first visible cell.
    static std::pair<int, std::vector<int>> shownDays(const CalendarWindow& window) {
        // Visible buttons give the day numbers, and every hidden cell must carry no text. first
        // stays -1 when no button is visible.
        int first = -1;
        std::vector<int> days;
        for (int cell = 0; cell < kCalendarCells; ++cell) {
            const QPushButton* button = window.dayButton(cell);
            if (button->isVisible()) {
                // Only the first visible cell is kept; later ones leave it unchanged.
                first = first < 0 ? cell : first;
                days.push_back(button->text().toInt());
            } else {
                EXPECT_TRUE(button->text().isEmpty()) << cell;
            }
        }
        return {first, days};
    }

    // 10 June 2026, a Wednesday.
    test::FakeClock clock{MakeDate(6, 10, 2026), test::Hm(9, 0)};
    test::FakeDialogs dialogs;
};

TEST_F(CalendarWindowTest, GridShowsTheMonthAndFollowsTheSteps) {
    auto window = open(MakeDate(2, 14, 2026));
    EXPECT_EQ(window->windowTitle(), "Select Date");
    EXPECT_EQ(window->captionLabel()->text(), "February 2026");
    // A common-year February that starts on a Sunday fills exactly four rows.
    auto [first, days] = shownDays(*window);
    // Cell 0 is the Sunday column, and 1 February 2026 is a Sunday, so the month starts in the
    // first cell; 14 February is then cell 13.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(days.size(), 28u);
    EXPECT_EQ(days.front(), 1);
    EXPECT_EQ(days.back(), 28);
    EXPECT_EQ(window->dayButton(13)->toolTip(), "02/14/2026");
    EXPECT_EQ(window->focusWidget(), window->dayButton(13)); // the given day has the focus

    window->nextMonthButton()->click(); // March 2026 also starts on a Sunday, with 31 days
    EXPECT_EQ(window->captionLabel()->text(), "March 2026");
    std::tie(first, days) = shownDays(*window);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(days.size(), 31u);

    window->nextMonthButton()->click(); // April 2026 starts on a Wednesday
    std::tie(first, days) = shownDays(*window);
    // 1 April 2026 is a Wednesday, so the first visible cell is 3 (Sunday 0, Monday 1, Tuesday 2).
    EXPECT_EQ(first, 3);
    EXPECT_EQ(days.size(), 30u);

    // Going back a year keeps April; four months back then crosses the year boundary, into
    // December 2024.
    window->previousYearButton()->click();
    EXPECT_EQ(window->captionLabel()->text(), "April 2025");
    window->previousMonthButton()->click();
    window->previousMonthButton()->click();
    window->previousMonthButton()->click();
    window->previousMonthButton()->click();
    EXPECT_EQ(window->captionLabel()->text(), "December 2024");
    EXPECT_TRUE(window->isVisible());
    // Stepping through months and years never asks a question.
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CalendarWindowTest, YearButtonsWrapBetween2099And1801) {
    auto window = open(MakeDate(3, 1, 2099));
    // Going forward from 2099 wraps to 1801, keeping the month; going back from 1801 wraps to
    // 2099.
    window->nextYearButton()->click();
    EXPECT_EQ(window->captionLabel()->text(), "March 1801");
    // 1 March 1801 was a Sunday.
    EXPECT_EQ(shownDays(*window).first, 0);
    window->previousYearButton()->click();
    EXPECT_EQ(window->captionLabel()->text(), "March 2099");
    EXPECT_EQ(shownDays(*window).first, 0); // so was 1 March 2099
}

TEST_F(CalendarWindowTest, YesterdayIsUsedOnlyAfterYes) {
    auto window = open(clock.today());
    const DayNumber yesterday = clock.today() - 1;
    // cellOf gives the grid cell of a day in the shown month; here that is 9 June.
    QPushButton* button = window->dayButton(window->month().cellOf(yesterday));
    ASSERT_EQ(button->text(), "9");

    // The fake dialogs answer the next question with No, so the picker stays open and its result
    // is still the day it opened on.
    dialogs.queueAnswer(Answer::No);
    button->click();
    EXPECT_TRUE(window->isVisible()) << "No keeps the picker open";
    EXPECT_EQ(window->captionLabel()->text(), "June 2026");
    EXPECT_EQ(window->result(), clock.today());
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(dialogs.questions()[0].title, "Confirm");
    EXPECT_EQ(dialogs.questions()[0].text,
              "You have selected a date earlier than today.  Do you wish to use this date?");

    dialogs.queueAnswer(Answer::Yes);
    button->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), yesterday);
    // CalendarWindow::result() gives the chosen day, while QDialog::result() gives the accept or
    // reject code; both are checked.
    EXPECT_EQ(window->QDialog::result(), QDialog::Accepted);
}

TEST_F(CalendarWindowTest, CalendarReturnsTheChoiceTodayOrTheGivenDate) {
    test::ProgramDatabase database;
    ScheduleWindowContext context{database.store(), dialogs, clock, DateStyle{"d2", {}}};
    struct Case {
        // The day buttons are named by grid cell, not by day: June 2026 starts on a Monday, cell
        // 1, so cell 20 holds the 20th.
        const char* press; // the button's object name
        DayNumber given;
        DayNumber expected;
    };
    for (const Case& c : {
             Case{"cancel", kNoDate, kNoDate},
             Case{"cancel", MakeDate(7, 4, 2026), MakeDate(7, 4, 2026)},
             Case{"today", kNoDate, clock.today()},
             Case{"day20", kNoDate, MakeDate(6, 20, 2026)}, // June 2026 starts on a Monday
         }) {
        // The driver clicks the named button on the modal window once Calendar shows it, so the
        // blocking call below can return.
        test::ModalDriver driver([&c](QWidget& window) {
            auto* button = window.findChild<QPushButton*>(QString::fromLatin1(c.press));
            ASSERT_NE(button, nullptr);
            button->click();
        });
        // Cancel hands back the given date unchanged, kNoDate included, while Today gives the
        // clock's day even when none was given.
        EXPECT_EQ(Calendar(nullptr, context, "Select Date", nullptr, c.given), c.expected)
            << c.press;
        EXPECT_TRUE(driver.ran());
    }
}

TEST_F(CalendarWindowTest, ScheduleAwareShowsTheTypeAndDisablesOtherDays) {
    ScheduleRecord mondays = test::TaskOf("Day of Week", clock.today(), test::Hm(9, 0));
    // With a Sunday-first grid, Monday is the column where cell % 7 is 1, and only those buttons
    // may be enabled.
    test::SetWeekdays(mondays, ".M.....");
    auto window = open(MakeDate(6, 15, 2026), &mondays);
    EXPECT_EQ(window->windowTitle(), "Day of Week");
    for (int cell = 0; cell < kCalendarCells; ++cell) {
        const QPushButton* button = window->dayButton(cell);
        if (button->isVisible()) {
            EXPECT_EQ(button->isEnabled(), cell % 7 == 1) << cell;
        }
    }
    // The schedule type replaces only the default title; a title given explicitly is kept, even
    // for a task.
    EXPECT_EQ(open(kNoDate, &mondays, "Start Date")->windowTitle(), "Start Date");
    EXPECT_EQ(open(kNoDate, nullptr)->windowTitle(), "Select Date");
}

} // namespace
} // namespace vt
