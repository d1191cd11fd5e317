// The "Log Windows" file, read back line by line: fixed-width fields, controls under their
// window, "<>" left out, and windows among the controls logged again at the end of the list.

#include "script/log_windows.hpp"
#include "support/fake_windows.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

// The file is read in binary, so any "\r" stays at the end of a line and would fail the width
// check.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A line of the five fields, each padded to its width.
std::string line(std::string title, std::string handle, std::string text, std::string className,
                 std::string childHandle) {
    // resize pads a short field with blanks and also cuts a longer one, so every built line is
    // exactly the sum of the widths.
    auto pad = [](std::string field, std::size_t width) {
        field.resize(width, ' ');
        return field;
    };
    namespace w = log_windows_widths;
    return pad(title, w::kTitle) + pad(handle, w::kHandle) + pad(text, w::kChildText) +
           pad(className, w::kChildClass) + pad(childHandle, w::kChildHandle);
}

// Handles are given out from 101 in the order of adding. The hidden window is excluded and the
// "<>" control left out. Pane appears as a control of the editor and again, at the end, as a
// window "Pane (Child of Ledger - Editor)" with its own control. The entry count of 3 includes it.
TEST(LogWindows, WritesEveryWindowWithItsControlsAndFollowsChildWindows) {
    test::FakeWindows desktop;
    const WindowHandle editor = desktop.addTopLevel("Ledger - Editor");          // 101
    desktop.addControl(editor, "<>", "static");                                  // 102, left out
    const WindowHandle pane = desktop.addControl(editor, "Pane", "MDIWindow");   // 103
    desktop.addControl(pane, "Total", "label");                                  // 104
    desktop.addTopLevel("A title far longer than the forty bytes of its field"); // 105
    const WindowHandle hidden = desktop.addTopLevel("Hidden");                   // 106
    desktop.window(hidden).visible = false;

    test::TempFolder folder;
    const auto file = folder / "windows.txt";
    {
        // The old content must not survive, since the expected lines hold none of it.
        std::ofstream old(file);
        old << "an old log\n";
    }
    const LogWindowsResult result = LogWindows(desktop, HiddenWindows::Exclude, file);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.entries, 3u) << "two windows and the child window added while walking";

    const std::vector<std::string> expected = {
        line("Ledger - Editor", "101", "", "", ""),
        line("", "", "Pane", "MDIWindow", "103"),
        line("", "", "Total", "label", "104"),
        line("A title far longer than the forty bytes", "105", "", "", ""),
        line("Pane (Child of Ledger - Editor)", "103", "", "", ""),
        line("", "", "Total", "label", "104"),
    };
    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Every line, including a blank-padded control line, is exactly kLine bytes wide.
        EXPECT_EQ(lines[i].size(), log_windows_widths::kLine) << "line " << i;
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;
    }
}

// Cutting at 40 bytes would split the two-byte letter, so it is dropped whole and the field keeps
// only the 39 x's, padded.
TEST(LogWindows, ATitleIsCutWithoutSplittingACharacter) {
    test::FakeWindows desktop;
    // 39 ASCII bytes and a two-byte letter: the letter does not fit in 40 bytes.
    desktop.addTopLevel(std::string(39, 'x') + "ä");
    test::TempFolder folder;
    LogWindows(desktop, HiddenWindows::Include, folder / "w.txt");
    const auto lines = linesOf(folder / "w.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], line(std::string(39, 'x'), "101", "", "", ""));
}

// The folder "missing" does not exist, so the file cannot be created. The window is still counted,
// and the error text says "Cannot create".
TEST(LogWindows, AFileThatCannotBeCreatedIsReported) {
    test::FakeWindows desktop;
    desktop.addTopLevel("One");
    test::TempFolder folder;
    const LogWindowsResult result =
        LogWindows(desktop, HiddenWindows::Include, folder / "missing" / "w.txt");
    EXPECT_EQ(result.entries, 1u);
    EXPECT_NE(result.error.find("Cannot create"), std::string::npos) << result.error;
}

} // namespace
} // namespace vt
