/*
 * Checks Dispatcher::PerformTask against the fixture's store, clock and log and its fake windows,
 * dialogs, processes and sound, with one Dispatcher per test shared by all its performs.
 * Parameterized suites walk the ten-minute lateness edge for SkipIfMissed, the SkipIfDaysPassed
 * edge at which a Warn task asks Missed Task, and the settings that bring the frame forward. The
 * other tests cover confirm, script-active and skip-next-time skips, a failed program start,
 * alarms, Once and NoHistory tasks, copied scripts, the advance warning, commit order and a stale
 * read. Each test checks the outcome against the history copy, the moved occurrence, the log
 * events and the fakes' recorded calls.
 */
#include "dispatch/dispatch_texts.hpp"
#include "support/dispatch_fixture.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;
namespace t = dispatch_texts;

class PerformTaskTest : public test::DispatchFixture {
protected:
    DayNumber today() const { return clock.today(); }

    // Stores `task` and performs it as the scan would.
    PerformOutcome perform(ScheduleRecord task) {
        // add returns the stored record with its ID, and that record is what gets performed. Tests
        // that need the ID afterwards call add and byId themselves.
        return dispatcher.PerformTask(add(std::move(task)));
    }

    // Built from services() once per test, before the test body runs, and shared by every perform
    // in that test.
    Dispatcher dispatcher{services()};
};

// reachedAt is the clock time at which the 10:00 task is performed; skipped is the expected
// result.
struct OverdueCase {
    const char* name;
    TimeOfDay reachedAt;
    bool skipped;
};

class OverdueTest : public PerformTaskTest, public ::testing::WithParamInterface<OverdueCase> {};

TEST_P(OverdueTest, ATaskMoreThanTenMinutesLateIsSkippedWhenItSkipsIfMissed) {
    auto task = DailyTask("Stand-up call", today(), Hm(10, 0));
    task.SkipIfMissed = 1;
    task.TaskType = "Both";
    task.Command = "call.sh";
    processes.startableFiles = {"call.sh"};
    // Lateness is reachedAt minus the 10:00 due time; for example, 10:11 gives eleven minutes.
    clock.setNow(GetParam().reachedAt);
    const auto id = add(task).ID;

    const auto outcome = dispatcher.PerformTask(byId(id));
    const auto copies = historyCopies(id);
    ASSERT_EQ(copies.size(), 1U);
    const auto moved = byId(id);
    // In both branches the daily task moves to tomorrow at its own time, and exactly one history
    // copy is written.
    EXPECT_EQ(moved.Date, today() + 1) << "moved past now";
    EXPECT_EQ(moved.Time, Hm(10, 0));
    if (GetParam().skipped) {
        EXPECT_EQ(outcome, PerformOutcome::Skipped);
        EXPECT_EQ(logged(t::kOverdueSkippedEvent), std::vector<std::string>{"Stand-up call"});
        EXPECT_TRUE(windows.shown.empty());
        EXPECT_TRUE(processes.shellStarts.empty());
        EXPECT_EQ(copies[0].Description, "(Skipped) Stand-up call");
        EXPECT_EQ(copies[0].Skipped, 1);
    } else {
        EXPECT_EQ(outcome, PerformOutcome::Performed);
        EXPECT_TRUE(logged(t::kOverdueSkippedEvent).empty());
        EXPECT_EQ(windows.shown.size(), 1U);
        EXPECT_EQ(processes.shellStarts.size(), 1U);
        EXPECT_EQ(copies[0].Description, "Stand-up call");
        EXPECT_EQ(copies[0].Skipped, 0);
    }
}

