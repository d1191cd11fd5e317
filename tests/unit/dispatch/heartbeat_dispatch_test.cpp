// The dispatcher joined to the heartbeat as the program joins them: ticks scan at the task's
// minute, perform it with its values expanded, show it as "Next:" with its date and time in the
// tray tip, log exit codes and run the daily clean-up.

#include "app/heartbeat.hpp"
#include "app/program_dispatch.hpp"
#include "app/program_heartbeat_work.hpp"
#include "core/picture.hpp"
#include "dispatch/dispatcher.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_folder_watch.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/recording_dispatch_windows.hpp"
#include "support/recording_sound.hpp"
#include "support/schedule_fixtures.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;

// Builds a real Runtime on a temporary folder with fake platform services. It then wires
// Dispatcher, ProgramHeartbeatWork and Heartbeat onto it. Members are built in declaration order,
// so each of these three comes after the members it is given.
class HeartbeatDispatchTest : public ::testing::Test {
protected:
    HeartbeatDispatchTest() {
        // A new store file is created with the program schema and then opened with the same
        // schema.
        RecordStore::createFile(folder / "VT97.TPS", programSchema());
        runtime.store = RecordStore::open(folder / "VT97.TPS", programSchema());
        runtime.editableSettings().UseVTMsg = false;
        runtime.frameTitle = "Vantoric 2000 2.35";
    }

    ScheduleRecord add(ScheduleRecord task) {
        Table<ScheduleRecord>(*runtime.store).add(task);
        return task;
    }

    // Each step is one heartbeat tick followed by one second of clock time, so tick(n) covers n
    // seconds.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            heartbeat.Tick();
            clock.advance(kOneSecond);
        }
    }

    test::TempFolder folder;
    // The clock starts ten seconds before the 10:00 task.
    test::FakeClock clock{MakeDate(10, 31, 1999), Hm(9, 59, 50)};
    test::FakeDialogs dialogs;
    test::MemoryClipboard clipboard;
    test::FakeProcesses processes;
    test::FakeUserAccount account;
    Runtime runtime{PlatformServices{clock, dialogs, clipboard, account, processes, {}},
                    CommandLine{}, folder.path()};
    test::RecordingDispatchWindows windows;
    test::RecordingSound sound;
    Dispatcher dispatcher{DispatchServicesOf(runtime, windows, sound)};
    ProgramHeartbeatWork work{runtime, &dispatcher};
    test::FakeFolderWatch watch;
    Heartbeat heartbeat{runtime, work, &watch};
};

TEST_F(HeartbeatDispatchTest, TheTaskRunsInItsMinuteWithItsValuesExpanded) {
    runtime.VARQ.set("who", "Bob");
    auto task = test::TaskOf("Custom", clock.today(), Hm(10, 0));
    task.Every = 1;
    task.EveryType = "day(s)";
    task.Description = "Call [who]";
    task.Message = "Ask [who] about the boat.";
    add(task);

    tick();
    // The "Next:" text and the tray tip keep "[who]" as it is written. Only the performed window
    // has the variable expanded.
    EXPECT_EQ(heartbeat.status().zone2, "Next: Call [who]");
    EXPECT_EQ(heartbeat.status().trayTip, "Vantoric 2000 - Call [who] " +
                                              FMTDATE(clock.today(), runtime.dateStyle()) + " " +
                                              FormatPicture(Hm(10, 0), "@t7"));
    // The first tick ran at 9:59:50 and these nine run from 9:59:51 to 9:59:59. The clock then
    // stands at 10:00:00 for the next tick.
    tick(9);
    EXPECT_TRUE(windows.shown.empty()) << "not before 10:00";
    tick();
    ASSERT_EQ(windows.shown.size(), 1U);
    EXPECT_EQ(windows.shown[0].message.description, "Call Bob");
    EXPECT_EQ(windows.shown[0].message.text, "Ask Bob about the boat.");
    tick(3);
    EXPECT_EQ(windows.shown.size(), 1U);
    EXPECT_EQ(runtime.nextCheck.date, clock.today() + 1) << "the next scan waits for tomorrow";
}

TEST_F(HeartbeatDispatchTest, NothingPendingShowsNoTasksAndEndedProgramsAreReaped) {
    runtime.editableSettings().LogEvents = true;
    runtime.editableSettings().LogExitCodes = true;
    // The program was started and queued with exit code 0, so the tick can reap it and remove it
    // from the queue.
    const auto started = processes.startProcess("tool", ProcessPriority::Normal, 1);
    runtime.programQueue.add(started.handle, "tool");
    processes.exitCodes[started.handle] = 0;
    tick();
    EXPECT_EQ(heartbeat.status().zone2, "No tasks pending");
    EXPECT_EQ(heartbeat.status().trayTip, "Vantoric 2000");
    EXPECT_TRUE(runtime.programQueue.isEmpty());
    EXPECT_EQ(dispatcher.checkedHistory(), clock.today()) << "the daily clean-up ran on tick 1";
}

} // namespace
} // namespace vt
