/*
 * Tests SaveOptions, MayOpenOptions and the options field table against a fully started frame.
 * Each test starts a Runtime in a temporary folder, copies its settings, edits the copy and saves
 * it along with the typed system lock passwords. SaveOptions either writes the keys to di98.INI
 * and reloads the settings, or shows a message, returns KeepOpen and leaves the stored config and
 * settings unchanged. The fixture destructor shuts down any runtime still held.
 */
#include "app/frame_lifecycle.hpp"
#include "app/options_fields.hpp"
#include "app/options_save.hpp"
#include "app/runtime.hpp"
#include "platform/ini_file.hpp"
#include "store/settings_table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace vt {
namespace {

class OptionsSaveTest : public ::testing::Test {
protected:
    // ASSERT inside a void helper only returns from the helper: a failed start marks the test
    // failed, but the caller keeps running.
    void start(std::vector<std::string> arguments = {}) {
        runtime = std::make_unique<Runtime>(
            PlatformServices{clock, dialogs, clipboard, account, processes, {}},
            ParseCommandLine(arguments), folder.path());
        ASSERT_TRUE(InitialiseFrame(*runtime).started);
    }
    // Shutdown runs only when a runtime was created, so tests that never call start are
    // unaffected.
    ~OptionsSaveTest() override {
        if (runtime) {
            ShutdownFrame(*runtime);
        }
    }
    // Reads the file directly, so the value is exactly what was written, before any load rule. A
    // missing key reads as <missing>.
    std::string iniValue(const std::string& key) {
        return IniFile(folder / "di98.INI").get("Vantoric", key, "<missing>");
    }

    test::TempFolder folder;
    test::FakeClock clock;
    test::FakeDialogs dialogs;
    test::MemoryClipboard clipboard;
    test::FakeProcesses processes;
    test::FakeUserAccount account;
    std::unique_ptr<Runtime> runtime;
};

TEST_F(OptionsSaveTest, SavingWritesTheKeysAndReloadsWithTheLoadRules) {
    start();
    auto edited = runtime->settings();
    edited.ScriptingDelay = 5;
    edited.MinimizeOnCloseRequest = true;
    EXPECT_EQ(SaveOptions(*runtime, edited, {}), OptionsOutcome::Saved);
    // The file keeps the raw edited value; the load rules apply only to the settings reloaded
    // afterwards.
    EXPECT_EQ(iniValue("ScriptingDelay"), "5");
    EXPECT_EQ(iniValue("MinimizeOnCloseRequest"), "1");
    EXPECT_EQ(runtime->settings().ScriptingDelay, 10) << "reloaded: below 10 becomes 10";
    EXPECT_TRUE(runtime->settings().MinimizeOnCloseRequest);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(OptionsSaveTest, AChangedDateFormatIsFollowedByTheInformation) {
    start();
    auto edited = runtime->settings();
    // Changing DateFormat still saves, and is followed by one Information message.
    edited.DateFormat = "d6";
    EXPECT_EQ(SaveOptions(*runtime, edited, {}), OptionsOutcome::Saved);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Information");
    EXPECT_EQ(dialogs.messages()[0].text.substr(0, 30), "Date format changes will not a");
    EXPECT_EQ(runtime->config->GETCONFIG("DateFormat"), "d6");
}

TEST_F(OptionsSaveTest, PasswordsThatDoNotMatchKeepTheWindowOpenAndSaveNothing) {
    start();
    auto edited = runtime->settings();
    edited.SysLock = true;
    // The two boxes are compared exactly, so a difference only in case is a mismatch and nothing
    // is saved.
    EXPECT_EQ(SaveOptions(*runtime, edited, {"secret", "Secret"}), OptionsOutcome::KeepOpen);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "The system lock passwords do not match.");
    EXPECT_EQ(runtime->config->GETCONFIG("SysLock", "0"), "0");
    EXPECT_FALSE(runtime->settings().SysLock);
}

TEST_F(OptionsSaveTest, ANewPasswordIsStoredAsItsHashAndEmptyBoxesKeepIt) {
    start();
    auto edited = runtime->settings();
    edited.SysLock = true;
    // Whatever SysPwd holds in the edited copy is replaced by the hash of the typed password.
    edited.SysPwd = "whatever the window held";
    ASSERT_EQ(SaveOptions(*runtime, edited, {"secret", "secret"}), OptionsOutcome::Saved);
    const auto stored = runtime->config->GETCONFIG("SysPwd");
    EXPECT_TRUE(IsSystemPasswordHash(stored));
    // The hash is matched against the upper-case form of the typed word.
    EXPECT_TRUE(SystemPasswordMatches("SECRET", stored));
    EXPECT_EQ(runtime->settings().SysPwd, stored);

    edited = runtime->settings();
    // An empty SysPwd with empty boxes keeps the stored hash unchanged.
    edited.SysPwd.clear();
    ASSERT_EQ(SaveOptions(*runtime, edited, {}), OptionsOutcome::Saved);
    EXPECT_EQ(runtime->config->GETCONFIG("SysPwd"), stored);
}

TEST_F(OptionsSaveTest, TheLockIsNotSwitchedOnWithoutAPassword) {
    start();
    auto edited = runtime->settings();
    edited.SysLock = true;
    // Neither no entry nor blank entries count as a password, so whitespace alone cannot switch
    // the lock on.
    for (const PasswordChange& typed : {PasswordChange{}, PasswordChange{"  ", "  "}}) {
        dialogs.clearCalls();
        EXPECT_EQ(SaveOptions(*runtime, edited, typed), OptionsOutcome::KeepOpen);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, "The system lock needs a password.");
        EXPECT_EQ(runtime->config->GETCONFIG("SysLock", "0"), "0");
        EXPECT_FALSE(runtime->settings().SysLock);
    }
}

