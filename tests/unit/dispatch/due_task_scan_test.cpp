/*
 * Tests Dispatcher::ScanDueTasks. From the pending tasks it picks the earliest as "Next:" and
 * shows it in the tray tip. It sets the shared nextCheck moment and performs a task once its
 * minute has come. Performing opens the message window, moves the task to its next occurrence,
 * records the last run and adds a disabled history copy under a new ID. After performing,
 * nextCheck is cleared so the next tick scans again. The fixture clock starts today at 10:00, as
 * the one-minute retry to 10:01 shows.
 */
#include "core/date_format.hpp"
#include "core/picture.hpp"
#include "support/dispatch_fixture.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;

class DueTaskScanTest : public test::DispatchFixture {
protected:
    DayNumber today() const { return clock.today(); }
    Dispatcher dispatcher{services()};
};

TEST_F(DueTaskScanTest, WithNothingPendingItSaysSoAndLooksAgainInAMinute) {
    // The task is turned into a history copy by setting Disabled and Completed and writing it back
    // with put.
    add(DailyTask("history", today() - 3, Hm(9, 0))).ID; // a disabled copy is not pending
    auto copy = allTasks().front();
    copy.Disabled = 1;
    copy.Completed = 1;
    Table<ScheduleRecord>(store()).put(copy);

    dispatcher.ScanDueTasks();
    EXPECT_EQ(dispatcher.nextTaskText(), "No tasks pending");
    EXPECT_EQ(dispatcher.trayTip(), "Vantoric 2000");
    EXPECT_EQ(nextCheck.date, today());
    // With nothing pending the scan retries one minute on, at 10:01.
    EXPECT_EQ(nextCheck.time, Hm(10, 1));
    EXPECT_TRUE(windows.shown.empty());
}

TEST_F(DueTaskScanTest, APendingTaskIsShownAsNextAndTimesTheNextCheck) {
    add(DailyTask("Water the plants", today(), Hm(10, 30)));
    add(DailyTask("Later", today(), Hm(11, 0)));

    dispatcher.ScanDueTasks();
    EXPECT_EQ(dispatcher.nextTaskText(), "Next: Water the plants");
    const auto style = settings.dateStyle(locale);
    // The tray tip is the product name, the description, the date in the settings' date style and
    // the time in @t7.
    EXPECT_EQ(dispatcher.trayTip(), "Vantoric 2000 - Water the plants " + FMTDATE(today(), style) +
                                        " " + FormatPicture(Hm(10, 30), "@t7", locale));
    EXPECT_EQ(nextCheck.date, today());
    EXPECT_EQ(nextCheck.time, Hm(10, 30));
    ASSERT_TRUE(dispatcher.currentTask());
    EXPECT_EQ(dispatcher.currentTask()->Description, "Water the plants");
    EXPECT_TRUE(windows.shown.empty()) << "not due yet";
    // Only performing a task creates a history copy.
    EXPECT_EQ(allTasks().size(), 2U) << "no history copy";
}

TEST_F(DueTaskScanTest, TheNextTaskTextIsCutToFortyBytes) {
    // The description is exactly 40 bytes. The whole "Next: " text is cut to 40 bytes, so 6 bytes
    // of prefix leave 34 bytes of the description.
    add(DailyTask("A description of exactly forty bytes....", today(), Hm(11, 0)));
    dispatcher.ScanDueTasks();
    EXPECT_EQ(dispatcher.nextTaskText(), "Next: A description of exactly forty byt");
}

// An undated task, a Hot Key holder and a disabled task are all passed over, and the two dated
// yesterday are not performed either.
TEST_F(DueTaskScanTest, UndatedTasksHotKeyHoldersAndDisabledTasksAreNeverNext) {
    add(DailyTask("undated", kNoDate, kNoTime));
    auto holder = DailyTask("Hot Key 7", today() - 1, Hm(8, 0));
    holder.TaskType = "Hot Key";
    add(holder);
    auto disabled = DailyTask("disabled", today() - 1, Hm(8, 0));
    disabled.Disabled = 1;
    add(disabled);
    add(DailyTask("the real one", today(), Hm(12, 0)));

    dispatcher.ScanDueTasks();
    EXPECT_EQ(dispatcher.nextTaskText(), "Next: the real one");
    EXPECT_TRUE(windows.shown.empty());
}

