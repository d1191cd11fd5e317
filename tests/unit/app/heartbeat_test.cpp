/*
 * Tests for Heartbeat, which drives the scheduler one tick at a time. Each Tick calls the work
 * object's steps in a fixed order and decides whether a scan is due from the runtime's next check,
 * a folder watch, a tasks-changed signal or, without a watch, a tick counter. It then fills a
 * status with title, zones, tray tip, icons and the stop-scripts state. The fixture ticks one
 * second apart on a fake clock that starts at noon, and RecordingHeartbeatWork logs every work
 * call so tests can count them.
 */
#include "app/heartbeat.hpp"
#include "app/runtime.hpp"
#include "core/picture.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_folder_watch.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/memory_config_store.hpp"
#include "support/recording_heartbeat_work.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

using Calls = std::vector<std::string>;

class HeartbeatTest : public ::testing::Test {
protected:
    HeartbeatTest() {
        // A scan that finds nothing pending puts the next check a minute ahead.
        work.onScan = [this] {
            // FIXDATE pairs today's date with a time one minute on. Tests that need nextCheck left
            // alone clear onScan.
            runtime.nextCheck = FIXDATE(clock.today(), clock.now() + kOneMinute);
        };
    }

    // Ticks `count` times, a second apart; returns the results.
    std::vector<TickResult> tick(Heartbeat& heartbeat, int count = 1) {
        // The clock advances after each tick, so the n-th tick of a call sees the start time plus
        // n-1 seconds.
        std::vector<TickResult> results;
        for (int i = 0; i < count; ++i) {
            results.push_back(heartbeat.Tick());
            clock.advance(kOneSecond);
        }
        return results;
    }

    test::TempFolder folder;
    test::FakeClock clock{MakeDate(10, 31, 1999), 12 * kOneHour + 1};
    test::FakeDialogs dialogs;
    test::MemoryClipboard clipboard;
    test::FakeProcesses processes;
    test::FakeUserAccount account;
    // Runtime holds the fakes declared above it, so it must come after them in the member list.
    Runtime runtime{PlatformServices{clock, dialogs, clipboard, account, processes, {}},
                    CommandLine{}, folder.path()};
    // take(name) returns the count of that call and removes those entries, as the running totals
    // in the scan tests show.
    test::RecordingHeartbeatWork work;
    test::FakeFolderWatch watch;
};

TEST_F(HeartbeatTest, OneTickCallsTheWorkInItsOrder) {
    runtime.editableSettings().MonitorClipboard = true;
    // One queued item makes the tick reach the script step, and MonitorClipboard brings in the
    // clipboard call.
    work.runQueue.push_back({"Type Keys", "abc", 12 * kOneHour + 1});
    Heartbeat heartbeat(runtime, work, &watch);
    tick(heartbeat);
    EXPECT_EQ(work.calls, (Calls{"clipboard", "scan", "warnings", "reap", "cleanup", "step"}));
}

TEST_F(HeartbeatTest, WithoutAFolderWatchAScanRunsEveryThirdTickEvenWithNothingDue) {
    // Without a watch, scans also come from a counter. Tick 1 scans because no next check is known
    // yet, and ticks 3, 6 and 9 scan even though the next check is a minute away.
    Heartbeat heartbeat(runtime, work, nullptr);
    tick(heartbeat);
    EXPECT_EQ(work.take("scan"), 1) << "the first tick scans: no next check is known";
    tick(heartbeat, 8); // ticks 2..9
    EXPECT_EQ(work.take("scan"), 3) << "ticks 3, 6 and 9";
}

TEST_F(HeartbeatTest, WithAFolderWatchNothingDueMeansNoScan) {
    // With a watch, the first scan moves nextCheck a minute ahead, and 30 more one-second ticks
    // stay inside that minute, so nothing triggers a scan. Each wait handed to the watch is capped
    // by kFolderWatchMaxWait.
    Heartbeat heartbeat(runtime, work, &watch);
    tick(heartbeat);
    EXPECT_EQ(work.take("scan"), 1);
    tick(heartbeat, 30);
    EXPECT_EQ(work.take("scan"), 0);
    EXPECT_LE(watch.longestWait, kFolderWatchMaxWait);
}

