/*
 * Tests two Dispatcher actions on a stored task. RunTaskNow plays the alarm, shows the message and
 * starts the program of a "Both" task, yet leaves the stored record and the task count as they
 * were. SnoozeTask stores a separate "Once" copy due after the span, with warnings and flags
 * cleared and the script items copied.
 */
#include "support/dispatch_fixture.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;

class RunNowAndSnoozeTest : public test::DispatchFixture {
protected:
    // Built from the fixture's services, so the test bodies see its effects in the same fakes.
    Dispatcher dispatcher{services()};
};

TEST_F(RunNowAndSnoozeTest, RunNowPlaysShowsAndStartsButChangesNothing) {
    auto task = DailyTask("Both now", clock.today() + 3, Hm(8, 0));
    task.TaskType = "Both";
    task.Command = "tool.sh";
    task.Alarm = 1;
    // The alarm file "BEEP" is played as "beep", not in the "file:" form a sound path gets.
    task.AlarmFile = "BEEP";
    processes.startableFiles = {"tool.sh"};
    const auto stored = add(task);

    dispatcher.RunTaskNow(stored);
    EXPECT_EQ(sound.plays, std::vector<std::string>{"beep"});
    EXPECT_EQ(windows.shown.size(), 1U);
    ASSERT_EQ(processes.shellStarts.size(), 1U);
    EXPECT_EQ(processes.shellStarts[0].start.file, "tool.sh");
    // Still one task and the same date: running now neither adds a copy nor advances the schedule.
    EXPECT_EQ(allTasks().size(), 1U);
    const auto after = byId(stored.ID);
    EXPECT_EQ(after.Date, clock.today() + 3);
    EXPECT_EQ(after.LastRunDate, kNoDate);
}

TEST_F(RunNowAndSnoozeTest, SnoozeAddsAOnceCopyDueAfterTheSpanWithItsScript) {
    auto task = DailyTask("Stretch", clock.today() - 1, Hm(9, 0));
    task.AdvanceWarnDate = clock.today();
    task.AdvanceWarnTime = Hm(8, 0);
    task.SkipNextTime = 1;
    task.Disabled = 1;
    const auto stored = add(task);
    addScriptItem(stored.ID, 1, "a");
    addScriptItem(stored.ID, 2, "b");
    // At 23:30 a one-hour snooze crosses midnight: the copy is due on the next day at 0:30 and one
    // second.
    clock.setNow(Hm(23, 30));

    const auto copy = dispatcher.SnoozeTask(stored, SnoozeSpan::OneHour);
    const auto saved = byId(copy.ID);
    // The copy is a new record with its own ID, so the original task is left in place.
    EXPECT_NE(saved.ID, stored.ID);
    EXPECT_EQ(saved.ScheduleType, "Once");
    EXPECT_EQ(saved.Date, clock.today() + 1);
    EXPECT_EQ(saved.Time, Hm(0, 30, 1));
    EXPECT_EQ(saved.AdvanceWarnDate, kNoDate);
    EXPECT_EQ(saved.AdvanceWarnTime, kNoTime);
    EXPECT_EQ(saved.Disabled, 0);
    EXPECT_EQ(saved.Completed, 0);
    EXPECT_EQ(saved.SkipNextTime, 0);
    EXPECT_EQ(saved.Description, "Stretch");
    // Both script items belong to the new ID.
    EXPECT_EQ(scriptItemsOf(saved.ID), 2);
    // A cleared next check makes the next heartbeat scan, so the new copy is found.
    EXPECT_EQ(nextCheck.date, kNoDate) << "the next tick scans";
}

} // namespace
} // namespace vt
