/*
 * Tests that start and stop a whole frame against a temporary data folder. The fixture wires a
 * fake clock, dialogs, clipboard, processes and a user account with a fixed login into a Runtime,
 * then runs InitialiseFrame. After ShutdownFrame the tests inspect the database tables, the event
 * log files, the clipboard and the dialog calls. Together they check that the data file is
 * created, the user is registered once, start and exit events are logged only when enabled, and an
 * empty clipboard is refilled.
 */
#include "app/frame_lifecycle.hpp"
#include "app/runtime.hpp"
#include "store/clipboard_record.hpp"
#include "store/event_log_record.hpp"
#include "store/table.hpp"
#include "store/user_record.hpp"
#include "support/event_log_file.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace vt {
namespace {

// Flattens each log record to Event|Subject so a whole log can be compared with one vector.
std::vector<std::string> loggedEvents(const std::filesystem::path& file) {
    std::vector<std::string> events;
    for (const auto& record : test::ReadEventLog(file)) {
        events.push_back(record.Event + "|" + record.Subject);
    }
    return events;
}

class FrameLifecycleTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::FakeClock clock;
    test::FakeDialogs dialogs;
    test::MemoryClipboard clipboard;
    test::FakeProcesses processes;
    test::FakeUserAccount account;

    FrameLifecycleTest() { account.login = "ann"; }

    void writeIni(const std::string& text) { std::ofstream(folder / "di98.INI") << text; }

    // Builds and initialises a Runtime from the arguments and the fixture's fakes. A failed start
    // is reported with its stop text, but the runtime is still returned.
    std::unique_ptr<Runtime> start(std::vector<std::string> arguments = {}) {
        auto runtime = std::make_unique<Runtime>(
            PlatformServices{clock, dialogs, clipboard, account, processes, {}},
            ParseCommandLine(arguments), folder.path());
        const auto outcome = InitialiseFrame(*runtime);
        EXPECT_TRUE(outcome.started) << outcome.stopText;
        return runtime;
    }
};

TEST_F(FrameLifecycleTest, AFirstStartCreatesTheDataRegistersTheUserAndLogsStartAndExit) {
    // LogEvents=1 turns event logging on, so both the start event and the exit event reach
    // VT_LOG.LOG.
    writeIni("[Vantoric]\nLogEvents=1\n");
    auto runtime = start();
    EXPECT_TRUE(std::filesystem::exists(folder / "VT97.TPS"));
    EXPECT_EQ(runtime->frameTitle, "Vantoric 2000 2.35");
    EXPECT_EQ(runtime->config->GETCONFIG("Version"), "2.35");

    Table<UserRecord> users(*runtime->store);
    ASSERT_EQ(users.count(), 1);
    UserRecord probe;
    probe.UserName = "ann";
    // Users are looked up by the KEYUSERNAME key, which needs only UserName set on the probe
    // record.
    const auto user = users.getByKey("KEYUSERNAME", probe);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->DataPath, folder.path().string());

    ShutdownFrame(*runtime);
    EXPECT_EQ(loggedEvents(folder / "VT_LOG.LOG"),
              (std::vector<std::string>{"Started|Vantoric 2000 2.35", "Exit Vantoric|"}));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FrameLifecycleTest, ASecondStartDoesNotRegisterTheUserAgain) {
    // The first run registers the fixture's login. A User switch adds a second user, and starting
    // again with the same switch adds none.
    ShutdownFrame(*start());
    auto runtime = start({"User=bob"});
    Table<UserRecord> users(*runtime->store);
    EXPECT_EQ(users.count(), 2) << "ann from the first run, bob named on the command line";
    ShutdownFrame(*runtime);
    runtime = start({"User=bob"});
    EXPECT_EQ(Table<UserRecord>(*runtime->store).count(), 2);
}

TEST_F(FrameLifecycleTest, AnInactiveStartLogsToTheTestLogAndNeitherStartNorExit) {
    // With /I the run is inactive, so no VT_LOG.LOG is written. Debug=1 sends only the debugging
    // event to VT_TEST.LOG.
    writeIni("[Vantoric]\nLogEvents=1\n[Debug]\nDebug=1\n");
    auto runtime = start({"/I"});
    EXPECT_FALSE(runtime->settings().StartUpActive);
    ShutdownFrame(*runtime);
    EXPECT_FALSE(std::filesystem::exists(folder / "VT_LOG.LOG"));
    EXPECT_EQ(loggedEvents(folder / "VT_TEST.LOG"),
              (std::vector<std::string>{"Debugging Active|Debug"}));
}

TEST_F(FrameLifecycleTest, AnEmptyClipboardGetsTheNewestSavedEntryBack) {
    {
        auto runtime = start();
        Table<ClipboardRecord> clips(*runtime->store);
        // The dates are added out of order to show that the newest ClipDate wins rather than the
        // last record added.
        for (const auto& [date, text] :
             {std::pair{100, "older"}, {300, "newest"}, {200, "middle"}}) {
            ClipboardRecord clip;
            clip.ClipDate = date;
            clip.ClipTime = 1;
            clip.ClipContents = text;
            clips.add(clip);
        }
        ShutdownFrame(*runtime);
    }
    // Whitespace alone counts as an empty clipboard, so the entry dated 300 is put back. Real
    // text, as the next start shows, is left as it is.
    clipboard.setText("  ");
    ShutdownFrame(*start());
    EXPECT_EQ(clipboard.text(), "newest");

    clipboard.setText("something copied");
    ShutdownFrame(*start());
    EXPECT_EQ(clipboard.text(), "something copied");
}

TEST_F(FrameLifecycleTest, AFileThatIsNotADatabaseStopsTheStartAndIsLeftAlone) {
    const std::string junk = "this is a letter, not a database\n";
    std::ofstream(folder / "VT97.TPS") << junk;
    // The data file holds plain text, so the start stops with Disk Error after a File Access Error
    // message. Reading the file back confirms it was not overwritten.
    Runtime runtime(PlatformServices{clock, dialogs, clipboard, account, processes, {}}, {},
                    folder.path());
    const auto outcome = InitialiseFrame(runtime);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(outcome.stopText, "Disk Error");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "File Access Error");
    std::ifstream in(folder / "VT97.TPS");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
}

} // namespace
} // namespace vt
