/*
 * Tests moving script items between the store and exchange files, through ExportScriptItems and
 * ImportScriptItems and through ExportScript and ImportScript, which first ask for a file name. An
 * owner is either a task, whose items are ScriptingRecord rows under its ID, or a template, whose
 * items are ScriptTemplateDetailRecord rows under WIZ_ID. The tests check that carried actions
 * survive a round trip, that imports append after existing items, that unknown actions and damaged
 * files are reported through the fake dialogs, and how progress is reported.
 */
#include "scripttext/exchange_mapping.hpp"
#include "scripttext/script_exchange.hpp"
#include "store/script_template_detail_record.hpp"
#include "support/fake_dialogs.hpp"
#include "support/script_fixtures.hpp"
#include "support/script_item_samples.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

using test::FakeDialogs;

class ScriptExchangeTest : public test::ScriptStoreTest {
protected:
    // Exchange files go in the fixture's folder; the default name is script.vts.
    std::filesystem::path file(const std::string& name = "script.vts") { return m_folder / name; }

    void writeText(const std::filesystem::path& path, const std::string& text) {
        // Written in binary so the text reaches the file byte for byte, line ends included.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::vector<ScriptingRecord> itemsOf(std::int32_t taskId) {
        std::vector<ScriptingRecord> items;
        // Walks every item in KEYID order and keeps those of the given task.
        auto cursor = Table<ScriptingRecord>(store()).cursor("KEYID");
        while (auto item = cursor.next()) {
            if (item->ID == taskId) {
                items.push_back(*item);
            }
        }
        return items;
    }

    FakeDialogs m_dialogs;
};

TEST_F(ScriptExchangeTest, EveryActionComesBackFieldForField) {
    const auto from = addTask();
    const auto to = addTask("to");
    auto samples = test::everyCarriedAction();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ScriptingRecord item;
        // Only the item body comes from the sample; the task id and a sequence counting from 1 are
        // set here.
        static_cast<ScriptItemBody&>(item) = samples[i];
        item.ID = from;
        item.Sequence = static_cast<std::int32_t>(i + 1);
        Table<ScriptingRecord>(store()).add(item);
    }
    EXPECT_EQ(ExportScriptItems(store(), ScriptOwner::Task, from, file(), m_dialogs).items,
              static_cast<int>(samples.size()));
    EXPECT_EQ(ImportScriptItems(store(), ScriptOwner::Task, to, file(), m_dialogs).items,
              static_cast<int>(samples.size()));
    EXPECT_TRUE(m_dialogs.calls().empty());
    const auto imported = itemsOf(to);
    ASSERT_EQ(imported.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(samples[i].Action);
        if (samples[i].Action == "DDE (Dynamic Data Exchange)") {
            samples[i].Action = "DDE"; // the long name does not fit the action field
        }
        // Items imported into a task that has none get sequences from 0.
        EXPECT_EQ(imported[i].Sequence, static_cast<std::int32_t>(i));
        test::expectSameItem(imported[i], samples[i]);
    }
}

TEST_F(ScriptExchangeTest, ImportedItemsFollowTheItemsInFileOrder) {
    const auto task = addTask();
    addItem(task, 1, "one");
    addItem(task, 2, "two");
    writeText(file(), "Comment\ta\t\t\t\t\t\nComment\tb\t\t\t\t\t\nComment\tc\t\t\t\t\t\n");
    ImportScriptItems(store(), ScriptOwner::Task, task, file(), m_dialogs);
    EXPECT_EQ(layout(task), (std::vector<std::string>{"1:one", "2:two", "3:a", "4:b", "5:c"}));

    const auto empty = addTask("empty");
    ImportScriptItems(store(), ScriptOwner::Task, empty, file(), m_dialogs);
    ImportScriptItems(store(), ScriptOwner::Task, empty, file(), m_dialogs);
    // Each import continues after the last sequence: 1 and 2 are followed by 3 to 5, while an
    // empty task starts at 0 and a second import continues at 3.
    EXPECT_EQ(layout(empty), (std::vector<std::string>{"0:a", "1:b", "2:c", "3:a", "4:b", "5:c"}));
}

TEST_F(ScriptExchangeTest, ExportLeavesOutActionsTheFormatDoesNotCarry) {
    const auto task = addTask();
    addItem(task, 1, "kept", "Comment");
    addItem(task, 2, "prog", "Wait for Program End");
    addItem(task, 3, "", "**End**");
    // Wait for Program End and **End** are not written, so only the Comment counts.
    EXPECT_EQ(ExportScriptItems(store(), ScriptOwner::Task, task, file(), m_dialogs).items, 1);
    EXPECT_TRUE(m_dialogs.calls().empty());
    EXPECT_EQ(ReadExchangeFile(file()).records.size(), 1u);
}

