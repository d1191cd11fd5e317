/*
 * Tests ParseScriptText, which reads script text line by line into ScriptItemBody records. The
 * keyword picks the action and the arguments fill its fields. An item's Sequence is its line
 * number, so blank lines leave gaps, and unknown keywords are collected with their line number and
 * remaining text. Text produced by ScriptTextWriter must parse back to the same items. Most cases
 * go through onlyItem, which expects exactly one item and no unknown lines.
 */
#include "scripttext/script_text_reader.hpp"
#include "scripttext/script_text_writer.hpp"
#include "support/script_item_samples.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Returns an empty body when parsing gave no item, so the check lambdas can still run after the
// failed expectation.
ScriptItemBody onlyItem(std::string_view text) {
    const auto parsed = ParseScriptText(text);
    EXPECT_TRUE(parsed.unknownLines.empty()) << text;
    EXPECT_EQ(parsed.items.size(), 1u) << text;
    return parsed.items.empty() ? ScriptItemBody{} : parsed.items.front();
}

// Pairs one line of text with the field checks for the item it should produce.
struct ReadCase {
    std::string line;
    std::function<void(const ScriptItemBody&)> check;
};

TEST(ParseScriptTextTest, EachKeywordFillsItsFields) {
    const ReadCase cases[] = {
        {"start \"C:\\Tools\\run.exe\" C:\\Tools WAIT=30 MODE=7 ACTION=print",
         [](const auto& i) {
             // WAIT=30 goes to TimeElapsed. DDEApplicationName keeps one digit per option, as
             // these cases show: the wait flag, PRIORITY, MODE and /TRANSLATE, with "0210" when
             // none are given. Here that gives 1, the default 2, 7 and 0.
             EXPECT_EQ(i.Action, "Start Program");
             EXPECT_EQ(i.Command, "C:\\Tools\\run.exe");
             EXPECT_EQ(i.Path, "C:\\Tools");
             EXPECT_EQ(i.TimeElapsed, 30);
             EXPECT_EQ(i.DDEApplicationName, "1270");
             EXPECT_EQ(i.DDEApplicationTopic, "Print");
         }},
        {"START x \"\" PRIORITY=1 /translate ACTION=runas now",
         [](const auto& i) {
             // An empty quoted argument gives an empty Path and no WAIT leaves TimeElapsed 0. The
             // trailing "now" is ignored, and the ACTION verb is stored in a fixed spelling:
             // "print" became "Print" above, "runas" becomes "RUNAS".
             EXPECT_EQ(i.Path, "");
             EXPECT_EQ(i.DDEApplicationName, "0111");
             EXPECT_EQ(i.DDEApplicationTopic, "RUNAS");
             EXPECT_EQ(i.TimeElapsed, 0);
         }},
        {"START x",
         [](const auto& i) {
             // With no options the digits are the defaults and there is no verb.
             EXPECT_EQ(i.DDEApplicationName, "0210");
             EXPECT_EQ(i.DDEApplicationTopic, "");
         }},
        {"FILE make new",
         [](const auto& i) {
             EXPECT_EQ(i.Action, "File Actions");
             // The file verb is matched without regard to case, even a quoted multi-word one, and
             // stored in its display spelling; a verb it does not know, such as "shred", becomes
             // Copy.
             EXPECT_EQ(i.DDEType, "Make Directory");
             EXPECT_EQ(i.Command, "new");
         }},
        {"FILE \"get file size\" a.txt",
         [](const auto& i) { EXPECT_EQ(i.DDEType, "Get File Size"); }},
        {"FILE shred a.txt", [](const auto& i) { EXPECT_EQ(i.DDEType, "Copy"); }},
        {"FILE ftp a b host anna secret",
         [](const auto& i) {
             // FTP takes host, user and password after the two paths. User and password share
             // DDEApplicationTopic, with the user padded to 128 characters ("anna" plus 124
             // blanks) before the password.
             EXPECT_EQ(i.DDEType, "FTP Download");
             EXPECT_EQ(i.Path, "b");
             EXPECT_EQ(i.DDEApplicationName, "host");
             EXPECT_EQ(i.DDEApplicationTopic, "anna" + std::string(124, ' ') + "secret");
         }},
        {"FILE copy a b host anna secret",
         [](const auto& i) {
             // For copy the host and credential words are dropped.
             EXPECT_EQ(i.DDEApplicationName, "");
             EXPECT_EQ(i.DDEApplicationTopic, "");
         }},
        {"SCRIPT next.vts jump",
         [](const auto& i) { EXPECT_EQ(i.Path, "Jump to (Execute and skip)"); }},
        {"SCRIPT next.vts i",
         [](const auto& i) { EXPECT_EQ(i.Path, "Insert (Execute and continue)"); }},
        {"SCRIPT next.vts Later", [](const auto& i) { EXPECT_EQ(i.Path, "Later"); }},
        {"WAIT or 5 Save OK",
         [](const auto& i) {
             // A leading "or" is kept as typed in DDEApplicationName; seconds, the window to wait
             // for and the window to focus follow in that order.
             EXPECT_EQ(i.DDEApplicationName, "or");
             EXPECT_EQ(i.SecondsToWait, 5);
             EXPECT_EQ(i.WaitForWindow, "Save");
             EXPECT_EQ(i.FocusOnWindow, "OK");
         }},
        {"WAIT Save OK 5",
         [](const auto& i) {
             // Without a leading combining word the seconds may come last; giving both seconds and
             // a window sets "Both".
             EXPECT_EQ(i.WaitForWindow, "Save");
             EXPECT_EQ(i.FocusOnWindow, "OK");
             EXPECT_EQ(i.SecondsToWait, 5);
             EXPECT_EQ(i.DDEApplicationName, "Both");
         }},
        {"WAIT 7 Save",
         [](const auto& i) {
             // Seconds before the window also give "Both".
             EXPECT_EQ(i.SecondsToWait, 7);
             EXPECT_EQ(i.WaitForWindow, "Save");
             EXPECT_EQ(i.DDEApplicationName, "Both");
         }},
        {"WAIT Save",
         [](const auto& i) {
             // A window alone leaves the combining word empty.
             EXPECT_EQ(i.WaitForWindow, "Save");
             EXPECT_EQ(i.DDEApplicationName, "");
         }},
        // Digits are seconds: a zero-second wait stays one, not a wait for a window named "0".
        {"WAIT 0",
         [](const auto& i) {
             EXPECT_EQ(i.SecondsToWait, 0);
             EXPECT_EQ(i.WaitForWindow, "");
         }},
        {"DISPLAY \"Hi<13><10>there\" Note /modal",
         [](const auto& i) {
             // The message is unquoted and its escapes turned back into CR LF; "/modal" sets
             // neither FocusOnWindow nor SecondsToWait.
             EXPECT_EQ(i.DDEApplicationName, "Hi\r\nthere");
             EXPECT_EQ(i.DDEApplicationTopic, "Note");
             EXPECT_EQ(i.FocusOnWindow, "");
             EXPECT_EQ(i.SecondsToWait, 0);
         }},
        {"DISPLAY Hi /Wait",
         [](const auto& i) {
             // "/Wait", in any case, sets SecondsToWait to 1, and with no title
             // DDEApplicationTopic stays empty.
             EXPECT_EQ(i.DDEApplicationTopic, "");
             EXPECT_EQ(i.SecondsToWait, 1);
         }},
        {"KEYS   two  spaces, \"kept\"",
         [](const auto& i) { EXPECT_EQ(i.Keystrokes, "  two  spaces, \"kept\""); }},
        {"COMMENT first second", [](const auto& i) { EXPECT_EQ(i.Command, "first"); }},
        {"! \"a note\"",
         [](const auto& i) {
             // "!" reads as Comment and its quoted argument is unquoted; as with COMMENT, only the
             // first argument becomes Command.
             EXPECT_EQ(i.Action, "Comment");
             EXPECT_EQ(i.Command, "a note");
         }},
        {"set Name",
         [](const auto& i) {
             // A lower-case keyword is accepted, and the value's name goes to Path.
             EXPECT_EQ(i.DDEType, "Set value");
             EXPECT_EQ(i.Path, "Name");
         }},
        {"IFNOTWINDOW Mail", [](const auto& i) { EXPECT_EQ(i.WindowExistance, "Does not exist"); }},
        {"IFTIMELESS 9",
         [](const auto& i) {
             // IFTIMELESS sets the "Less than" comparison together with the seconds.
             EXPECT_EQ(i.IfTimeElapsed, "Less than");
             EXPECT_EQ(i.TimeElapsed, 9);
         }},
        {"EMAIL 4x", [](const auto& i) { EXPECT_EQ(i.EmailID, 4); }},
        {"DDE app topic cmd",
         [](const auto& i) {
             // The third argument becomes DDECommand.
             EXPECT_EQ(i.Action, "DDE (Dynamic Data Exchange)");
             EXPECT_EQ(i.DDECommand, "cmd");
         }},
        {"     exit", [](const auto& i) { EXPECT_EQ(i.Action, "Exit Script"); }},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE labels any failure with the line being parsed.
        SCOPED_TRACE(c.line);
        c.check(onlyItem(c.line));
    }
}