TEST_F(HeartbeatTest, ATasksChangedEventIsPickedUpOnTheNextTick) {
    Heartbeat heartbeat(runtime, work, &watch);
    tick(heartbeat, 2);
    work.calls.clear();
    // TasksChanged only flags a scan for the next tick. That scan moves nextCheck on again through
    // onScan, so the tick after it has nothing due.
    heartbeat.TasksChanged();
    tick(heartbeat);
    EXPECT_EQ(work.take("scan"), 1);
    tick(heartbeat);
    EXPECT_EQ(work.take("scan"), 0) << "the scan set the next check again";
}

TEST_F(HeartbeatTest, AChangeInTheDataFolderScansOnceAndReArmsTheWatch) {
    Heartbeat heartbeat(runtime, work, &watch);
    tick(heartbeat, 2);
    work.calls.clear();
    // One reported change gives exactly one scan across three ticks and one re-arm of the watch.
    watch.changed = true;
    tick(heartbeat, 3);
    EXPECT_EQ(work.take("scan"), 1);
    EXPECT_EQ(watch.rearms, 1);
}

TEST_F(HeartbeatTest, TheScanRunsWhenTheNextCheckMinuteHasCome) {
    Heartbeat heartbeat(runtime, work, &watch);
    // Clearing onScan keeps nextCheck fixed, so only the comparison with the clock decides.
    work.onScan = {};
    clock.setNow(12 * kOneHour + 58 * kOneSecond + 1);
    runtime.nextCheck = {clock.today(), 12 * kOneHour + kOneMinute + 30 * kOneSecond + 1};
    tick(heartbeat); // 12:00:58
    EXPECT_EQ(work.take("scan"), 0);
    tick(heartbeat); // 12:00:59
    EXPECT_EQ(work.take("scan"), 0);
    tick(heartbeat); // 12:01:00, the next check's minute, though 30 seconds before it
    EXPECT_EQ(work.take("scan"), 1);
}

TEST_F(HeartbeatTest, TheHistoryCleanUpRunsOnTheFirstTickOfEachCycle) {
    Heartbeat heartbeat(runtime, work, &watch);
    // cleanUpRemoves makes each cleanup report removals, which is what sets refreshTaskLists on
    // that tick.
    work.cleanUpRemoves = true;
    // 2 * kTicksPerCycle + 1 ticks is two full cycles plus one. The expected ticks 1, 31 and 61
    // match a 30-tick cycle, and after tick 61 the counter has wrapped back to 1.
    const auto results = tick(heartbeat, 2 * kTicksPerCycle + 1);
    std::vector<int> cleanUps;
    std::vector<int> trayPolicy;
    for (int i = 0; i < static_cast<int>(results.size()); ++i) {
        if (results[static_cast<std::size_t>(i)].refreshTaskLists) {
            cleanUps.push_back(i + 1);
        }
        if (results[static_cast<std::size_t>(i)].applyTrayPolicy) {
            trayPolicy.push_back(i + 1);
        }
    }
    EXPECT_EQ(work.take("cleanup"), 3);
    EXPECT_EQ(cleanUps, (std::vector<int>{1, 31, 61}));
    EXPECT_EQ(trayPolicy, (std::vector<int>{1, 31, 61}));
    EXPECT_EQ(heartbeat.tickCounter(), 1);
}

TEST_F(HeartbeatTest, ACleanUpThatRemovedNothingRefreshesNoList) {
    Heartbeat heartbeat(runtime, work, &watch);
    // With cleanUpRemoves left false, the cleanup still runs on the first tick but asks for no
    // refresh.
    EXPECT_FALSE(heartbeat.Tick().refreshTaskLists);
    EXPECT_EQ(work.take("cleanup"), 1);
}

