/*
 * Tests WindowPositions, which saves one placement per window name as a section of an INI-style
 * file and loads it back. Entries with a missing or zero size are ignored, failed saves report an
 * error text, and FileFor picks a per-user file name only when VTNT.EXE is in the folder.
 */
#include "app/window_positions.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(WindowPositions, SavedPlacementsComeBackPerWindow) {
    test::TempFolder folder;
    WindowPositions positions(folder / "POSITION.INI");
    EXPECT_FALSE(positions.load("Main"));

    const WindowPlacement main{10, -20, 800, 600, WindowState::Maximized};
    const WindowPlacement todo{5, 6, 300, 200, WindowState::Normal};
    ASSERT_TRUE(positions.save("Main", main));
    // A second object on the same file saves another window. The first object still loads both, so
    // a save keeps other sections and a load reads the file's current contents.
    ASSERT_TRUE(WindowPositions(folder / "POSITION.INI").save("To Do", todo));

    EXPECT_EQ(positions.load("Main"), main);
    EXPECT_EQ(positions.load("To Do"), todo);
}

TEST(WindowPositions, DamagedOrPartialEntriesAreIgnored) {
    test::TempFolder folder;
    // Partial has no height, Empty has a zero width, and Text has non-numeric coordinates and an
    // unknown state 9.
    std::ofstream(folder / "POSITION.INI") << "[Partial]\nx=1\ny=2\nwidth=30\n"
                                              "[Empty]\nx=1\ny=2\nwidth=0\nheight=40\n"
                                              "[Text]\nx=a\ny=b\nwidth=90\nheight=40\nstate=9\n";
    const WindowPositions positions(folder / "POSITION.INI");
    EXPECT_FALSE(positions.load("Partial"));
    EXPECT_FALSE(positions.load("Empty"));
    // Unreadable coordinates become 0 and an unknown state becomes Normal, whereas a missing
    // height or a zero width rejects the whole entry.
    EXPECT_EQ(positions.load("Text"), (WindowPlacement{0, 0, 90, 40, WindowState::Normal}));
}

TEST(WindowPositions, AFailedSaveIsReported) {
    test::TempFolder folder;
    // The parent folder does not exist, so the save cannot create the file.
    WindowPositions positions(folder / "missing" / "POSITION.INI");
    std::string error;
    EXPECT_FALSE(positions.save("Main", {1, 2, 3, 4}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(WindowPositions, TheServiceEditionKeepsAFilePerUser) {
    test::TempFolder folder;
    // Without VTNT.EXE in the folder, every user shares the plain file name.
    EXPECT_EQ(WindowPositions::FileFor(folder.path(), "jdoe"), folder / "POSITION.INI");

    std::ofstream(folder / "VTNT.EXE") << "";
    // With VTNT.EXE present, the user name is clipped of trailing blanks and prefixed to the file
    // name, a "/" becomes "_", and a blank name falls back to the shared file.
    EXPECT_EQ(WindowPositions::FileFor(folder.path(), "jdoe  "), folder / "jdoe POSITION.INI");
    EXPECT_EQ(WindowPositions::FileFor(folder.path(), "../x"), folder / ".._x POSITION.INI");
    EXPECT_EQ(WindowPositions::FileFor(folder.path(), "  "), folder / "POSITION.INI");
}

} // namespace
} // namespace vt