TEST(ParseScriptTextTest, EveryLineTakesItsNumberAndBlankLinesAddNothing) {
    const auto parsed = ParseScriptText("EXIT\r\n\r\n   \r\nEND\nKEYS a\rCOMMENT x\r\n");
    ASSERT_EQ(parsed.items.size(), 4u);
    EXPECT_EQ(parsed.items[0].Sequence, 1);
    EXPECT_EQ(parsed.items[1].Sequence, 4);
    EXPECT_EQ(parsed.items[1].Action, "...End If");
    EXPECT_EQ(parsed.items[2].Sequence, 5);
    EXPECT_EQ(parsed.items[2].Keystrokes, "a");
    EXPECT_EQ(parsed.items[3].Sequence, 6);
}

TEST(ParseScriptTextTest, UnknownKeywordsAreReportedWithTheirLine) {
    // STOP has no arguments, so it is reported with an empty rest; only EXIT becomes an item.
    const auto parsed = ParseScriptText("EXIT\r\nJUMP over there\r\nSTOP");
    EXPECT_EQ(parsed.items.size(), 1u);
    ASSERT_EQ(parsed.unknownLines.size(), 2u);
    EXPECT_EQ(parsed.unknownLines[0].lineNumber, 2);
    EXPECT_EQ(parsed.unknownLines[0].keyword, "JUMP");
    EXPECT_EQ(parsed.unknownLines[0].rest, "over there");
    EXPECT_EQ(parsed.unknownLines[1].lineNumber, 3);
    EXPECT_EQ(parsed.unknownLines[1].rest, "");
}