TEST_F(HeartbeatTest, AnInactiveSchedulerRunsNothingAndSaysSo) {
    runtime.editableSettings().StartUpActive = false;
    runtime.editableSettings().MonitorClipboard = true;
    work.runQueue.push_back({"Type Keys", "", 12 * kOneHour + 1});
    Heartbeat heartbeat(runtime, work, &watch);
    // Every trigger is set up: a queued item, a next check long past, a folder change and more
    // than a full cycle of ticks. Even so, an inactive run calls none of scan, reap, cleanup or
    // step and leaves nextCheck as it was.
    runtime.nextCheck = {clock.today(), 7};
    watch.changed = true;
    tick(heartbeat, 31);
    EXPECT_EQ(work.take("scan") + work.take("reap") + work.take("cleanup") + work.take("step"), 0);
    EXPECT_EQ(heartbeat.status().title, "Vantoric 2000 (Inactive)");
    EXPECT_EQ(heartbeat.status().workIcon, "~blank");
    EXPECT_EQ(watch.rearms, 1) << "a change is only re-armed";
    EXPECT_EQ(runtime.nextCheck.time, 7);
    EXPECT_EQ(heartbeat.status().trayIcon, "tray_ico");
    EXPECT_FALSE(heartbeat.scriptActive());
}

TEST_F(HeartbeatTest, InactiveWithNothingQueuedShowsInactive) {
    runtime.editableSettings().StartUpActive = false;
    // Without a watch, an active run would scan on tick 3. Inactive, zone 2 reads Inactive and no
    // scan happens.
    Heartbeat heartbeat(runtime, work, nullptr);
    tick(heartbeat, 3);
    EXPECT_EQ(heartbeat.status().zone2, "Inactive");
    EXPECT_EQ(work.take("scan"), 0);
}

TEST_F(HeartbeatTest, TheClipboardIsCheckedOnlyWhenMonitoredByTheInternalManager) {
    struct Case {
        bool monitor;
        bool external;
        int checks;
    };
    // The clipboard is checked once per tick only when monitoring is on and CM_UseEx is off.
    for (const auto& c : {Case{false, false, 0}, Case{true, false, 2}, Case{true, true, 0}}) {
        runtime.editableSettings().MonitorClipboard = c.monitor;
        runtime.editableSettings().CM_UseEx = c.external;
        Heartbeat heartbeat(runtime, work, &watch);
        tick(heartbeat, 2);
        EXPECT_EQ(work.take("clipboard"), c.checks) << c.monitor << c.external;
    }
}

TEST_F(HeartbeatTest, TheTitleSaysUnlockedWhileTheSystemIsUnlockedForTheSession) {
    test::MemoryConfigStore store;
    // SystemLock needs the settings, a config access and the dialogs. The config here is backed by
    // an in-memory store.
    ConfigAccess config(store, folder / "di98.INI");
    runtime.editableSettings().SysLock = true;
    runtime.editableSettings().SysPwd = "secret";
    runtime.systemLock = std::make_unique<SystemLock>(runtime.editableSettings(), config, dialogs);
    Heartbeat heartbeat(runtime, work, &watch);
    tick(heartbeat);
    EXPECT_EQ(heartbeat.status().title, "Vantoric 2000");

    // The password was set in lower case and is typed in upper case, yet access is granted, so
    // this check ignores case.
    dialogs.queuePassword(PasswordEntry{"SECRET", true});
    ASSERT_EQ(runtime.systemLock->PasswordValidation(), Access::Granted);
    tick(heartbeat);
    EXPECT_EQ(heartbeat.status().title, "Vantoric 2000 (Unlocked)");

    runtime.systemLock->relock(); // the frame was minimised
    tick(heartbeat);
    EXPECT_EQ(heartbeat.status().title, "Vantoric 2000");
    runtime.systemLock.reset();
}

