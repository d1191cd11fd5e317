/*
 * Tests ScriptItemLine and ScriptTextWriter. ScriptItemLine turns one ScriptItemBody into a line
 * of script text, or into nothing for actions outside the format. ScriptTextWriter joins those
 * lines with CRLF endings and indents the lines inside If Window and If Time Elapsed blocks. The
 * item helper builds a body from an action and an optional field setter, so each case shows only
 * the fields it needs.
 */
#include "scripttext/script_text_writer.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace vt {
namespace {

// The fill callback is optional; an empty std::function is skipped, so a bare action is tested
// with default fields.
ScriptItemBody item(std::string action, const std::function<void(ScriptItemBody&)>& fill = {}) {
    ScriptItemBody body;
    body.Action = std::move(action);
    if (fill) {
        fill(body);
    }
    return body;
}

// A named case: the item and the exact line it must produce.
struct LineCase {
    std::string name;
    ScriptItemBody item;
    std::string line;
};

TEST(ScriptItemLineTest, EachActionWritesItsKeywordAndArguments) {
    const LineCase cases[] = {
        {"exit", item("Exit Script"), "EXIT"},
        {"close, no path", item("Close Program", [](auto& i) { i.Command = "gedit"; }),
         "CLOSE gedit"},
        {"close, empty command kept before the path",
         item("Close Program", [](auto& i) { i.Path = "notes"; }), "CLOSE \"\" notes"},
        {"start, program path quoted",
         item("Start Program",
              [](auto& i) {
                  // With the default option digits "0210" only the program is written, quoted
                  // because it holds backslashes.
                  i.Command = "C:\\Tools\\run.exe";
                  i.DDEApplicationName = "0210";
              }),
         "START \"C:\\Tools\\run.exe\""},
        {"start, every option",
         item("Start Program",
              [](auto& i) {
                  // Every non-default option is written in a fixed order after an empty Path
                  // written as "": WAIT from TimeElapsed, PRIORITY, MODE, ACTION, and /TRANSLATE
                  // last, read from the digits 1, 3, 7 and 1.
                  i.Command = "xterm";
                  i.DDEApplicationName = "1371";
                  i.TimeElapsed = 30;
                  i.DDEApplicationTopic = "Print";
              }),
         "START xterm \"\" WAIT=30 PRIORITY=3 MODE=7 ACTION=Print /TRANSLATE"},
        {"start, a verb with a blank is not written",
         item("Start Program",
              [](auto& i) {
                  // An ACTION verb containing a blank is left out, while PRIORITY=1 comes from the
                  // second digit of "0110".
                  i.Command = "a";
                  i.Path = "b";
                  i.DDEApplicationName = "0110";
                  i.DDEApplicationTopic = "Open With";
              }),
         "START a b PRIORITY=1"},
        {"keys verbatim",
         item("Send Keys", [](auto& i) { i.Keystrokes = "Hello, \"you\" [ENTER]"; }),
         "KEYS Hello, \"you\" [ENTER]"},
        {"keystrokes alias", item("Send Keystrokes", [](auto& i) { i.Keystrokes = "x"; }),
         "KEYS x"},
        {"display with dialog flag",
         item("Display Message",
              [](auto& i) {
                  // The message's CR LF become <13><10> inside quotes. SecondsToWait 1 adds
                  // "/WAIT" after an empty "" in the third place, quoted like any value with a
                  // slash.
                  i.DDEApplicationName = "Backup done\r\nAll good";
                  i.DDEApplicationTopic = "Backup";
                  i.SecondsToWait = 1;
              }),
         "DISPLAY \"Backup done<13><10>All good\" Backup \"\" \"/WAIT\""},
        {"dde long name",
         item("DDE (Dynamic Data Exchange)",
              [](auto& i) {
                  // A name without blanks or slashes stays bare, while "/org/app" is quoted.
                  i.DDEApplicationName = "org.app";
                  i.DDEApplicationTopic = "/org/app";
                  i.DDECommand = "Run";
              }),
         "DDE org.app \"/org/app\" Run"},
        {"focus", item("Set Focus", [](auto& i) { i.FocusOnWindow = "Untitled - Editor"; }),
         "FOCUS \"Untitled - Editor\""},
        {"file delete takes one parameter",
         item("File Actions",
              [](auto& i) {
                  // Delete writes only Command; Path is not written.
                  i.DDEType = "Delete";
                  i.Command = "old.txt";
                  i.Path = "ignored";
              }),
         "FILE Delete old.txt"},
        {"file copy",
         item("File Actions",
              [](auto& i) {
                  // A two-word type is quoted, and Make Directory writes both Command and Path.
                  i.DDEType = "Make Directory";
                  i.Command = "new";
                  i.Path = "x";
              }),
         "FILE \"Make Directory\" new x"},
        {"file ftp with credentials",
         item("File Actions",
              [](auto& i) {
                  // The padded user and the password in DDEApplicationTopic come out as two words
                  // without the padding.
                  i.DDEType = "FTP Upload";
                  i.Command = "a.txt";
                  i.Path = "b.txt";
                  i.DDEApplicationName = "ftp.example.org";
                  i.DDEApplicationTopic = std::string("anna") + std::string(124, ' ') + "secret";
              }),
         "FILE \"FTP Upload\" a.txt b.txt ftp.example.org anna secret"},
        {"file http",
         item("File Actions",
              [](auto& i) {
                  // HTTP writes the host but not DDEApplicationTopic.
                  i.DDEType = "HTTP Download";
                  i.Command = "page";
                  i.Path = "out";
                  i.DDEApplicationName = "host";
                  i.DDEApplicationTopic = "never written";
              }),
         "FILE \"HTTP Download\" page out host"},
        {"email", item("Send Email", [](auto& i) { i.EmailID = 12; }), "EMAIL 12"},
        {"set",
         item("Set Value",
              [](auto& i) {
                  // Set Value picks its keyword from DDEType; SET writes Path then Command.
                  i.DDEType = "Set value";
                  i.Path = "Name";
                  i.Command = "[TODAY]";
              }),
         "SET Name [TODAY]"},
        {"get ini",
         item("Set Value",
              [](auto& i) {
                  // GETINI writes "" where Command would go, then the file and the section.
                  i.DDEType = "Set value from INI";
                  i.Path = "Key";
                  i.DDEApplicationName = "app.ini";
                  i.DDEApplicationTopic = "Main";
              }),
         "GETINI Key \"\" app.ini Main"},
        {"set ini",
         item("Set Value",
              [](auto& i) {
                  // With no file or section set, SETINI ends after the value.
                  i.DDEType = "Set INI from value";
                  i.Path = "Key";
                  i.Command = "v";
              }),
         "SETINI Key v"},
        {"if value",
         item("If Value...",
              [](auto& i) {
                  // IF writes Command, operator and value in that order; "<>" stays bare.
                  i.Command = "FILEEXISTS";
                  i.WindowTitleToCheckFor = "<>";
                  i.WaitForWindow = "1";
              }),
         "IF FILEEXISTS <> 1"},
        {"start script",
         item("Start Script",
              [](auto& i) {
                  // The script path is quoted for its slashes and the mode word is written as it
                  // stands.
                  i.Command = "/home/u/next.vts";
                  i.Path = "Append";
              }),
         "SCRIPT \"/home/u/next.vts\" Append"},
        {"wait seconds", item("Wait", [](auto& i) { i.SecondsToWait = 5; }), "WAIT 5"},
        {"wait nothing", item("Wait"), "WAIT 0"},
        {"wait window",
         item("Wait",
              [](auto& i) {
                  // A window name with a blank is quoted, and no number is written when there are
                  // no seconds.
                  i.WaitForWindow = "Save As";
                  i.FocusOnWindow = "OK";
              }),
         "WAIT \"Save As\" OK"},
        {"wait both",
         item("Wait",
              [](auto& i) {
                  // With both seconds and a window, the combining word leads, then the seconds,
                  // then the window.
                  i.SecondsToWait = 10;
                  i.WaitForWindow = "Save";
                  i.DDEApplicationName = "Both";
              }),
         "WAIT Both 10 Save"},
        {"wait with no combining word",
         item("Wait",
              [](auto& i) {
                  // An empty combining word is written as Either.
                  i.SecondsToWait = 10;
                  i.WaitForWindow = "Save";
              }),
         "WAIT Either 10 Save"},
        {"if window",
         item("If Window...",
              [](auto& i) {
                  // "Does not exist" gives IFNOTWINDOW and the exists wording gives IFWINDOW; the
                  // focus window follows the title when set.
                  i.WindowTitleToCheckFor = "Mail";
                  i.WindowExistance = "Window Exists";
              }),
         "IFWINDOW Mail"},
        {"if not window",
         item("If Window...",
              [](auto& i) {
                  i.WindowTitleToCheckFor = "Mail";
                  i.FocusOnWindow = "Inbox";
                  i.WindowExistance = "Does not exist";
              }),
         "IFNOTWINDOW Mail Inbox"},
        {"if time",
         item("If Time Elapsed...",
              [](auto& i) {
                  // "Greater Than" writes IFTIME and "Less than" writes IFTIMELESS, each followed
                  // by the seconds.
                  i.IfTimeElapsed = "Greater Than";
                  i.TimeElapsed = 60;
              }),
         "IFTIME 60"},
        {"if time less",
         item("If Time Elapsed...",
              [](auto& i) {
                  i.IfTimeElapsed = "Less than";
                  i.TimeElapsed = 5;
              }),
         "IFTIMELESS 5"},
        {"end", item("...End If"), "END"},
        {"comment", item("Comment", [](auto& i) { i.Command = "step two"; }),
         "COMMENT \"step two\""},
    };
    for (const auto& c : cases) {
        // value_or makes a missing line fail visibly as "(no line)".
        EXPECT_EQ(ScriptItemLine(c.item).value_or("(no line)"), c.line) << c.name;
    }
}

TEST(ScriptItemLineTest, ActionsOutsideTheFormatHaveNoLine) {
    // Action names are matched exactly, so lower-case "send keys" has no line, unlike "Send Keys".
    for (const auto* action : {"Wait for Program End", "**End**", "Other", "", "send keys"}) {
        EXPECT_FALSE(ScriptItemLine(item(action)).has_value()) << action;
    }
}

TEST(ScriptTextWriterTest, IndentsConditionBlocksAndEndsEveryLineWithCrLf) {
    // The writer keeps an indent depth of three blanks per level: If Window and If Time Elapsed
    // raise it after their line, End If lowers it before its line, and If Value and items with no
    // line leave it unchanged.
    ScriptTextWriter writer;
    writer.add(item("...End If")); // never below the margin
    writer.add(item("If Window...", [](auto& i) { i.WindowExistance = "Exists"; }));
    writer.add(item("If Time Elapsed..."));
    writer.add(item("If Value..."));          // does not indent
    writer.add(item("Wait for Program End")); // no line
    writer.add(item("...End If"));
    writer.add(item("...End If"));
    writer.add(item("Exit Script"));
    // END at depth 0 stays at 0; IFWINDOW raises the depth to 1 and IFTIME to 2; IF is written at
    // 2 without raising it, and the two ENDs bring it back to 0 before EXIT.
    EXPECT_EQ(writer.text(), "END\r\n"
                             "IFWINDOW\r\n"
                             "   IFTIME 0\r\n"
                             "      IF\r\n"
                             "   END\r\n"
                             "END\r\n"
                             "EXIT\r\n");
}

TEST(ScriptTextWriterTest, IndentationStopsAtTwentyFourBlanks) {
    ScriptTextWriter writer;
    // Ten raises would give 30 blanks, but the indent stops at 24, eight levels.
    for (int i = 0; i < 10; ++i) {
        writer.add(item("If Time Elapsed..."));
    }
    writer.add(item("Exit Script"));
    const auto& text = writer.text();
    // rfind starting three characters before the end skips the final CRLF, so lastLine is the EXIT
    // line with its own ending.
    const auto lastLine = text.substr(text.rfind("\r\n", text.size() - 3) + 2);
    EXPECT_EQ(lastLine, std::string(24, ' ') + "EXIT\r\n");
}

TEST(ScriptTextWriterTest, AScriptWithOnlyExitIsOneLine) {
    ScriptTextWriter writer;
    // Even a single line gets a trailing CRLF.
    writer.add(item("Exit Script"));
    EXPECT_EQ(writer.text(), "EXIT\r\n");
}

} // namespace
} // namespace vt