TEST(ParseScriptTextTest, AQuoteInsideAValueDoesNotSurviveTheText) {
    ScriptItemBody close;
    close.Action = "Close Program";
    close.Command = "say \"hi";
    close.Path = "there";
    // The embedded double quote is not carried by the text form, so the Command read back differs
    // from the one written.
    const auto read = onlyItem(*ScriptItemLine(close));
    EXPECT_NE(read.Command, close.Command);
}

TEST(ScriptTextRoundTripTest, EveryActionComesBackFieldForField) {
    // Writes one item for every carried action, parses the whole text and compares field for
    // field; Sequence i+1 shows that each item took exactly one line.
    const auto items = test::everyCarriedAction();
    ScriptTextWriter writer;
    for (const auto& item : items) {
        writer.add(item);
    }
    const auto parsed = ParseScriptText(writer.text());
    EXPECT_TRUE(parsed.unknownLines.empty());
    ASSERT_EQ(parsed.items.size(), items.size()) << writer.text();
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(writer.text().substr(0, 0) + items[i].Action + " #" + std::to_string(i));
        EXPECT_EQ(parsed.items[i].Sequence, static_cast<int>(i + 1));
        test::expectSameItem(parsed.items[i], items[i]);
    }
}

} // namespace
} // namespace vt
