/*
 * Tests the editor side of a script item record. NewScriptItem gives a new item's defaults, and
 * ShowScriptItem turns a stored ScriptingRecord into a form whose fields are normalised by action.
 * CompleteScriptItemForSave stamps the form's item before it is written and returns a message only
 * on an error. The form holds the normalised record in item and the tab it is shown on in
 * shownAction. For actions shown on the Other tab, the real action name is in otherName, and
 * saving copies otherName back into Action. UnattachedItemMessage and MissingInformationMessage
 * build the messages for an item without a task and for a field left empty.
 */
#include "script/script_item_form.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(NewScriptItemTest, HasTheEditorDefaults) {
    const auto item = NewScriptItem(42);
    EXPECT_EQ(item.ID, 42);
    EXPECT_EQ(item.Action, "Send Keys");
    EXPECT_EQ(item.WindowExistance, "Window Exists");
    EXPECT_EQ(item.IfTimeElapsed, "Greater Than");
    // 86400 is one day in seconds.
    EXPECT_EQ(item.TimeElapsed, 86400);
}

// stored fills a record before it is shown; check receives the form ShowScriptItem made from it.
struct ShowCase {
    std::string name;
    std::function<void(ScriptingRecord&)> stored;
    std::function<void(const ScriptItemForm&)> check;
};

void PrintTo(const ShowCase& c, std::ostream* out) {
    *out << c.name;
}

class ShowScriptItemTest : public ::testing::TestWithParam<ShowCase> {};

// The record gets ID 1 before the case fills in the rest.
TEST_P(ShowScriptItemTest, NormalisesByAction) {
    ScriptingRecord item;
    item.ID = 1;
    GetParam().stored(item);
    GetParam().check(ShowScriptItem(item));
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ShowScriptItemTest,
    ::testing::Values(
        ShowCase{"WaitWithoutConditionIsEither", [](auto& i) { i.Action = "Wait"; },
                 [](const auto& f) {
                     // A Wait without a condition is given "Either"; the next case shows a stored
                     // "Both" is kept.
                     EXPECT_EQ(f.shownAction, "Wait");
                     EXPECT_EQ(f.item.DDEApplicationName, "Either");
                 }},
        ShowCase{"WaitKeepsBoth",
                 [](auto& i) {
                     i.Action = "Wait";
                     i.DDEApplicationName = "Both";
                 },
                 [](const auto& f) { EXPECT_EQ(f.item.DDEApplicationName, "Both"); }},
        ShowCase{"IfWindowWithoutExistenceExists", [](auto& i) { i.Action = "If Window..."; },
                 [](const auto& f) { EXPECT_EQ(f.item.WindowExistance, "Exists"); }},
        ShowCase{"IfTimeElapsedWithoutComparisonIsLessThan",
                 [](auto& i) { i.Action = "If Time Elapsed..."; },
                 [](const auto& f) { EXPECT_EQ(f.item.IfTimeElapsed, "Less than"); }},
        ShowCase{"IfValueFillsOnlyWhatIsEmpty",
                 [](auto& i) {
                     // Only empty fields are filled: the comparison becomes "=" and the value name
                     // "FILEEXISTS", while the stored WaitForWindow of "7" stays.
                     i.Action = "If Value...";
                     i.WaitForWindow = "7";
                 },
                 [](const auto& f) {
                     EXPECT_EQ(f.item.WindowTitleToCheckFor, "=");
                     EXPECT_EQ(f.item.Command, "FILEEXISTS");
                     EXPECT_EQ(f.item.WaitForWindow, "7");
                 }},
        ShowCase{"SetValueOfUnknownKindIsPlainWithoutIni",
                 [](auto& i) {
                     // An unrecognised Set Value kind becomes "Set value", and its INI file and
                     // section are cleared; the next case shows "Set value from INI" keeps its
                     // file.
                     i.Action = "Set Value";
                     i.DDEType = "Set something";
                     i.DDEApplicationName = "a.ini";
                     i.DDEApplicationTopic = "Section";
                 },
                 [](const auto& f) {
                     EXPECT_EQ(f.item.DDEType, "Set value");
                     EXPECT_EQ(f.item.DDEApplicationName, "");
                     EXPECT_EQ(f.item.DDEApplicationTopic, "");
                 }},
        ShowCase{"SetValueFromIniKeepsItsIni",
                 [](auto& i) {
                     i.Action = "Set Value";
                     i.DDEType = "Set value from INI";
                     i.DDEApplicationName = "a.ini";
                 },
                 [](const auto& f) { EXPECT_EQ(f.item.DDEApplicationName, "a.ini"); }},
        ShowCase{"FileActionOfUnknownKindIsCopy",
                 [](auto& i) {
                     // An unknown file action becomes Copy, while the stored "File Exists" is
                     // shown as "If File Exists".
                     i.Action = "File Actions";
                     i.DDEType = "Shred";
                 },
                 [](const auto& f) { EXPECT_EQ(f.item.DDEType, "Copy"); }},
        ShowCase{"FileExistsKeepsItsMeaning",
                 [](auto& i) {
                     i.Action = "File Actions";
                     i.DDEType = "File Exists";
                 },
                 [](const auto& f) { EXPECT_EQ(f.item.DDEType, "If File Exists"); }},
        ShowCase{"StartScriptAppend",
                 [](auto& i) {
                     // The cases show Path mapped to the mode by its first letter: "A" gives
                     // Append, "jump" gives Jump, and "Xylophone" falls to Insert.
                     i.Action = "Start Script";
                     i.Path = "A";
                 },
                 [](const auto& f) { EXPECT_EQ(f.item.Path, "Append"); }},
        ShowCase{"StartScriptJump",
                 [](auto& i) {
                     i.Action = "Start Script";
                     i.Path = "jump";
                 },
                 [](const auto& f) { EXPECT_EQ(f.item.Path, "Jump to (Execute and skip)"); }},
        ShowCase{"StartScriptAnyOtherLetterIsInsert",
                 [](auto& i) {
                     i.Action = "Start Script";
                     i.Path = "Xylophone";
                 },
                 [](const auto& f) { EXPECT_EQ(f.item.Path, "Insert (Execute and continue)"); }},
        ShowCase{"ExitScriptIsShownAsOther", [](auto& i) { i.Action = "Exit Script"; },
                 [](const auto& f) {
                     // Exit Script and any unknown action are shown on the Other tab with their
                     // own name in otherName; DDE keeps its tab, and Send Keystrokes is shown as
                     // Send Keys.
                     EXPECT_EQ(f.shownAction, "Other");
                     EXPECT_EQ(f.otherName, "Exit Script");
                 }},
        ShowCase{"UnknownActionIsShownAsOther", [](auto& i) { i.Action = "Beep Twice"; },
                 [](const auto& f) {
                     EXPECT_EQ(f.shownAction, "Other");
                     EXPECT_EQ(f.otherName, "Beep Twice");
                 }},
        ShowCase{"DdeKeepsItsOwnTab", [](auto& i) { i.Action = "DDE"; },
                 [](const auto& f) { EXPECT_EQ(f.shownAction, "DDE"); }},
        ShowCase{"SendKeystrokesIsSendKeys", [](auto& i) { i.Action = "Send Keystrokes"; },
                 [](const auto& f) { EXPECT_EQ(f.shownAction, "Send Keys"); }}),
    [](const auto& info) { return info.param.name; });

