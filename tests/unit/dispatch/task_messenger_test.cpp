/*
 * Tests TaskMessenger::ShowTaskMessage, which expands values in a task's description, message and
 * alarm file and hands them either to the external message program through a stored link record or
 * to a built-in display chosen by the settings. The fixture swaps in an expander that turns [WHO]
 * into Bob, so expansion shows in every output. When the program cannot start, a built-in window
 * is used and the link record is removed. At 60 open windows a plain modal message box is used
 * instead.
 */
#include "dispatch/dispatch_texts.hpp"
#include "dispatch/task_messenger.hpp"
#include "support/dispatch_fixture.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;
namespace t = dispatch_texts;

class TaskMessengerTest : public test::DispatchFixture {
protected:
    // [WHO] sits in each of the three fields, so each field's expansion can be seen.
    TaskMessengerTest() {
        task = DailyTask("Call [WHO]", clock.today(), Hm(10, 0));
        task.Message = "Ring [WHO] about lunch";
        task.Alarm = 1;
        task.AlarmFile = "/sounds/[WHO].wav";
    }

    // Reads every link record through the K_ID cursor, so the vector comes out in ID order.
    std::vector<MessageLinkRecord> links() {
        std::vector<MessageLinkRecord> result;
        auto cursor = Table<MessageLinkRecord>(store()).cursor("K_ID");
        while (auto link = cursor.next()) {
            result.push_back(*link);
        }
        return result;
    }

    // Declared before messenger, so it is built first and messenger gets the changed services.
    DispatchServices m_services = [this] {
        auto s = services();
        // A stand-in for value expansion: [WHO] is Bob.
        s.expand = [](std::string_view text) {
            std::string result(text);
            // The search starts over after each replacement; "Bob" holds no [WHO], so the loop
            // ends. The 5 is the length of "[WHO]".
            for (auto at = result.find("[WHO]"); at != std::string::npos;
                 at = result.find("[WHO]")) {
                result.replace(at, 5, "Bob");
            }
            return result;
        };
        return s;
    }();
    TaskMessenger messenger{m_services};
    ScheduleRecord task;
};

TEST_F(TaskMessengerTest, TheExternalProgramGetsTheMessageThroughAnMsglinkRecord) {
    settings.UseVTMsg = true;
    settings.LogEvents = true;
    messenger.ShowTaskMessage(task);

    const auto stored = links();
    ASSERT_EQ(stored.size(), 1U);
    // Link IDs start at 1; the second message gets 2.
    EXPECT_EQ(stored[0].ID, 1);
    EXPECT_EQ(stored[0].Description, "Call Bob");
    EXPECT_EQ(stored[0].Message, "Ring Bob about lunch");
    EXPECT_EQ(stored[0].AlarmFile, "/sounds/Bob.wav");
    ASSERT_EQ(processes.processStarts.size(), 1U);
    // The program finds its text through the record ID on its command line.
    EXPECT_EQ(processes.processStarts[0].commandLine, "VTMsg.EXE ID=1");
    EXPECT_EQ(processes.closed.size(), 1U) << "nobody waits for it";
    EXPECT_TRUE(windows.shown.empty());
    EXPECT_EQ(logged(t::kMessageEvent), std::vector<std::string>{"Call Bob /sounds/Bob.wav"});

    // With the alarm off, the record's AlarmFile stays empty even though the task still names a
    // file.
    task.Alarm = 0;
    messenger.ShowTaskMessage(task);
    ASSERT_EQ(links().size(), 2U);
    EXPECT_EQ(links()[1].ID, 2);
    EXPECT_EQ(links()[1].AlarmFile, "") << "no alarm, no file";
    EXPECT_EQ(processes.processStarts[1].commandLine, "VTMsg.EXE ID=2");
}

TEST_F(TaskMessengerTest, WithoutTheExternalProgramABuiltInWindowShowsTheMessage) {
    settings.UseVTMsg = true;
    // The failed start makes the messenger fall back to its own window, since the modal and
    // plain-box settings are off.
    processes.processStartError = start_errors::kFileNotFound;
    messenger.ShowTaskMessage(task);
    ASSERT_EQ(windows.shown.size(), 1U);
    EXPECT_EQ(windows.shown[0].display, MessageDisplay::Window);
    EXPECT_EQ(windows.shown[0].message,
              (TaskMessage{"Call Bob", "Ring Bob about lunch", "/sounds/Bob.wav"}));
    EXPECT_TRUE(links().empty()) << "the unread hand-over is taken back";
}

// One row of the three display settings and the display they are expected to pick.
struct DisplayCase {
    const char* name;
    bool useVTMsg;
    bool useModal;
    bool useWinMessage;
    MessageDisplay display;
};

class MessageDisplayTest : public TaskMessengerTest,
                           public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(MessageDisplayTest, TheSettingsChooseHowTheMessageIsShown) {
    const auto& c = GetParam();
    settings.UseVTMsg = c.useVTMsg;
    settings.UseModalMessage = c.useModal;
    settings.UseWinMessage = c.useWinMessage;
    // Every row makes the program start fail, so the rows with useVTMsg set test the fallback that
    // follows.
    processes.processStartError = start_errors::kFileNotFound;
    messenger.ShowTaskMessage(task);
    ASSERT_EQ(windows.shown.size(), 1U);
    EXPECT_EQ(windows.shown[0].display, c.display);
}

// Modal beats the plain box when the external program is off, but after a failed program start
// with both set, the plain box is shown.
INSTANTIATE_TEST_SUITE_P(
    Settings, MessageDisplayTest,
    ::testing::Values(
        DisplayCase{"OwnWindow", false, false, false, MessageDisplay::Window},
        DisplayCase{"Modal", false, true, false, MessageDisplay::ModalWindow},
        DisplayCase{"ModalWinsOverWinMessage", false, true, true, MessageDisplay::ModalWindow},
        DisplayCase{"PlainBox", false, false, true, MessageDisplay::PlainBox},
        DisplayCase{"FailedProgramThenModal", true, true, false, MessageDisplay::ModalWindow},
        DisplayCase{"FailedProgramThenPlainBox", true, true, true, MessageDisplay::PlainBox}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskMessengerTest, AtSixtyOpenWindowsAPlainModalBoxTakesOver) {
    // At 60 open windows no window opens: the frame is brought forward and a box shows the
    // description as title and the message as text.
    windows.openWindows = 60;
    messenger.ShowTaskMessage(task);
    EXPECT_TRUE(windows.shown.empty());
    EXPECT_EQ(windows.framesBroughtForward, 1);
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Call Bob");
    EXPECT_EQ(dialogs.messages()[0].text, "Ring Bob about lunch");

    // At 59 a window is used again, so 60 is the first count that switches.
    windows.openWindows = 59;
    messenger.ShowTaskMessage(task);
    EXPECT_EQ(windows.shown.size(), 1U);
}

} // namespace
} // namespace vt
