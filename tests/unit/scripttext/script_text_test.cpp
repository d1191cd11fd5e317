/*
 * Tests ScriptToText and TextToScript for both task and template owners. Rendering writes the
 * owner's items in sequence order in the script text format. Saving parses the text and replaces
 * the owner's items only when every line parses and the store takes every insert. Each failure
 * reports one message through FakeDialogs and leaves the existing items as they were; the
 * ScriptTextSave result tells the cases apart.
 */
#include "scripttext/script_text.hpp"
#include "store/script_template_detail_record.hpp"
#include "support/fake_dialogs.hpp"
#include "support/script_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::FakeDialogs;

class ScriptTextTest : public test::ScriptStoreTest {
protected:
    FakeDialogs m_dialogs;
};

TEST_F(ScriptTextTest, RendersOnlyTheTasksItemsInSequenceOrder) {
    // Items are added out of order and mixed with another task's item; Wait for Program End has no
    // text line, so only two lines come out.
    const auto task = addTask();
    const auto other = addTask("other");
    addItem(task, 7, "", "Exit Script");
    addItem(other, 1, "never", "Comment");
    addItem(task, 2, "first", "Comment");
    addItem(task, 5, "", "Wait for Program End");
    EXPECT_EQ(ScriptToText(store(), ScriptOwner::Task, task, m_dialogs),
              "COMMENT first\r\nEXIT\r\n");
    EXPECT_TRUE(m_dialogs.calls().empty());
}

TEST_F(ScriptTextTest, TaskIdZeroIsReported) {
    // Id 0 counts as no task: the text is empty and an Error message is shown.
    EXPECT_EQ(ScriptToText(store(), ScriptOwner::Task, 0, m_dialogs), "");
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].text, "No task ID");
    EXPECT_EQ(m_dialogs.messages()[0].title, "Error");
}

TEST_F(ScriptTextTest, SavingReplacesTheTasksItemsAndKeepsOtherTasks) {
    const auto task = addTask();
    const auto other = addTask("other");
    addItem(task, 1, "old one");
    addItem(task, 2, "old two");
    addItem(other, 1, "kept");
    // The blank second line makes no item but still uses its number, so EXIT is stored as sequence
    // 3 with an empty command.
    EXPECT_EQ(TextToScript(store(), ScriptOwner::Task, task, "COMMENT new\r\n\r\nEXIT", m_dialogs),
              ScriptTextSave::Saved);
    EXPECT_EQ(layout(task), (std::vector<std::string>{"1:new", "3:"}));
    EXPECT_EQ(layout(other), (std::vector<std::string>{"1:kept"}));
    // Rendering closes the gap, giving the text back without the blank line.
    EXPECT_EQ(ScriptToText(store(), ScriptOwner::Task, task, m_dialogs), "COMMENT new\r\nEXIT\r\n");
    EXPECT_TRUE(m_dialogs.calls().empty());
}

TEST_F(ScriptTextTest, AWrongLineIsShownWithItsNumberAndNothingChanges) {
    const auto task = addTask();
    addItem(task, 1, "old");
    // Parsing comes before any write, so the old item stays; the message quotes the keyword, the
    // rest of the line and its number.
    EXPECT_EQ(TextToScript(store(), ScriptOwner::Task, task, "EXIT\r\nJUMP far away", m_dialogs),
              ScriptTextSave::WrongLines);
    EXPECT_EQ(layout(task), (std::vector<std::string>{"1:old"}));
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].title, "Error");
    EXPECT_EQ(m_dialogs.messages()[0].text,
              "Unknown script action:\r\n\r\nJUMP\r\nfar away\r\n\r\nLine 2 of the text; nothing "
              "was saved.");
}

TEST_F(ScriptTextTest, EmptyTextOrNoTaskChangesNothing) {
    const auto task = addTask();
    addItem(task, 1, "old");
    // Empty text and id 0 each return their own result and message, and neither deletes anything.
    EXPECT_EQ(TextToScript(store(), ScriptOwner::Task, task, "", m_dialogs),
              ScriptTextSave::NothingToSave);
    EXPECT_EQ(TextToScript(store(), ScriptOwner::Task, 0, "EXIT", m_dialogs),
              ScriptTextSave::NoTask);
    EXPECT_EQ(layout(task), (std::vector<std::string>{"1:old"}));
    ASSERT_EQ(m_dialogs.messages().size(), 2u);
    EXPECT_EQ(m_dialogs.messages()[0].text, "Nothing to save.");
    EXPECT_EQ(m_dialogs.messages()[1].text, "No task ID");
    // A scripting row is still present after both refusals.
    EXPECT_TRUE(Table<ScriptingRecord>(store()).cursor("KEYID").next().has_value());
}

TEST_F(ScriptTextTest, AStoreFailureKeepsTheOldItems) {
    const auto task = addTask();
    addItem(task, 1, "old");
    // A SQLite trigger aborts every insert into SCRIPTING, so the save fails after parsing, and
    // the old item still being there shows a failed insert leaves no partial replacement.
    store().connection().execute("CREATE TRIGGER refuse BEFORE INSERT ON SCRIPTING BEGIN SELECT "
                                 "RAISE(ABORT, 'disk full'); END");
    EXPECT_EQ(TextToScript(store(), ScriptOwner::Task, task, "COMMENT new", m_dialogs),
              ScriptTextSave::StoreFailed);
    EXPECT_EQ(layout(task), (std::vector<std::string>{"1:old"}));
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    // The message begins with a fixed prefix followed by the store's error text.
    EXPECT_TRUE(m_dialogs.messages()[0].text.starts_with("Error adding scripting:\r\ndisk full"))
        << m_dialogs.messages()[0].text;
}

TEST_F(ScriptTextTest, ATemplatesItemsAreEditedAsTextToo) {
    // A template's details are rendered and saved through the same calls with
    // ScriptOwner::Template; [?TEXT Name] tokens are saved as typed and the task's items are
    // untouched.
    ScriptTemplateDetailRecord detail;
    detail.WIZ_ID = 3;
    detail.Sequence = 1;
    detail.Action = "Comment";
    detail.Command = "old";
    Table<ScriptTemplateDetailRecord>(store()).add(detail);
    const auto task = addTask();
    addItem(task, 1, "task item");
    EXPECT_EQ(ScriptToText(store(), ScriptOwner::Template, 3, m_dialogs), "COMMENT old\r\n");
    EXPECT_EQ(TextToScript(store(), ScriptOwner::Template, 3, "KEYS [?TEXT Name]", m_dialogs),
              ScriptTextSave::Saved);
    EXPECT_EQ(ScriptToText(store(), ScriptOwner::Template, 3, m_dialogs), "KEYS [?TEXT Name]\r\n");
    EXPECT_EQ(layout(task), (std::vector<std::string>{"1:task item"}));
}

} // namespace
} // namespace vt
