/*
 * Builds a list of script items that together cover every action the script text and exchange
 * formats carry, several actions in more than one variant, and supplies a field-by-field
 * comparison for round-trip tests. Each item is made by a local helper that sets the action and
 * then lets a filling function set the other fields. Some variants set every field an action uses
 * and others set few or none, so both filled and default fields get compared. The comparison
 * reports each field that differs.
 */
#pragma once
// Script items of every action, filled as a person would fill them, for round trips through the
// script text and exchange formats.

#include "store/script_item_body.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt::test {

// One item of every action the text and exchange formats carry, in the form they read back.
inline std::vector<ScriptItemBody> everyCarriedAction() {
    std::vector<ScriptItemBody> items;
    // Each item starts as a fresh default body. The action is set before the filling function
    // runs, and items are appended in call order, so the list order follows the calls below.
    const auto add = [&](std::string action, const std::function<void(ScriptItemBody&)>& fill) {
        ScriptItemBody i;
        i.Action = std::move(action);
        fill(i);
        items.push_back(std::move(i));
    };
    // The keystrokes hold a comma, double quotes and both bracket styles, and all must come back
    // unchanged for the comparison to pass.
    add("Send Keys", [](auto& i) { i.Keystrokes = "[CTRL-S]Saved, \"ok\" {TAB}"; });
    add("Set Focus", [](auto& i) {
        i.FocusOnWindow = "Untitled - Editor";
        i.WaitForWindow = "File";
    });
    // The three Wait variants cover every field set, only a zero wait, and only a window.
    add("Wait", [](auto& i) {
        i.SecondsToWait = 30;
        i.WaitForWindow = "Save As";
        i.FocusOnWindow = "Name:";
        i.DDEApplicationName = "Either";
    });
    add("Wait", [](auto& i) { i.SecondsToWait = 0; });
    add("Wait", [](auto& i) { i.WaitForWindow = "Print"; });
    // The message text holds a CR LF pair and a tab, so line breaks and tabs inside a field must
    // survive the round trip.
    add("Display Message", [](auto& i) {
        i.DDEApplicationName = "Line one\r\nLine\ttwo";
        i.DDEApplicationTopic = "A title";
        i.FocusOnWindow = "Yes,No";
        i.SecondsToWait = 1;
    });
    add("If Window...", [](auto& i) {
        i.WindowTitleToCheckFor = "Mail";
        i.FocusOnWindow = "Inbox";
        i.WindowExistance = "Exists";
    });
    // The second variant leaves FocusOnWindow empty and uses the other existence choice.
    add("If Window...", [](auto& i) {
        i.WindowTitleToCheckFor = "Mail";
        i.WindowExistance = "Does not exist";
    });
    add("If Time Elapsed...", [](auto& i) {
        i.IfTimeElapsed = "Greater than";
        i.TimeElapsed = 600;
    });
    // Together with the item above, this covers both comparison choices.
    add("If Time Elapsed...", [](auto& i) {
        i.IfTimeElapsed = "Less than";
        i.TimeElapsed = 5;
    });
    // The comparison operator sits in WindowTitleToCheckFor and the bracketed value name in
    // WaitForWindow.
    add("If Value...", [](auto& i) {
        i.Command = "FILESIZE";
        i.WindowTitleToCheckFor = "<=";
        i.WaitForWindow = "[LIMIT]";
    });
    // Only the action is set, so only default values have to survive.
    add("...End If", [](auto&) {});
    add("Start Program", [](auto& i) {
        i.Command = "/usr/bin/xterm -e top";
        i.Path = "/tmp";
        i.DDEApplicationName = "1381";
        i.DDEApplicationTopic = "Open";
        i.TimeElapsed = 45;
    });
    // Compared with the full item above, this leaves Path, topic and TimeElapsed at their
    // defaults.
    add("Start Program", [](auto& i) {
        i.Command = "gedit";
        i.DDEApplicationName = "0210";
    });
    add("Close Program", [](auto& i) {
        i.Command = "gedit";
        i.Path = "notes";
    });
    add("Start Script", [](auto& i) {
        i.Command = "/home/u/more.vts";
        i.Path = "Append";
    });
    // These kinds each get a source with an inner space and a target. The lambda captures `kind`
    // by reference, which holds because add calls it at once.
    for (const auto* kind :
         {"Copy", "Move", "Rename", "Get File Date", "Get File Time", "Get File Size",
          "If File Exists", "Make Directory", "Remove Directory"}) {
        add("File Actions", [&](auto& i) {
            i.DDEType = kind;
            i.Command = "from file.txt";
            i.Path = "to";
        });
    }
    // These kinds are given only a Command.
    for (const auto* kind : {"Delete", "Recycle", "Log Windows"}) {
        add("File Actions", [&](auto& i) {
            i.DDEType = kind;
            i.Command = "old.txt";
        });
    }
    add("File Actions", [](auto& i) {
        i.DDEType = "FTP Upload";
        i.Command = "a.txt";
        i.Path = "/in/a.txt";
        i.DDEApplicationName = "ftp.example.org";
        // The topic puts a word, a run of 124 spaces and a second part with its own space into one
        // field, and the comparison fails if any of that is trimmed or split.
        i.DDEApplicationTopic = "anna" + std::string(124, ' ') + "pa ss";
    });
    add("File Actions", [](auto& i) {
        i.DDEType = "FTP Download";
        i.Command = "b.txt";
        i.Path = "here";
        i.DDEApplicationName = "ftp.example.org";
    });
    add("File Actions", [](auto& i) {
        i.DDEType = "HTTP Download";
        i.Command = "http://example.org/x";
        i.Path = "x.html";
        i.DDEApplicationName = "example.org";
    });
    // Send Email carries only the numeric EmailID.
    add("Send Email", [](auto& i) { i.EmailID = 17; });
    add("Set Value", [](auto& i) {
        i.DDEType = "Set value";
        i.Path = "Total";
        i.Command = "=[A]+1";
    });
    add("Set Value", [](auto& i) {
        i.DDEType = "Set value from INI";
        i.Path = "Key";
        i.DDEApplicationName = "/etc/app.ini";
        i.DDEApplicationTopic = "Main";
    });
    add("Set Value", [](auto& i) {
        i.DDEType = "Set INI from value";
        i.Path = "Key";
        // A comma inside the Command must not split the field.
        i.Command = "a,b";
        i.DDEApplicationName = "app.ini";
        i.DDEApplicationTopic = "Main";
    });
    add("Exit Script", [](auto&) {});
    // The comment text holds a comma.
    add("Comment", [](auto& i) { i.Command = "Tidy up, then stop"; });
    add("DDE (Dynamic Data Exchange)", [](auto& i) {
        i.DDEApplicationName = "org.example.App";
        i.DDEApplicationTopic = "/org/example/App";
        i.DDECommand = "org.example.App.Run now";
    });
    return items;
}