TEST_F(OptionsSaveTest, ALockedSystemAsksForThePasswordBeforeTheWindowOpens) {
    start();
    runtime->editableSettings().SysLock = true;
    // SysPwd is set to a hash, as SaveOptions would store it.
    runtime->editableSettings().SysPwd = HashSystemPassword("secret");
    // A wrong password shows Access Denied and keeps the window closed; the correct one, queued
    // next, lets it open.
    dialogs.queuePassword(PasswordEntry{"wrong", false});
    EXPECT_FALSE(MayOpenOptions(*runtime));
    EXPECT_EQ(dialogs.messages().at(0).title, "Access Denied");
    dialogs.queuePassword(PasswordEntry{"secret", false});
    EXPECT_TRUE(MayOpenOptions(*runtime));
}

TEST_F(OptionsSaveTest, InactivatedByTheCommandLineTheWindowWarnsUnlessConfig) {
    // With /I and no /CONFIG, the window may still open, but it first shows the inactivation
    // warning.
    start({"/I"});
    EXPECT_TRUE(MayOpenOptions(*runtime));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "The task scheduler has been \"inactivated\" using the /I command line parameter.");
    // Saving writes the inverted flag of the run's (inactive) state; the run stays inactive.
    ASSERT_EQ(SaveOptions(*runtime, runtime->settings(), {}), OptionsOutcome::Saved);
    EXPECT_EQ(iniValue("StartUpActive"), "1");
    EXPECT_FALSE(runtime->settings().StartUpActive);

    ShutdownFrame(*runtime);
    dialogs.clearCalls();
    // With /CONFIG added, the window opens without any warning.
    start({"/I", "/CONFIG"});
    EXPECT_TRUE(MayOpenOptions(*runtime));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(OptionsSaveTest, TheRunKeepsItsActiveStateWhenTheBoxIsCleared) {
    start();
    auto edited = runtime->settings();
    // The file stores the inverse of the box, so a cleared box is written as 1, while the current
    // run stays active.
    edited.StartUpActive = false;
    ASSERT_EQ(SaveOptions(*runtime, edited, {}), OptionsOutcome::Saved);
    EXPECT_EQ(iniValue("StartUpActive"), "1") << "inactive from the next start";
    EXPECT_TRUE(runtime->settings().StartUpActive);
}

TEST_F(OptionsSaveTest, ASettingsFileThatCannotBeWrittenIsShownAndKeepsTheWindowOpen) {
    start();
    const auto before = runtime->settings();
    std::filesystem::remove(folder / "di98.INI");
    // A directory in place of the INI makes the write fail. The save then shows an Error message,
    // returns KeepOpen and leaves the settings equal to the copy taken before.
    std::filesystem::create_directory(folder / "di98.INI");
    auto edited = runtime->settings();
    edited.NoTray = true;
    EXPECT_EQ(SaveOptions(*runtime, edited, {}), OptionsOutcome::KeepOpen);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Error");
    EXPECT_EQ(runtime->settings(), before);
}

TEST(OptionsFields, EverySavedSettingHasExactlyOneBox) {
    // Counts the boxes for each key. Each settings row then checks and erases its key, so anything
    // left over is a box whose key has no settings row.
    std::map<std::string_view, int> boxes;
    for (const auto& field : kOptionsFields) {
        ++boxes[field.key];
    }
    for (const auto& row : kSettingsTable) {
        // The password has its own two boxes; the rest that is not saved is not shown.
        const bool shown = row.save == SettingSave::Saved && row.key != "SysPwd";
        // A saved key other than SysPwd must have exactly one box; every other key must have none.
        EXPECT_EQ(boxes[row.key], shown ? 1 : 0) << row.key;
        boxes.erase(row.key);
    }
    EXPECT_TRUE(boxes.empty()) << "a box for a key the settings table does not have: "
                               << boxes.begin()->first;
}

} // namespace
} // namespace vt