// The cases bracket the ten-minute edge: exactly 10:10 and 10:09 still run, while 10:10:01 and
// 10:11 skip. So lateness strictly over ten minutes skips.
INSTANTIATE_TEST_SUITE_P(Lateness, OverdueTest,
                         ::testing::Values(OverdueCase{"ElevenMinutes", Hm(10, 11), true},
                                           OverdueCase{"NineMinutes", Hm(10, 9), false},
                                           OverdueCase{"TenMinutesExactly", Hm(10, 10), false},
                                           OverdueCase{"TenMinutesAndASecond", Hm(10, 10, 1),
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

// skipIfDaysPassed sets Settings::SkipIfDaysPassed, and the task falls due daysAgo days before
// today at dueAt. asked says whether the Missed Task question is expected.
struct MissedCase {
    const char* name;
    std::int32_t skipIfDaysPassed;
    int daysAgo;
    TimeOfDay dueAt;
    bool asked;
};

class MissedTaskTest : public PerformTaskTest, public ::testing::WithParamInterface<MissedCase> {};

TEST_P(MissedTaskTest, AWarnTaskLongOverdueAsksBeforeItRuns) {
    settings.SkipIfDaysPassed = GetParam().skipIfDaysPassed;
    auto task = DailyTask("Backup", today() - GetParam().daysAgo, GetParam().dueAt);
    task.TaskType = "Run Program";
    task.Command = "backup.sh";
    task.Warn = 1;
    processes.startableFiles = {"backup.sh"};
    if (GetParam().asked) {
        // A No is queued only when the question is expected, and it turns the run into a skip.
        dialogs.queueAnswer(Answer::No);
    }

    const auto outcome = perform(task);
    const auto questions = dialogs.questions();
    if (GetParam().asked) {
        ASSERT_EQ(questions.size(), 1U);
        EXPECT_EQ(questions[0].title, "Missed Task");
        EXPECT_EQ(questions[0].text, "Backup was not run.  Run it now?");
        EXPECT_EQ(questions[0].choice, Choice::YesNo);
        EXPECT_EQ(questions[0].defaultAnswer, Answer::No);
        // The question brings the frame forward once.
        EXPECT_EQ(windows.framesBroughtForward, 1);
        EXPECT_EQ(outcome, PerformOutcome::Skipped);
        EXPECT_EQ(logged(t::kMissedSkippedEvent), std::vector<std::string>{"Backup"});
        EXPECT_TRUE(processes.shellStarts.empty());
        ASSERT_EQ(historyCopies().size(), 1U);
        EXPECT_EQ(historyCopies()[0].Description, "(Skipped) Backup");
    } else {
        EXPECT_TRUE(questions.empty());
        EXPECT_EQ(outcome, PerformOutcome::Performed);
        EXPECT_EQ(processes.shellStarts.size(), 1U);
    }
}

// With a limit of 0, a task from yesterday at 9:00 runs, but one from two days ago at 11:00 asks.
// With a limit of 3, a task due three days ago at 10:00 runs, while one due at 9:59, a minute
// earlier, asks.
INSTANTIATE_TEST_SUITE_P(
    DaysPassed, MissedTaskTest,
    ::testing::Values(MissedCase{"YesterdayIsNotMissed", 0, 1, Hm(9, 0), false},
                      MissedCase{"TwoDaysAgoIsMissed", 0, 2, Hm(11, 0), true},
                      MissedCase{"ThreeDaysLimitAtTheSameMinuteIsNot", 3, 3, Hm(10, 0), false},
                      MissedCase{"ThreeDaysLimitAMinuteLaterIs", 3, 3, Hm(9, 59), true}),
    [](const auto& info) { return std::string(info.param.name); });

// UserSkip would also ask Confirm Task, but only one question is asked in all. So a Yes to Missed
// Task stands in for the confirmation.
TEST_F(PerformTaskTest, AMissedTaskAnsweredYesRunsWithoutTheConfirmQuestion) {
    auto task = DailyTask("Backup", today() - 2, Hm(10, 0));
    task.TaskType = "Run Program";
    task.Command = "backup.sh";
    task.Warn = 1;
    task.UserSkip = 1;
    processes.startableFiles = {"backup.sh"};
    dialogs.queueAnswer(Answer::Yes);
    EXPECT_EQ(perform(task), PerformOutcome::Performed);
    EXPECT_EQ(dialogs.questions().size(), 1U);
    EXPECT_EQ(processes.shellStarts.size(), 1U);
}

// Five days late with Warn set, a task left at DailyTask's own task type still asks nothing.
TEST_F(PerformTaskTest, AMessageTaskIsNeverAMissedTask) {
    auto task = DailyTask("Note", today() - 5, Hm(10, 0));
    task.Warn = 1;
    EXPECT_EQ(perform(task), PerformOutcome::Performed);
    EXPECT_TRUE(dialogs.questions().empty());
}

// The skip still writes a history copy, described with the "(Skipped) " prefix.
TEST_F(PerformTaskTest, ConfirmTaskAnsweredNoSkipsAndLogs) {
    auto task = DailyTask("Defragment", today(), Hm(10, 0));
    task.UserSkip = 1;
    dialogs.queueAnswer(Answer::No);
    EXPECT_EQ(perform(task), PerformOutcome::Skipped);
    ASSERT_EQ(dialogs.questions().size(), 1U);
    EXPECT_EQ(dialogs.questions()[0].title, "Confirm Task");
    EXPECT_EQ(dialogs.questions()[0].text, "Defragment is due to run.  Run it now?");
    EXPECT_EQ(logged(t::kTaskSkippedEvent), std::vector<std::string>{"Defragment"});
    EXPECT_TRUE(windows.shown.empty());
    ASSERT_EQ(historyCopies().size(), 1U);
    EXPECT_EQ(historyCopies()[0].Description, "(Skipped) Defragment");
    EXPECT_EQ(historyCopies()[0].LastRunDate, today()) << "stamped although skipped";
}

TEST_F(PerformTaskTest, ATaskThatSkipsWhileAScriptRunsIsSkippedThen) {
    auto task = DailyTask("Typing", today(), Hm(10, 0));
    task.SkipIfScriptActive = 1;
    // A single default entry in the run queue is enough for a script to count as active.
    runQueue.append(RunQueueEntry{});
    EXPECT_EQ(perform(task), PerformOutcome::Skipped);
    EXPECT_EQ(logged(t::kSkippedDuringScriptEvent), std::vector<std::string>{"Typing"});
    EXPECT_TRUE(windows.shown.empty());
}

// Consumed differs from Skipped: the alarm, the window and the UserSkip question are all passed
// over, and no history copy is written. The flag is cleared and the date moves on.
TEST_F(PerformTaskTest, SkipNextTimeConsumesTheOccurrenceSilently) {
    auto task = DailyTask("Quiet", today(), Hm(10, 0));
    task.SkipNextTime = 1;
    task.Alarm = 1;
    task.AlarmFile = "ring.wav";
    task.UserSkip = 1;
    const auto id = add(task).ID;

    EXPECT_EQ(dispatcher.PerformTask(byId(id)), PerformOutcome::Consumed);
    EXPECT_TRUE(sound.plays.empty());
    EXPECT_TRUE(windows.shown.empty());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(historyCopies(id).empty());
    const auto moved = byId(id);
    EXPECT_EQ(moved.SkipNextTime, 0);
    EXPECT_EQ(moved.Date, today() + 1);
    EXPECT_EQ(moved.LastRunDate, kNoDate) << "nothing stamped";
}

// kFileNotFound comes back as error 2, and only the history copy is marked. "(Error 2!) " is 11
// characters followed by 29 of the description, 40 in all. The stored task keeps its full
// description and moves to tomorrow.
TEST_F(PerformTaskTest, AProgramThatCannotStartMarksTheHistoryCopyOnly) {
    auto task = DailyTask("Nightly report from the accounts system", today(), Hm(10, 0));
    task.TaskType = "Run Program";
    task.Command = "no-such-program --all";
    const auto id = add(task).ID;
    settings.LogEvents = true; // the failure is logged, not shown in a box
    processes.processStartError = start_errors::kFileNotFound;

    EXPECT_EQ(dispatcher.PerformTask(byId(id)), PerformOutcome::Performed);
    const auto copies = historyCopies(id);
    ASSERT_EQ(copies.size(), 1U);
    EXPECT_EQ(copies[0].Description, "(Error 2!) Nightly report from the accou");
    const auto moved = byId(id);
    EXPECT_EQ(moved.Description, "Nightly report from the accounts system");
    EXPECT_EQ(moved.Date, today() + 1);
}

// Three performs: an alarm file plays with a "file:" prefix, and "beep " with a trailing blank is
// still the bell. An AlarmFile without Alarm set plays nothing, so exactly two plays are recorded.
TEST_F(PerformTaskTest, AnAlarmPlaysItsFileAndBeepSoundsTheBell) {
    auto task = DailyTask("Tea", today(), Hm(10, 0));
    task.Alarm = 1;
    task.AlarmFile = "/sounds/kettle.wav";
    perform(task);
    auto beep = DailyTask("Bell", today(), Hm(10, 0));
    beep.Alarm = 1;
    beep.AlarmFile = "beep ";
    perform(beep);
    auto silent = DailyTask("Silent", today(), Hm(10, 0));
    silent.AlarmFile = "/sounds/kettle.wav";
    perform(silent);
    EXPECT_EQ(sound.plays, (std::vector<std::string>{"file:/sounds/kettle.wav", "beep"}));
}

// With Command N/A nothing is started, yet the script is still queued. The task record itself is
// kept as the history, Completed and Disabled at its original date and time.
TEST_F(PerformTaskTest, AOnceTaskBecomesItsOwnHistoryAndItsScriptStillPlays) {
    auto task = DailyTask("Once only", today(), Hm(10, 0));
    task.ScheduleType = "Once";
    task.TaskType = "Run Program";
    task.Command = "N/A";
    const auto id = add(task).ID;
    addScriptItem(id, 1, "hello");

    EXPECT_EQ(dispatcher.PerformTask(byId(id)), PerformOutcome::Performed);
    EXPECT_EQ(allTasks().size(), 1U) << "no separate copy";
    const auto done = byId(id);
    EXPECT_EQ(done.Completed, 1);
    EXPECT_EQ(done.Disabled, 1);
    EXPECT_EQ(done.Date, today());
    EXPECT_EQ(done.Time, Hm(10, 0));
    EXPECT_EQ(runQueue.size(), 2U) << "the item and **End** were queued before the clean-up";
    EXPECT_EQ(scriptItemsOf(id), 0) << "SaveScripts is off";
}

// NoHistory wins over SaveScripts: the task and its script items are deleted, although the two
// queue entries were still made.
TEST_F(PerformTaskTest, AOnceTaskWithoutHistoryIsDeletedWithItsScriptAfterItPlays) {
    auto task = DailyTask("Throwaway", today(), Hm(10, 0));
    task.ScheduleType = "Once";
    task.TaskType = "Run Program";
    task.Command = "N/A";
    task.NoHistory = 1;
    settings.SaveScripts = true;
    const auto id = add(task).ID;
    addScriptItem(id, 1, "bye");

    dispatcher.PerformTask(byId(id));
    EXPECT_TRUE(allTasks().empty());
    EXPECT_EQ(scriptItemsOf(id), 0);
    EXPECT_EQ(runQueue.size(), 2U);
}

// The two items are copied under the history copy's own ID, and the live task keeps its own two.
TEST_F(PerformTaskTest, WithSaveScriptsTheHistoryCopyKeepsACopyOfTheScript) {
    settings.SaveScripts = true;
    const auto id = add(DailyTask("Scripted", today(), Hm(10, 0))).ID;
    addScriptItem(id, 1, "a");
    addScriptItem(id, 2, "b");
    dispatcher.PerformTask(byId(id));
    const auto copies = historyCopies(id);
    ASSERT_EQ(copies.size(), 1U);
    EXPECT_EQ(scriptItemsOf(copies[0].ID), 2);
    EXPECT_EQ(scriptItemsOf(id), 2);
}

// The warning sat 10 hours 30 minutes before the 10:00 due time, at 23:30 the day before. After
// the move, the same lead gives today at 23:30 for tomorrow's 10:00, with AdvanceWarned cleared.
TEST_F(PerformTaskTest, TheAdvanceWarningKeepsItsLeadAndIsArmedAgain) {
    auto task = DailyTask("Meeting", today(), Hm(10, 0));
    task.AdvanceWarnDate = today() - 1;
    task.AdvanceWarnTime = Hm(23, 30);
    task.AdvanceWarned = 1;
    const auto id = add(task).ID;
    dispatcher.PerformTask(byId(id));
    const auto moved = byId(id);
    EXPECT_EQ(moved.Date, today() + 1);
    EXPECT_EQ(moved.AdvanceWarnDate, today());
    EXPECT_EQ(moved.AdvanceWarnTime, Hm(23, 30));
    EXPECT_EQ(moved.AdvanceWarned, 0);
    const auto copies = historyCopies(id);
    ASSERT_EQ(copies.size(), 1U);
    EXPECT_EQ(copies[0].AdvanceWarnDate, today() - 1);
    EXPECT_EQ(copies[0].AdvanceWarned, 1) << "a history copy is never warned about";
}

TEST_F(PerformTaskTest, TheOccurrenceIsCommittedBeforeTheMessageIsShown) {
    const auto id = add(DailyTask("Crash-safe", today(), Hm(10, 0))).ID;
    // Another connection sees only what is committed.
    auto other = RecordStore::open(m_folder / "VT97.TPS", programSchema());
    bool checked = false;
    windows.onShow = [&](const TaskMessage&) {
        ScheduleRecord probe;
        probe.ID = id;
        const auto seen = Table<ScheduleRecord>(*other).getByKey("KEYID", probe);
        // ASSERT_TRUE inside a lambda returns from the lambda alone, so the checked flag is what
        // proves the hook ran to its end.
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->Date, today() + 1);
        EXPECT_EQ(Table<ScheduleRecord>(*other).count(), 2) << "the history copy is there";
        checked = true;
    };
    dispatcher.PerformTask(byId(id));
    EXPECT_TRUE(checked);
}

TEST_F(PerformTaskTest, ATaskChangedSinceTheScanReadItIsLeftForTheNextScan) {
    const auto read = add(DailyTask("Shared", today(), Hm(10, 0)));
    auto elsewhere = read;
    elsewhere.Date = today() + 1; // performed meanwhile by another user of the folder
    Table<ScheduleRecord>(store()).put(elsewhere);

    // The stored record no longer matches what the scan read, so PerformTask returns Abandoned.
    // Nothing is shown, no history copy is written, and the other user's date stands.
    EXPECT_EQ(dispatcher.PerformTask(read), PerformOutcome::Abandoned);
    EXPECT_TRUE(windows.shown.empty());
    EXPECT_EQ(allTasks().size(), 1U);
    EXPECT_EQ(byId(read.ID).Date, today() + 1);
}

// type is the TaskType, and the three flags set the matching settings. broughtForward says whether
// the frame is expected to come forward once.
struct ForwardCase {
    const char* name;
    const char* type;
    bool useVTMsg;
    bool useModal;
    bool maximizeOnRun;
    bool broughtForward;
};

class BringForwardTest : public PerformTaskTest,
                         public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(BringForwardTest, TheFrameComesForwardForBuiltInMessagesOrWhenAsked) {
    const auto& c = GetParam();
    settings.UseVTMsg = c.useVTMsg;
    settings.UseModalMessage = c.useModal;
    settings.MaximizeOnRun = c.maximizeOnRun;
    auto task = DailyTask("Forward", today(), Hm(10, 0));
    task.TaskType = c.type;
    task.Command = "N/A";
    perform(task);
    EXPECT_EQ(windows.framesBroughtForward, c.broughtForward ? 1 : 0);
}

// Display Message in a window comes forward, but not through VTMsg, and neither a modal Both nor a
// plain Run Program does. MaximizeOnRun brings the frame forward even with VTMsg and modal set.
INSTANTIATE_TEST_SUITE_P(
    Settings, BringForwardTest,
    ::testing::Values(ForwardCase{"MessageInAWindow", "Display Message", false, false, false, true},
                      ForwardCase{"MessageThroughVTMsg", "Display Message", true, false, false,
                                  false},
                      ForwardCase{"ModalMessage", "Both", false, true, false, false},
                      ForwardCase{"ProgramOnly", "Run Program", false, false, false, false},
                      ForwardCase{"MaximizeOnRun", "Run Program", true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vt
