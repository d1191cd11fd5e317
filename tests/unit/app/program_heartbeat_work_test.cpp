/*
 * Checks that ProgramHeartbeatWork reports on the runtime's run queue as it stands when asked, not
 * as it stood when the work object was built. With an empty queue it reports empty and no current
 * script entry. After two entries are appended, the current entry shows the first entry's action,
 * keystroke text and due time. StopScripts then clears the queue.
 */
#include "app/program_heartbeat_work.hpp"
#include "app/runtime.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(ProgramHeartbeatWork, ShowsAndStopsTheRunQueue) {
    test::TempFolder folder;
    test::FakeClock clock;
    test::FakeDialogs dialogs;
    test::MemoryClipboard clipboard;
    test::FakeProcesses processes;
    test::FakeUserAccount account;
    Runtime runtime(PlatformServices{clock, dialogs, clipboard, account, processes, {}},
                    CommandLine{}, folder.path());
    ProgramHeartbeatWork work(runtime);
    EXPECT_TRUE(work.RunQueueEmpty());
    EXPECT_FALSE(work.CurrentScriptEntry());

    RunQueueEntry entry;
    entry.item.Action = "Keystrokes";
    entry.item.Keystrokes = "Hello";
    entry.dueTime = 7;
    runtime.runQueue.append(entry);
    // A second, default entry is appended so the checks below show that the current entry is the
    // first one in the queue, not the last.
    runtime.runQueue.append(RunQueueEntry{});
    EXPECT_FALSE(work.RunQueueEmpty());
    const auto shown = work.CurrentScriptEntry();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->action, "Keystrokes");
    EXPECT_EQ(shown->text, "Hello");
    EXPECT_EQ(shown->due, 7);

    // StopScripts acts on runtime.runQueue itself, so the queue is checked directly rather than
    // through the work object.
    work.StopScripts();
    EXPECT_TRUE(runtime.runQueue.isEmpty());
}

} // namespace
} // namespace vt
