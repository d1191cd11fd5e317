/*
 * Runs TaskEditor against a full Runtime whose frame is initialised and connected, so that saving
 * a task reaches the frame's tasksChanged callback. One test shows that a locked system refuses to
 * open the editor after a wrong password, and that a save notifies the frame once and stamps
 * ChangedBy. The other shows that opening a copy of a task duplicates its script items under the
 * new ID, and that cancelling the copy removes them again.
 */
#include "app/frame_lifecycle.hpp"
#include "app/runtime.hpp"
#include "app/system_lock.hpp"
#include "app/task_edit_services.hpp"
#include "script/script_items.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

// The task editor on a running program's data: the system lock it asks, the script items it
// copies and takes back, and the frame it tells.
class TaskEditServicesTest : public ::testing::Test {
protected:
    TaskEditServicesTest() {
        runtime = std::make_unique<Runtime>(
            PlatformServices{clock, dialogs, clipboard, account, processes, {}}, CommandLine{},
            folder.path());
        // The frame must start before connectFrame is called. The destructor's ShutdownFrame
        // undoes this step.
        EXPECT_TRUE(InitialiseFrame(*runtime).started);
        // tasksChanged counts notifications in changes. No endProgram handler is set.
        frameConnection = runtime->frame.connectFrame(
            {.endProgram = nullptr, .tasksChanged = [this] { ++changes; }});
    }
    // The frame is shut down while runtime still exists, because members are destroyed only after
    // the destructor body has run.
    ~TaskEditServicesTest() override { ShutdownFrame(*runtime); }

    TaskEditor editor(TaskEditorRequest request = {}) {
        // Each editor gets services built from the current runtime. A default request opens a new
        // task rather than a copy.
        return TaskEditor(TaskEditorServicesOf(*runtime), std::move(request));
    }

    test::TempFolder folder;
    test::FakeClock clock;
    test::FakeDialogs dialogs;
    test::MemoryClipboard clipboard;
    test::FakeProcesses processes;
    test::FakeUserAccount account;
    std::unique_ptr<Runtime> runtime;
    int changes = 0;
    FrameLink::Connection frameConnection;
};

TEST_F(TaskEditServicesTest, TheSystemLockGuardsAddingATask) {
    runtime->editableSettings().SysLock = true;
    runtime->editableSettings().SysPwd = HashSystemPassword("secret");

    // After a wrong password the editor stays closed and one "Access Denied" message is shown.
    dialogs.queuePassword(PasswordEntry{"wrong", false});
    auto refused = editor();
    EXPECT_EQ(refused.open(), EditorOpen::Closed);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Access Denied");

    dialogs.queuePassword(PasswordEntry{"secret", false});
    auto granted = editor();
    ASSERT_EQ(granted.open(), EditorOpen::Ready);
    granted.task().Message = "Stretch";
    // ok() returns an empty optional on success. The save produces exactly one frame notification.
    EXPECT_EQ(granted.ok(), std::nullopt);
    EXPECT_EQ(changes, 1);
    // The saved task is stamped with the current user's ID.
    EXPECT_EQ(granted.task().ChangedBy, runtime->user.USERID);
}

TEST_F(TaskEditServicesTest, ACopyTakesTheScriptAndACancelledCopyGivesItBack) {
    auto original = editor();
    ASSERT_EQ(original.open(), EditorOpen::Ready);
    original.task().Message = "Backup";
    ASSERT_EQ(original.ok(), std::nullopt);
    ScriptItems items(*runtime->store);
    ScriptingRecord item;
    item.ID = original.task().ID;
    item.Action = "Comment";
    items.append(item);

    // sourceId opens a copy of that task under a new ID. The script item is duplicated on open,
    // before the copy is saved.
    auto copy = editor({.sourceId = original.task().ID});
    ASSERT_EQ(copy.open(), EditorOpen::Ready);
    const auto copyId = copy.task().ID;
    EXPECT_EQ(items.itemsOf(copyId).size(), 1u);
    // Cancelling removes only the copy's items and leaves the original's single item in place.
    copy.cancel();
    EXPECT_TRUE(items.itemsOf(copyId).empty());
    EXPECT_EQ(items.itemsOf(original.task().ID).size(), 1u);
}

} // namespace
} // namespace vt