// Expects every field of `got` but the owner, sequence and change stamps to equal `want`'s.
inline void expectSameItem(const ScriptItemBody& got, const ScriptItemBody& want) {
    // EXPECT rather than ASSERT, so a single run reports every field that differs, not just the
    // first.
    EXPECT_EQ(got.Action, want.Action);
    EXPECT_EQ(got.Keystrokes, want.Keystrokes);
    EXPECT_EQ(got.SecondsToWait, want.SecondsToWait);
    EXPECT_EQ(got.WaitForWindow, want.WaitForWindow);
    EXPECT_EQ(got.FocusOnWindow, want.FocusOnWindow);
    EXPECT_EQ(got.WindowExistance, want.WindowExistance);
    EXPECT_EQ(got.WindowTitleToCheckFor, want.WindowTitleToCheckFor);
    EXPECT_EQ(got.IfTimeElapsed, want.IfTimeElapsed);
    EXPECT_EQ(got.TimeElapsed, want.TimeElapsed);
    EXPECT_EQ(got.EmailID, want.EmailID);
    EXPECT_EQ(got.Command, want.Command);
    EXPECT_EQ(got.Path, want.Path);
    EXPECT_EQ(got.DDEType, want.DDEType);
    EXPECT_EQ(got.DDEApplicationName, want.DDEApplicationName);
    EXPECT_EQ(got.DDEApplicationTopic, want.DDEApplicationTopic);
    EXPECT_EQ(got.DDELinkItem, want.DDELinkItem);
    EXPECT_EQ(got.DDECommand, want.DDECommand);
}

} // namespace vt::test