// A valid item gives no message. The editor's name, date and time go into ChangedBy, ChangedDate
// and ChangedTime, and on this first save FirstTaskID takes the item's ID of 7.
TEST(CompleteScriptItemForSaveTest, StampsTheEditorAndKeepsTheFirstTask) {
    auto form = ShowScriptItem(NewScriptItem(7));
    EXPECT_FALSE(CompleteScriptItemForSave(form, "ann", 70000, 12345));
    EXPECT_EQ(form.item.Action, "Send Keys");
    EXPECT_EQ(form.item.ChangedBy, "ann");
    EXPECT_EQ(form.item.ChangedDate, 70000);
    EXPECT_EQ(form.item.ChangedTime, 12345);
    EXPECT_EQ(form.item.FirstTaskID, 7);

    // Copied to another task, the item keeps the task it was first saved for.
    form.item.ID = 9;
    // After the ID changes to 9, a second save updates the stamp but leaves FirstTaskID at 7.
    CompleteScriptItemForSave(form, "bob", 70001, 1);
    EXPECT_EQ(form.item.FirstTaskID, 7);
    EXPECT_EQ(form.item.ChangedBy, "bob");
}

TEST(CompleteScriptItemForSaveTest, OtherTakesTheChosenNameOrIsSavedWithAnError) {
    ScriptingRecord item;
    item.ID = 1;
    item.Action = "Exit Script";
    auto form = ShowScriptItem(item);
    EXPECT_FALSE(CompleteScriptItemForSave(form, "ann", 1, 1));
    EXPECT_EQ(form.item.Action, "Exit Script");

    // The word "Other" itself is no real action. The item is still saved with Action "Other", and
    // an "Error" message asks for it to be entered again.
    form.otherName = "Other";
    const auto error = CompleteScriptItemForSave(form, "ann", 1, 1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->title, "Error");
    EXPECT_EQ(error->text, "\"Other\" script item not recorded correctly.  Re-enter.");
    EXPECT_EQ(form.item.Action, "Other");
}

TEST(UnattachedItemMessageTest, NamesTheCurrentTaskWhenTheItemHasNone) {
    ScriptingRecord item;
    // The item's ID is left at its default, so it counts as unattached and the message names the
    // current task, 31.
    const auto message = UnattachedItemMessage(item, 31);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Internal Error");
    EXPECT_EQ(message->text, "Unable to attach script to scheduled item.  Schedule ID is 31");
    item.ID = 31;
    // With the ID set to 31, no message is returned.
    EXPECT_FALSE(UnattachedItemMessage(item, 31));
    // The field name is followed by " must be entered.".
    EXPECT_EQ(MissingInformationMessage("Program").text, "Program must be entered.");
}

} // namespace
} // namespace vt
