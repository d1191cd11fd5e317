// The Exceptions window on a task record: what it shows on opening, the rules between its
// boxes, and what "Cl&ose" writes back.

#include "core/calendar.hpp"
#include "linux/modal_driver.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/schedule_fixtures.hpp"
#include "ui/exceptions_window.hpp"
#include "ui/holiday_list.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;

// Each test gets a fresh database, fake clock and scripted dialogs; the windows edit `task` in
// place.
class ExceptionsWindowTest : public ::testing::Test {
protected:
    ExceptionsWindowTest() {
        task = test::CustomTask(1, "week(s)", MakeDate(1, 2, 2027), Hm(10, 0));
    }

    test::ProgramDatabase database;
    test::FakeClock clock;
    test::FakeDialogs dialogs;
    // Binds the window to the test store, the scripted dialogs and the fake clock, with the
    // default date style.
    ScheduleWindowContext context{database.store(), dialogs, clock, DateStyle{}};
    ScheduleRecord task;
};

TEST_F(ExceptionsWindowTest, OpensWithTheTasksSettings) {
    // Days run Sunday first, so "Y     Y" marks Sunday and Saturday, matching `expected` below.
    task.ExceptDays = "Y     Y";
    task.ExceptHolidays = 1;
    ExceptionsWindow window(context, task);
    EXPECT_EQ(window.windowTitle(), "Exceptions");
    ASSERT_EQ(window.tabs()->count(), 2);
    EXPECT_EQ(window.tabs()->tabText(0), "Standard");
    EXPECT_EQ(window.tabs()->tabText(1), "Overrides By Day");
    EXPECT_EQ(task.ShiftType, "Skip (to next valid day)"); // a blank action is stored at once
    EXPECT_EQ(window.actionBox()->currentText(), "Skip (to next valid day)");
    EXPECT_EQ(window.actionBox()->count(), 3);
    EXPECT_TRUE(window.holidaysBox()->isChecked());
    const bool expected[] = {true, false, false, false, false, false, true};
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(window.dayBox(day)->isChecked(), expected[day]) << day;
    }
    EXPECT_EQ(window.dayBox(0)->text(), "Sunday");
    EXPECT_EQ(window.closeButton()->text(), "Cl&ose");
    EXPECT_EQ(window.holidaysButton()->text(), "Ho&lidays...");
}

TEST_F(ExceptionsWindowTest, WeekendsAndWeekdaysExcludeEachOtherAndTheTimeBoxesFollowTheirSwitch) {
    ExceptionsWindow window(context, task);
    EXPECT_TRUE(window.weekendsBox()->isEnabled());
    EXPECT_TRUE(window.weekdaysBox()->isEnabled());
    // Checking one of the weekend/weekday switches disables the other, and the choice is written
    // into the task at once rather than on Close.
    window.weekendsBox()->setChecked(true);
    EXPECT_FALSE(window.weekdaysBox()->isEnabled());
    window.weekendsBox()->setChecked(false);
    window.weekdaysBox()->setChecked(true);
    EXPECT_FALSE(window.weekendsBox()->isEnabled());
    EXPECT_EQ(task.ExceptWeekdays, 1);

    // The begin and end boxes stay disabled until the time switch is on.
    EXPECT_FALSE(window.beginBox()->isEnabled());
    EXPECT_FALSE(window.endBox()->isEnabled());
    window.timeBox()->setChecked(true);
    EXPECT_TRUE(window.beginBox()->isEnabled());
    EXPECT_TRUE(window.endBox()->isEnabled());
    EXPECT_EQ(task.ExceptTime, 1);
}

TEST_F(ExceptionsWindowTest, CloseWritesTheWeekdaysAndTheTypedTimes) {
    task.ExceptTime = 1;
    task.ExceptTimeBegin = Hm(9, 0);
    task.ExceptTimeEnd = kEndOfDay;
    ExceptionsWindow window(context, task);
    // Hm(9, 0) is shown in 12-hour form as "9:00AM".
    EXPECT_EQ(window.beginBox()->text(), "9:00AM");
    window.beginBox()->setText("10:00PM");
    window.actionBox()->setCurrentText("Next day");
    window.dayBox(1)->setChecked(true);
    window.dayBox(5)->setChecked(true);
    window.closeButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // Monday (box 1) and Friday (box 5) set characters 1 and 5, with blanks for the other days and
    // the padding after them.
    EXPECT_EQ(task.ExceptDays, " Y   Y              ");
    EXPECT_EQ(task.ExceptTimeBegin, Hm(22, 0));
    EXPECT_EQ(task.ExceptTimeEnd, kEndOfDay); // untouched, so not rounded to 11:59 PM
    EXPECT_EQ(task.ShiftType, "Next day");

    ExceptionsWindow again(context, task);
    // A 24-hour entry such as "06:00" is read too, giving Hm(6, 0).
    again.endBox()->setText("06:00");
    // accept() writes back the same way as the Close button.
    again.accept();
    EXPECT_EQ(task.ExceptTimeEnd, Hm(6, 0));
}

TEST_F(ExceptionsWindowTest, UnreadableTimeKeepsTheWindowOpenUnlessItIsLeftAnotherWay) {
    ExceptionsWindow window(context, task);
    window.timeBox()->setChecked(true);
    window.beginBox()->setText("teatime");
    // With an unreadable begin time, accept shows "Invalid Time", leaves the window unaccepted and
    // writes nothing.
    window.accept();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Invalid Time");
    EXPECT_EQ(task.ExceptTimeBegin, kNoTime);

    // Leaving by reject still ends as Accepted, but the unreadable time is not stored while the
    // time switch stays on.
    window.reject();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(task.ExceptTimeBegin, kNoTime);
    EXPECT_EQ(task.ExceptTime, 1);
}

TEST_F(ExceptionsWindowTest, EditTaskExceptionsSaysWhetherAnythingChanged) {
    // A non-blank action means opening the window stores no default, so an untouched window
    // reports no change.
    task.ShiftType = "Previous day";
    test::ModalDriver untouched(
        [](QWidget& window) { window.findChild<QPushButton*>("close")->click(); });
    EXPECT_FALSE(EditTaskExceptions(nullptr, context, task));
    EXPECT_TRUE(untouched.ran());

    test::ModalDriver changed([](QWidget& window) {
        window.findChild<QCheckBox*>("exceptDay6")->setChecked(true);
        window.findChild<QPushButton*>("close")->click();
    });
    EXPECT_TRUE(EditTaskExceptions(nullptr, context, task));
    // The box named "exceptDay6" is Saturday, so only character 6 of the first seven is set.
    EXPECT_EQ(task.ExceptDays.substr(0, 7), "      Y");
}

TEST_F(ExceptionsWindowTest, HolidaysButtonOpensTheHolidayList) {
    ExceptionsWindow window(context, task);
    bool listOpened = false;
    test::ModalDriver list([&](QWidget& dialog) {
        // The cast confirms that the modal window opened by the button is the holiday list itself.
        listOpened = dynamic_cast<HolidayListWindow*>(&dialog) != nullptr;
        EXPECT_EQ(dialog.windowTitle(), "Holidays");
        dialog.findChild<QPushButton*>("close")->click();
    });
    window.holidaysButton()->click();
    EXPECT_TRUE(listOpened);
}

} // namespace
} // namespace vt
