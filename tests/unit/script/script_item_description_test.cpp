/*
 * Checks DescribeScriptItem, which turns a script item into its one-line summary, against a
 * catalogue of cases. Each case carries a name, a lambda that fills a blank ScriptItemBody, and
 * the exact text expected; the suite runs once per case and uses the name as the test name. The
 * cases show which fields each action reads. Several actions keep their data in fields named for
 * other uses: the DDE fields hold a message's text and title, and WaitForWindow holds the value to
 * compare. Fields an action does not read, such as Path for Close Program with no Command, leave
 * no trace in the summary.
 */
#include "script/script_item_description.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace vt {
namespace {

// The name doubles as the gtest test name, so it may hold only letters, digits and underscores.
struct DescriptionCase {
    std::string name;
    std::function<void(ScriptItemBody&)> fill;
    std::string expected;
};

// Lets gtest report a failing parameter by its name instead of dumping the std::function's bytes.
void PrintTo(const DescriptionCase& c, std::ostream* out) {
    *out << c.name;
}

class DescribeScriptItemTest : public ::testing::TestWithParam<DescriptionCase> {};

// The item starts blank, so anything not set by the case's lambda is at its default.
TEST_P(DescribeScriptItemTest, DescribesTheItemByItsAction) {
    ScriptItemBody item;
    GetParam().fill(item);
    EXPECT_EQ(DescribeScriptItem(item), GetParam().expected);
}

// Returns the item so a case can set the action and its first field in one chained statement.
ScriptItemBody& with(ScriptItemBody& item, const char* action) {
    item.Action = action;
    return item;
}

// The cases without their own note below show that Wait seconds above 120 that make whole minutes
// are written as minutes (180 gives 3 minutes; 150 and 120 stay seconds). If Time Elapsed shows
// its seconds as minutes (86400 / 60 = 1440), Exit Script has no description, and any summary is
// cut to 128 characters.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, DescribeScriptItemTest,
    ::testing::Values(
        DescriptionCase{"Comment", [](auto& i) { with(i, "Comment").Command = "check the log"; },
                        "check the log"},
        DescriptionCase{"StartProgram",
                        [](auto& i) {
                            // Start Program writes the command, then the folder after one blank;
                            // the next case shows no trailing blank when the folder is empty.
                            with(i, "Start Program").Command = "xterm";
                            i.Path = "/tmp";
                        },
                        "xterm /tmp"},
        DescriptionCase{"StartProgramWithoutFolder",
                        [](auto& i) { with(i, "Start Program").Command = "xterm"; }, "xterm"},
        DescriptionCase{"WaitForProgramEnd",
                        [](auto& i) {
                            // Wait for Program End is described the same way as Start Program.
                            with(i, "Wait for Program End").Command = "make";
                            i.Path = "/src";
                        },
                        "make /src"},
        DescriptionCase{"StartScript",
                        [](auto& i) {
                            with(i, "Start Script").Command = "next.vts";
                            // For Start Script, Path holds the mode word, shown after the script
                            // name.
                            i.Path = "Append";
                        },
                        "next.vts Append"},
        DescriptionCase{"CloseProgramWindowWithFocus",
                        [](auto& i) { with(i, "Close Program").Path = "ignored"; },
                        "Window with focus"},
        DescriptionCase{"CloseProgram",
                        [](auto& i) {
                            // Close Program with a Command writes it and Path; with no Command,
                            // the case above gets the fixed text "Window with focus" and Path is
                            // ignored.
                            with(i, "Close Program").Command = "Editor";
                            i.Path = "draft";
                        },
                        "Editor draft"},
        DescriptionCase{"SetValue",
                        [](auto& i) {
                            // Set Value writes Path as the name and Command as the value, joined
                            // by " = ".
                            with(i, "Set Value").Path = "COUNT";
                            i.Command = "3";
                        },
                        "COUNT = 3"},
        DescriptionCase{"IfValue",
                        [](auto& i) {
                            // If Value takes the value name from Command, the comparison from
                            // WindowTitleToCheckFor and the value compared with from
                            // WaitForWindow.
                            with(i, "If Value...").Command = "FILEEXISTS";
                            i.WindowTitleToCheckFor = "=";
                            i.WaitForWindow = "1";
                        },
                        "FILEEXISTS = 1"},
        DescriptionCase{"FileActionsCopy",
                        [](auto& i) {
                            // File Actions puts the kind first. Copy names the source and the
                            // target joined by "to", while Delete in the next case names only
                            // Command and ignores Path.
                            with(i, "File Actions").DDEType = "Copy";
                            i.Command = "a.txt";
                            i.Path = "b.txt";
                        },
                        "Copy a.txt to b.txt"},
        DescriptionCase{"FileActionsDeleteNamesOneFile",
                        [](auto& i) {
                            with(i, "File Actions").DDEType = "Delete";
                            i.Command = "a.txt";
                            i.Path = "unused";
                        },
                        "Delete a.txt"},
        DescriptionCase{"FileActionsMakeDirectory",
                        [](auto& i) {
                            with(i, "File Actions").DDEType = "Make Directory";
                            i.Command = "/tmp/new";
                        },
                        "Make Directory /tmp/new"},
        DescriptionCase{"SendKeys", [](auto& i) { with(i, "Send Keys").Keystrokes = "abc[ENTER]"; },
                        "abc[ENTER]"},
        DescriptionCase{"SendKeystrokes",
                        [](auto& i) { with(i, "Send Keystrokes").Keystrokes = "x"; }, "x"},
        DescriptionCase{"Dde",
                        [](auto& i) {
                            // DDE writes the type, application name and topic in that order.
                            with(i, "DDE").DDEType = "Execute";
                            i.DDEApplicationName = "app";
                            i.DDEApplicationTopic = "topic";
                        },
                        "Execute app topic"},
        DescriptionCase{"DisplayMessage",
                        [](auto& i) {
                            // SecondsToWait is zero here and the buttons in FocusOnWindow are left
                            // out; the next case sets it to 1 and they appear between angle
                            // brackets.
                            with(i, "Display Message").DDEApplicationName = "Backup done";
                            i.DDEApplicationTopic = "Note";
                            i.FocusOnWindow = "OK|Cancel";
                        },
                        "Backup done Note"},
        DescriptionCase{"DisplayMessageDialogWithButtons",
                        [](auto& i) {
                            with(i, "Display Message").DDEApplicationName = "Go on?";
                            i.DDEApplicationTopic = "Ask";
                            i.SecondsToWait = 1;
                            i.FocusOnWindow = "Yes|No";
                        },
                        "Go on? Ask <Yes|No>"},
        DescriptionCase{"SetFocus", [](auto& i) { with(i, "Set Focus").FocusOnWindow = "Editor"; },
                        "Editor"},
        DescriptionCase{"SetFocusContaining",
                        [](auto& i) {
                            // Set Focus adds WaitForWindow as "(containing ...)" after the window.
                            with(i, "Set Focus").FocusOnWindow = "Editor";
                            i.WaitForWindow = "draft";
                        },
                        "Editor (containing draft)"},
        DescriptionCase{"Wait90Seconds", [](auto& i) { with(i, "Wait").SecondsToWait = 90; },
                        "90 seconds"},
        DescriptionCase{"Wait180SecondsAreMinutes",
                        [](auto& i) { with(i, "Wait").SecondsToWait = 180; }, "3 minutes"},
        DescriptionCase{"Wait150SecondsAreNoWholeMinutes",
                        [](auto& i) { with(i, "Wait").SecondsToWait = 150; }, "150 seconds"},
        DescriptionCase{"Wait120SecondsAreNotAbove120",
                        [](auto& i) { with(i, "Wait").SecondsToWait = 120; }, "120 seconds"},
        DescriptionCase{"WaitSecondsAndWindow",
                        [](auto& i) {
                            // Wait with seconds and a window writes the seconds, then the
                            // condition word from DDEApplicationName, then the window.
                            with(i, "Wait").SecondsToWait = 30;
                            i.DDEApplicationName = "Both";
                            i.WaitForWindow = "Editor";
                        },
                        "30 seconds Both Editor"},
        DescriptionCase{"WaitWindowOnly",
                        [](auto& i) {
                            // Without seconds, Wait writes only the window, and takes the
                            // contained text from FocusOnWindow, not from WaitForWindow as Set
                            // Focus does.
                            with(i, "Wait").WaitForWindow = "Editor";
                            i.FocusOnWindow = "draft";
                        },
                        "Editor (containing draft)"},
        DescriptionCase{"IfWindow",
                        [](auto& i) {
                            // If Window writes the title and then the existence word; the next
                            // case inserts FocusOnWindow as "(containing ...)" between them.
                            with(i, "If Window...").WindowTitleToCheckFor = "Editor";
                            i.WindowExistance = "Exists";
                        },
                        "Editor Exists"},
        DescriptionCase{"IfWindowContaining",
                        [](auto& i) {
                            with(i, "If Window...").WindowTitleToCheckFor = "Editor";
                            i.FocusOnWindow = "draft";
                            i.WindowExistance = "Does not exist";
                        },
                        "Editor (containing draft) Does not exist"},
        DescriptionCase{"SendEmail", [](auto& i) { with(i, "Send Email").EmailID = 12; },
                        "Message #12"},
        DescriptionCase{"SendEmailWithSubject",
                        [](auto& i) {
                            // A subject in WindowTitleToCheckFor is put in front of the message
                            // number, joined by " - ".
                            with(i, "Send Email").EmailID = 12;
                            i.WindowTitleToCheckFor = "Report";
                        },
                        "Report - Message #12"},
        DescriptionCase{"IfTimeElapsedInMinutes",
                        [](auto& i) { with(i, "If Time Elapsed...").TimeElapsed = 86400; },
                        "1440 minutes"},
        DescriptionCase{"ExitScriptHasNone", [](auto& i) { with(i, "Exit Script").Command = "x"; },
                        ""},
        DescriptionCase{"LongTextIsCutTo128",
                        [](auto& i) { with(i, "Comment").Command = std::string(200, 'c'); },
                        std::string(128, 'c')}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace vt