TEST_F(DueTaskScanTest, ATimePastTheEndOfTheDayIsCarriedIntoTheNextDayAndWrittenBack) {
    // kEndOfDay plus one hour becomes 1:00 tomorrow. The corrected date and time are stored back
    // and also used for nextCheck.
    const auto id = add(DailyTask("late", today(), kEndOfDay + Hm(1, 0))).ID;
    dispatcher.ScanDueTasks();
    const auto stored = byId(id);
    EXPECT_EQ(stored.Date, today() + 1);
    EXPECT_EQ(stored.Time, Hm(1, 0));
    EXPECT_EQ(nextCheck.date, today() + 1);
    EXPECT_EQ(nextCheck.time, Hm(1, 0));
}

TEST_F(DueTaskScanTest, ADueTaskIsPerformedMovedOnAndCopiedToHistory) {
    const auto id = add(DailyTask("Take a break", today(), Hm(10, 0))).ID;
    // 20 seconds into the task's minute, so the task is due.
    clock.setNow(Hm(10, 0, 20));

    dispatcher.ScanDueTasks();
    ASSERT_EQ(windows.shown.size(), 1U);
    EXPECT_EQ(windows.shown[0].message.description, "Take a break");
    EXPECT_EQ(windows.shown[0].message.text, "the message");
    EXPECT_EQ(nextCheck.date, kNoDate) << "the next tick scans again";
    EXPECT_EQ(nextCheck.time, kNoTime);
    EXPECT_GE(windows.refreshes, 1);

    const auto task = byId(id);
    // A daily task moves one day on and keeps its time. The last run records the actual moment,
    // 10:00:20.
    EXPECT_EQ(task.Date, today() + 1);
    EXPECT_EQ(task.Time, Hm(10, 0));
    EXPECT_EQ(task.LastRunDate, today());
    EXPECT_EQ(task.LastRunTime, Hm(10, 0, 20));
    EXPECT_EQ(task.Disabled, 0);
    const auto copies = historyCopies(id);
    ASSERT_EQ(copies.size(), 1U);
    EXPECT_NE(copies[0].ID, id);
    EXPECT_EQ(copies[0].Description, "Take a break");
    EXPECT_EQ(copies[0].Date, today());
    EXPECT_EQ(copies[0].Time, Hm(10, 0));
    EXPECT_EQ(copies[0].LastRunTime, Hm(10, 0, 20));
    EXPECT_EQ(copies[0].Skipped, 0);

    // A second scan does not perform the task again. It now shows the task's occurrence tomorrow.
    dispatcher.ScanDueTasks();
    EXPECT_EQ(windows.shown.size(), 1U) << "performed once";
    EXPECT_EQ(dispatcher.nextTaskText(), "Next: Take a break");
    EXPECT_EQ(nextCheck.date, today() + 1);
}

TEST_F(DueTaskScanTest, TwoTasksDueAtTheSameMinuteRunOnConsecutiveScansInKeyOrder) {
    // "first" is added second but is due earlier in the same minute. Only one task is performed
    // per scan, in date-and-time order, and a third scan finds nothing due.
    add(DailyTask("second", today(), Hm(10, 0, 30)));
    add(DailyTask("first", today(), Hm(10, 0, 10)));
    clock.setNow(Hm(10, 0, 40));

    dispatcher.ScanDueTasks();
    ASSERT_EQ(windows.shown.size(), 1U);
    EXPECT_EQ(windows.shown[0].message.description, "first");
    dispatcher.ScanDueTasks();
    ASSERT_EQ(windows.shown.size(), 2U);
    EXPECT_EQ(windows.shown[1].message.description, "second");
    dispatcher.ScanDueTasks();
    EXPECT_EQ(windows.shown.size(), 2U);
    EXPECT_EQ(historyCopies().size(), 2U);
}

// A task due at 10:05:30 is performed at 10:05:00 but not at 10:04:59, so only the minute of its
// time counts.
TEST_F(DueTaskScanTest, ATaskIsDueFromTheStartOfItsMinute) {
    add(DailyTask("on the minute", today(), Hm(10, 5, 30)));
    clock.setNow(Hm(10, 4, 59));
    dispatcher.ScanDueTasks();
    EXPECT_TRUE(windows.shown.empty());
    clock.setNow(Hm(10, 5, 0));
    dispatcher.ScanDueTasks();
    EXPECT_EQ(windows.shown.size(), 1U);
}

} // namespace
} // namespace vt
