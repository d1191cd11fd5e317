/*
 * Tests for SelectDataFolder, which chooses the data folder from the start folder, an optional
 * path switch, a PATHS.INI redirection and an XDG data folder. It falls back to a folder chooser
 * when none of these holds data. The fixture builds a temporary tree with start and xdg paths and
 * marks a folder as holding data by creating an empty VT97.TPS in it. Redirections are written
 * with IniFile, and FakeDialogs records every dialog. Each test then checks the chosen folder, its
 * origin, the notes gathered on the way and which dialogs appeared.
 */
#include "app/data_folder.hpp"
#include "platform/ini_file.hpp"
#include "support/fake_dialogs.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    // Only the start folder is created here; the xdg folder is left for SelectDataFolder to make
    // when it needs it.
    DataFolderTest() { fs::create_directory(start); }

    // An empty VT97.TPS is enough for a folder to count as holding data.
    static void makeData(const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / "VT97.TPS") << "";
    }
    // Writes [PATH] DATA into PATHS.INI in the start folder, and stops the test if the save fails.
    void redirect(const std::string& data) {
        IniFile ini(start / "PATHS.INI");
        ini.set("PATH", "DATA", data);
        ASSERT_TRUE(ini.save());
    }
    // Every test selects through this helper, so the same start folder, xdg path and dialog
    // recorder are passed each time.
    DataFolder select(const std::optional<std::string>& pathSwitch = std::nullopt) {
        return SelectDataFolder(start, pathSwitch, xdg, dialogs);
    }
    std::vector<test::DialogCall> choosers() const {
        return dialogs.callsOf(test::DialogKind::ChooseFolder);
    }

    test::TempFolder root;
    // Declared after root because members are initialised in declaration order, and this path is
    // built from root.
    fs::path start = root / "start";
    fs::path xdg = root / "xdg" / "vantoric";
    test::FakeDialogs dialogs;
};

