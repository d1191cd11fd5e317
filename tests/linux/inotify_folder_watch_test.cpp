// The data-folder watch on a real folder: changes anywhere below it are seen, re-arming forgets
// them, and folders made later are watched too.

#include "platform/linux/inotify_folder_watch.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

using namespace std::chrono_literals;

// How long signalled() may wait for a change to arrive before the tests call it missed.
constexpr std::chrono::milliseconds kSettle{200};

class InotifyFolderWatchTest : public ::testing::Test {
protected:
    InotifyFolderWatchTest() {
        // The nested folders exist before Start, so the watch covers three folders: the root,
        // "sub" and "deeper".
        std::filesystem::create_directories(folder / "sub" / "deeper");
        watch = InotifyFolderWatch::Start(folder.path(),
                                          [this](const std::string& line) { log.push_back(line); });
    }
    void write(const std::filesystem::path& file) { std::ofstream(file) << "changed\n"; }

    test::TempFolder folder;
    std::vector<std::string> log;
    std::unique_ptr<InotifyFolderWatch> watch;
};

TEST_F(InotifyFolderWatchTest, QuietUntilAFileIsWrittenThenSignalledUntilReArmed) {
    ASSERT_TRUE(watch);
    // One watch for each existing folder, counted at Start.
    EXPECT_EQ(watch->watchedFolders(), 3u);
    EXPECT_FALSE(watch->signalled(0ms));
    write(folder / "VT97.TPS");
    EXPECT_TRUE(watch->signalled(kSettle));
    // A signal latches: reading it does not clear it; only rearm() does.
    EXPECT_TRUE(watch->signalled(0ms)) << "stays signalled until re-armed";
    watch->rearm();
    EXPECT_FALSE(watch->signalled(0ms));
}

TEST_F(InotifyFolderWatchTest, ChangesInSubfoldersCount) {
    ASSERT_TRUE(watch);
    write(folder / "sub" / "deeper" / "notes.txt");
    EXPECT_TRUE(watch->signalled(kSettle));
}

TEST_F(InotifyFolderWatchTest, AFolderMadeLaterIsWatchedAfterTheNextReArm) {
    ASSERT_TRUE(watch);
    // Making the folder is itself a change below the root; the new folder is added to the watch
    // only at the next rearm, taking the count from 3 to 4.
    std::filesystem::create_directory(folder / "new");
    EXPECT_TRUE(watch->signalled(kSettle));
    watch->rearm();
    EXPECT_EQ(watch->watchedFolders(), 4u);
    write(folder / "new" / "file.txt");
    EXPECT_TRUE(watch->signalled(kSettle));
}

// Start on a folder that does not exist returns no watch and reports the failing call through the
// log function.
TEST_F(InotifyFolderWatchTest, AFolderThatIsNotThereGivesNoWatchAndALogLine) {
    std::vector<std::string> lines;
    auto missing = InotifyFolderWatch::Start(
        folder / "missing", [&](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(missing);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("inotify_add_watch"), std::string::npos) << lines[0];
}

} // namespace
} // namespace vt