TEST_F(ScriptExchangeTest, ImportReportsUnknownActionsAndNormalisesItems) {
    const auto task = addTask();
    // Of the seven lines, Fly Away is unknown and the line with a blank action is skipped without
    // a message, which leaves five items.
    writeText(file(), "Start Program\trun\t\t1210\t15\t\t\n"
                      "Fly Away\tx\t\t\t\t\t\n"
                      "\tblank action\t\t\t\t\t\n"
                      "Send Keystrokes\thello\t\t\t\t\t\n"
                      "Wait\t5\tSave\tand\t\t\t\n"
                      "If Window...\tWindow Exists\tMail\t\t\t\t\n"
                      "If Time Elapsed...\tGREATER THAN\t60\t\t\t\t\n");
    EXPECT_EQ(ImportScriptItems(store(), ScriptOwner::Task, task, file(), m_dialogs).items, 5);
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].title, "Import Error");
    EXPECT_EQ(m_dialogs.messages()[0].text, "Unrecognized script action: Fly Away");
    const auto items = itemsOf(task);
    ASSERT_EQ(items.size(), 5u);
    // Start Program stores its third and fourth values as DDEApplicationName and TimeElapsed.
    EXPECT_EQ(items[0].TimeElapsed, 15);
    EXPECT_EQ(items[0].DDEApplicationName, "1210");
    // The other lines are normalised: the long action name is shortened, the wait's "and" is
    // stored as Both, and the window and time tests take their stored spellings.
    EXPECT_EQ(items[1].Action, "Send Keys");
    EXPECT_EQ(items[2].DDEApplicationName, "Both");
    EXPECT_EQ(items[3].WindowExistance, "Exists");
    EXPECT_EQ(items[4].IfTimeElapsed, "Greater than");
}

TEST_F(ScriptExchangeTest, ADamagedFileAddsNothing) {
    const auto task = addTask();
    addItem(task, 1, "old");
    writeText(file(), "Comment\ta\t\t\t\t\t\nComment\tb\n");
    // The second line has only two fields, so the whole file is refused and the existing item
    // stays alone.
    EXPECT_FALSE(ImportScriptItems(store(), ScriptOwner::Task, task, file(), m_dialogs).done);
    EXPECT_EQ(layout(task), (std::vector<std::string>{"1:old"}));
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].title, "Import Error");
    EXPECT_NE(m_dialogs.messages()[0].text.find("line 2: it has 2 fields"), std::string::npos);
}

TEST_F(ScriptExchangeTest, TheChoosersAddTheExtensionAndCancelDoesNothing) {
    const auto task = addTask();
    addItem(task, 1, "note", "Comment");
    m_dialogs.queueSaveFile(file("script.txt").string());
    // The chosen name gains .vts, only that file is written, and its path is returned.
    EXPECT_EQ(ExportScript(store(), ScriptOwner::Task, task, "", m_dialogs),
              file("script.txt.vts").string());
    EXPECT_TRUE(std::filesystem::exists(file("script.txt.vts")));
    EXPECT_FALSE(std::filesystem::exists(file("script.txt")));
    EXPECT_EQ(m_dialogs.callsOf(test::DialogKind::ChooseSaveFile)[0].title, "Export to File");

    // A cancelled open chooser returns nullopt and imports nothing.
    m_dialogs.queueOpenFile(std::nullopt);
    EXPECT_EQ(ImportScript(store(), ScriptOwner::Task, task, "", m_dialogs), std::nullopt);
    m_dialogs.queueOpenFile(file("script.txt.vts").string());
    ImportScript(store(), ScriptOwner::Task, task, "", m_dialogs);
    EXPECT_EQ(layout(task), (std::vector<std::string>{"1:note", "2:note"}));
    EXPECT_EQ(m_dialogs.callsOf(test::DialogKind::ChooseOpenFile)[0].title,
              "Choose File to Import");
}

TEST_F(ScriptExchangeTest, TemplateItemsExchangeUnderTheirTemplate) {
    ScriptTemplateDetailRecord detail;
    detail.WIZ_ID = 4;
    detail.Sequence = 1;
    detail.Action = "Comment";
    detail.Command = "from template";
    Table<ScriptTemplateDetailRecord> details(store());
    details.add(detail);
    ExportScriptItems(store(), ScriptOwner::Template, 4, file(), m_dialogs);
    // Template 9 has no details, so its import starts at 0; importing back into template 4
    // continues after its sequence 1.
    ImportScriptItems(store(), ScriptOwner::Template, 9, file(), m_dialogs);
    ImportScriptItems(store(), ScriptOwner::Template, 4, file(), m_dialogs);
    std::vector<std::string> seen;
    auto cursor = details.cursor("K_WIZ_ID");
    while (auto item = cursor.next()) {
        seen.push_back(std::to_string(item->WIZ_ID) + ":" + std::to_string(item->Sequence) + ":" +
                       item->Command);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"4:1:from template", "4:2:from template",
                                              "9:0:from template"}));
}

TEST_F(ScriptExchangeTest, ProgressRunsFromZeroToOneHundredOnce) {
    const auto task = addTask();
    writeText(file(), "Comment\ta\t\t\t\t\t\nComment\tb\t\t\t\t\t\nComment\tc\t\t\t\t\t\n");
    std::vector<int> percents;
    ImportScriptItems(store(), ScriptOwner::Task, task, file(), m_dialogs,
                      [&](int percent) { percents.push_back(percent); });
    // Three records give 0, 33, 66 and 100, with 66.7 reported as 66.
    EXPECT_EQ(percents, (std::vector<int>{0, 33, 66, 100}));
    percents.clear();
    ExportScriptItems(store(), ScriptOwner::Task, addTask("empty"), file("empty.vts"), m_dialogs,
                      [&](int percent) { percents.push_back(percent); });
    // An export with no items reports only the start and the end.
    EXPECT_EQ(percents, (std::vector<int>{0, 100}));
}

} // namespace
} // namespace vt