TEST_F(DataFolderTest, DataInTheStartFolderIsUsedWithoutQuestions) {
    makeData(start);
    const auto result = select();
    EXPECT_EQ(result.folder, start);
    EXPECT_EQ(result.origin, DataFolderOrigin::StartFolder);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(DataFolderTest, PathSwitchIsTakenRelativeToTheStartFolder) {
    makeData(start / "sub");
    // A relative switch value is joined to the start folder, and the origin still reports the
    // start folder.
    const auto result = select("sub");
    EXPECT_EQ(result.folder, start / "sub");
    EXPECT_EQ(result.origin, DataFolderOrigin::StartFolder);

    makeData(root / "abs");
    // An absolute switch value is used as given.
    EXPECT_EQ(select((root / "abs").string()).folder, root / "abs");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(DataFolderTest, AMissingPathSwitchFolderIsNotedAndTheStartFolderUsed) {
    makeData(start);
    // The switch folder does not exist, so selection falls back to the start folder and adds a
    // note naming the missing folder.
    const auto result = select("nowhere");
    EXPECT_EQ(result.folder, start);
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_NE(result.notes[0].find("nowhere"), std::string::npos);
}

TEST_F(DataFolderTest, PathsIniRedirectsToItsDataFolder) {
    makeData(root / "shared");
    redirect((root / "shared").string());
    const auto result = select();
    EXPECT_EQ(result.folder, root / "shared");
    EXPECT_EQ(result.origin, DataFolderOrigin::Redirected);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(DataFolderTest, PathsIniInThePathSwitchFolderIsTheOneRead) {
    fs::create_directories(start / "sub");
    makeData(root / "shared");
    IniFile ini(start / "sub" / "PATHS.INI");
    // The relative value is resolved from the folder that holds this PATHS.INI: start/sub, then up
    // twice to root, then shared. That this reaches root/shared shows the file beside the switch
    // folder is the one read.
    ini.set("PATH", "DATA", "../../shared");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(select("sub").folder, root / "shared");
}

TEST_F(DataFolderTest, NoDataAnywhereAndChooserCancelledCreatesDataInTheXdgFolder) {
    // Queuing nullopt makes the chooser return as cancelled. With no data anywhere, the xdg folder
    // is created and used, and one New Database message is shown.
    dialogs.queueFolder(std::nullopt);
    const auto result = select();

    EXPECT_EQ(result.folder, xdg);
    EXPECT_EQ(result.origin, DataFolderOrigin::New);
    EXPECT_TRUE(fs::is_directory(xdg));
    ASSERT_EQ(choosers().size(), 1u);
    EXPECT_EQ(choosers()[0].title, "Select data directory");
    EXPECT_EQ(fs::path(choosers()[0].startFolder), xdg);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "New Database");
    EXPECT_EQ(dialogs.messages()[0].text, "Application data will be created");
    // No redirection is written when the data goes to the xdg folder.
    EXPECT_FALSE(fs::exists(start / "PATHS.INI"));
}

TEST_F(DataFolderTest, PathsIniWithoutDataShowsTheChooserAndRecordsTheChoice) {
    fs::create_directories(root / "empty");
    // The redirection points at a folder without data, so the chooser opens. The picked folder is
    // written back to PATHS.INI together with an INFO1 line, and no message is shown.
    redirect((root / "empty").string());
    fs::create_directories(root / "picked");
    dialogs.queueFolder((root / "picked").string());

    const auto result = select();
    EXPECT_EQ(result.folder, root / "picked");
    EXPECT_EQ(result.origin, DataFolderOrigin::Chosen);
    EXPECT_TRUE(dialogs.messages().empty());
    const IniFile written(start / "PATHS.INI");
    EXPECT_EQ(written.get("PATH", "DATA"), (root / "picked").string());
    EXPECT_EQ(written.get("PATH", "INFO1"),
              "This INI file will redirect the program to the location of the data.");

    // The next start follows the new redirection once the data exists.
    makeData(root / "picked");
    EXPECT_EQ(select().origin, DataFolderOrigin::Redirected);
}

// With no redirection, data left in the xdg folder is picked up directly.
TEST_F(DataFolderTest, DataLeftInTheXdgFolderIsUsedWithoutTheChooser) {
    makeData(xdg);
    const auto result = select();
    EXPECT_EQ(result.folder, xdg);
    EXPECT_EQ(result.origin, DataFolderOrigin::XdgFolder);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(DataFolderTest, ABrokenRedirectionIsNotSwappedSilentlyForXdgData) {
    // PATHS.INI names a missing folder, so the xdg data is not taken on its own: the chooser
    // opens. Picking xdg there gives origin Chosen, and a note names the missing target.
    makeData(xdg);
    redirect((root / "unmounted").string());
    dialogs.queueFolder(xdg.string());

    const auto result = select();
    EXPECT_EQ(result.folder, xdg);
    EXPECT_EQ(result.origin, DataFolderOrigin::Chosen);
    ASSERT_EQ(choosers().size(), 1u);
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_NE(result.notes[0].find("unmounted"), std::string::npos);
}

TEST_F(DataFolderTest, AStartInsideTheXdgFolderStaysThere) {
    // When the start folder lies inside the xdg folder, the chooser opens at the start folder
    // itself, and cancelling keeps that folder.
    start = xdg / "sub";
    fs::create_directories(start);
    dialogs.queueFolder(std::nullopt);
    const auto result = select();
    EXPECT_EQ(result.folder, start);
    ASSERT_EQ(choosers().size(), 1u);
    EXPECT_EQ(fs::path(choosers()[0].startFolder), start);
}

TEST_F(DataFolderTest, FailuresOnTheWayAreNotedAndStartUpGoesOn) {
    // The XDG folder cannot be made below a file, nor PATHS.INI written through a folder in
    // the way of its temporary file.
    std::ofstream(root / "xdg") << "";
    // Each blocked step becomes a note in order, the xdg failure first and the PATHS.INI failure
    // second. Because the xdg folder could not be made, the chooser opens at the start folder
    // instead.
    fs::create_directory(start / "PATHS.INI.tmp");
    fs::create_directories(root / "picked");
    dialogs.queueFolder((root / "picked").string());

    const auto result = select();
    EXPECT_EQ(result.folder, root / "picked");
    EXPECT_EQ(fs::path(choosers()[0].startFolder), start);
    ASSERT_EQ(result.notes.size(), 2u);
    EXPECT_NE(result.notes[0].find("Cannot create"), std::string::npos);
    EXPECT_NE(result.notes[1].find("PATHS.INI"), std::string::npos);
}

// The first argument acts as the XDG data home. An absolute one gets the program folder appended,
// an empty or relative one falls back to .local/share under the home directory, and with both
// empty the result is an empty path.
TEST(XdgDataFolder, FollowsTheBaseDirectoryRules) {
    EXPECT_EQ(XdgDataFolder("/x/data", "/home/jo"), fs::path("/x/data/vantoric"));
    EXPECT_EQ(XdgDataFolder("", "/home/jo"), fs::path("/home/jo/.local/share/vantoric"));
    EXPECT_EQ(XdgDataFolder("relative", "/home/jo"), fs::path("/home/jo/.local/share/vantoric"));
    EXPECT_EQ(XdgDataFolder("", ""), fs::path());
}

} // namespace
} // namespace vt