TEST_F(HeartbeatTest, ARunningScriptStepsOncePerTickAndAnimatesTheIcons) {
    // Three queued steps, one taken per tick, keep stop-scripts enabled for three ticks. The tray
    // switches to its idle icon on the fourth tick, while the work icon keeps its phase count
    // throughout and carries the s suffix only while a script runs.
    work.runQueue = {{"Type Keys", "hello", 12 * kOneHour + 5 * kOneSecond + 1},
                     {"Wait", "", 12 * kOneHour + 6 * kOneSecond + 1},
                     {"**End**", "", 12 * kOneHour + 7 * kOneSecond + 1}};
    Heartbeat heartbeat(runtime, work, &watch);
    std::vector<std::string> trayIcons;
    std::vector<std::string> workIcons;
    std::vector<bool> stopEnabled;
    for (int i = 0; i < 5; ++i) {
        tick(heartbeat);
        trayIcons.push_back(heartbeat.status().trayIcon);
        workIcons.push_back(heartbeat.status().workIcon);
        stopEnabled.push_back(heartbeat.status().stopScriptsEnabled);
    }
    EXPECT_EQ(work.take("step"), 3);
    EXPECT_EQ(trayIcons, (std::vector<std::string>{"traybus2_ico", "traybusy_ico", "traybus2_ico",
                                                   "tray_ico", "tray_ico"}));
    EXPECT_EQ(workIcons,
              (std::vector<std::string>{"~wrkas", "~wrkbs", "~wrkcs", "~wrkd", "~wrke"}));
    EXPECT_EQ(stopEnabled, (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(HeartbeatTest, TheStatusShowsTheScriptStepBeforeItRuns) {
    const TimeOfDay due = 12 * kOneHour + 5 * kOneSecond + 1;
    // Zone 2 shows the action cut to its first 27 characters, then the parameter and the due time.
    work.runQueue = {{"Type Keys and a very long action name", "hello", due}, {"Wait", "", due}};
    std::string shownBeforeStep;
    Heartbeat heartbeat(runtime, work, &watch);
    // The callback runs inside the step, so it captures zone 2 as it stood just before the step
    // ran.
    work.onScriptStep = [&] { shownBeforeStep = heartbeat.status().zone2; };
    tick(heartbeat);
    const auto time = FormatPicture(due, "@t7");
    EXPECT_EQ(shownBeforeStep, "Type Keys and a very long a hello " + time);
    EXPECT_EQ(heartbeat.status().zone2, "Wait " + time) << "updated again after the step";
}

TEST_F(HeartbeatTest, ATemporaryScriptRunIsActiveUntilTheQueueIsDoneThenCleared) {
    // scriptActive and stop-scripts follow this flag even with an empty queue, and clearing it
    // disables stop-scripts on the next tick.
    runtime.tempScriptingActive = true;
    Heartbeat heartbeat(runtime, work, &watch);
    tick(heartbeat);
    EXPECT_TRUE(heartbeat.scriptActive());
    EXPECT_TRUE(heartbeat.status().stopScriptsEnabled);
    EXPECT_EQ(work.take("step"), 1);
    // Still requested: stays active until something ends the request.
    tick(heartbeat);
    EXPECT_TRUE(heartbeat.scriptActive());
    runtime.tempScriptingActive = false;
    tick(heartbeat);
    EXPECT_FALSE(heartbeat.status().stopScriptsEnabled);
}

TEST_F(HeartbeatTest, ATickArrivingDuringATickIsIgnored) {
    // The queued item makes the outer tick reach the script step, where the callback calls Tick
    // again.
    work.runQueue = {{"Ask", "", 1}};
    Heartbeat heartbeat(runtime, work, &watch);
    TickResult nested;
    // nested starts with ran true, so the check below proves the inner call returned false rather
    // than a default.
    nested.ran = true;
    // A modal question inside the script step runs the event loop, which delivers the timer.
    work.onScriptStep = [&] { nested = heartbeat.Tick(); };
    EXPECT_TRUE(heartbeat.Tick().ran);
    EXPECT_FALSE(nested.ran);
    // The inner call did not advance the tick counter either.
    EXPECT_EQ(heartbeat.tickCounter(), 1);
    work.onScriptStep = {};
    EXPECT_TRUE(heartbeat.Tick().ran) << "the next tick runs again";
}

TEST_F(HeartbeatTest, TheWorkIconCyclesThroughSevenPhases) {
    Heartbeat heartbeat(runtime, work, &watch);
    std::string icons;
    for (int i = 0; i < 9; ++i) {
        tick(heartbeat);
        icons += heartbeat.status().workIcon + " ";
    }
    // Phases a to g, then a again: the icon index wraps every seven ticks.
    EXPECT_EQ(icons, "~wrka ~wrkb ~wrkc ~wrkd ~wrke ~wrkf ~wrkg ~wrka ~wrkb ");
}

TEST_F(HeartbeatTest, ZonesThreeAndFourShowTheWeekdayDateAndTime) {
    // Zone 3 spells the weekday in full, then the month in upper case with the day and year. Zone
    // 4 uses the same time picture as FormatPicture with @t7. A second date checks the weekday on
    // another day.
    clock.set(MakeDate(11, 3, 1999), 9 * kOneHour + 5 * kOneMinute + 7 * kOneSecond + 1);
    Heartbeat heartbeat(runtime, work, &watch);
    heartbeat.Tick();
    EXPECT_EQ(heartbeat.status().zone3, "Wednesday, NOV 03,1999");
    EXPECT_EQ(heartbeat.status().zone4, FormatPicture(clock.now(), "@t7"));
    clock.set(MakeDate(10, 31, 1999), 1);
    heartbeat.Tick();
    EXPECT_EQ(heartbeat.status().zone3.substr(0, 8), "Sunday, ");
}

TEST_F(HeartbeatTest, TheNextTaskGoesToZoneTwoAndTheTrayTip) {
    // The next-task text goes to zone 2 unchanged and to the tray tip after the title and a dash.
    work.nextTask = "Next: Call Bob";
    Heartbeat heartbeat(runtime, work, &watch);
    heartbeat.Tick();
    EXPECT_EQ(heartbeat.status().zone2, "Next: Call Bob");
    EXPECT_EQ(heartbeat.status().trayTip, "Vantoric 2000 - Next: Call Bob");
}

TEST_F(HeartbeatTest, InactiveWithTheServiceEditionShowsTheServicesNextTask) {
    runtime.editableSettings().StartUpActive = false;
    // Installed and inactive, the heartbeat shows a fixed service label and calls the service
    // step. It then reads the service's next task from VTNT.INI in the data folder and refreshes
    // the task lists only when that text changes.
    Heartbeat heartbeat(runtime, work, &watch, ServiceEdition::Installed);
    EXPECT_FALSE(heartbeat.Tick().refreshTaskLists);
    EXPECT_EQ(heartbeat.status().zone2, "NT Service Edition");
    EXPECT_EQ(work.take("service"), 1);

    std::ofstream(folder / "VTNT.INI") << "[Main]\nNext Task=Next: Backup\n";
    EXPECT_TRUE(heartbeat.Tick().refreshTaskLists);
    EXPECT_EQ(heartbeat.status().zone2, "Next: Backup");
    EXPECT_EQ(heartbeat.status().trayTip, "Vantoric 2000 - Next: Backup");
    EXPECT_FALSE(heartbeat.Tick().refreshTaskLists) << "unchanged";
}

TEST_F(HeartbeatTest, StopScriptsEmptiesTheRunQueue) {
    // After one of three waits has been stepped, StopScripts clears the rest, so the following
    // tick steps nothing and stop-scripts turns off.
    work.runQueue = {{"Wait", "", 1}, {"Wait", "", 1}, {"Wait", "", 1}};
    Heartbeat heartbeat(runtime, work, &watch);
    tick(heartbeat);
    heartbeat.StopScripts();
    tick(heartbeat);
    EXPECT_EQ(work.take("step"), 1);
    EXPECT_FALSE(heartbeat.status().stopScriptsEnabled);
}

} // namespace
} // namespace vt
