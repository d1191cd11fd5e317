/*
 * Tests saving and deleting script templates against the store fixture. A blank description is
 * refused with one dialog message, and saving with a source template id copies that template's
 * detail rows to the saved one. Deleting removes only the deleted template's own details.
 * FakeDialogs records each message so its title and text can be checked.
 */
#include "scripttext/owned_items.hpp"
#include "scripttext/script_template_store.hpp"
#include "support/fake_dialogs.hpp"
#include "support/script_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

class ScriptTemplateStoreTest : public test::ScriptStoreTest {
protected:
    // Adds a Comment detail row straight into the detail table, so items exist without going
    // through SaveScriptTemplate.
    void addDetail(std::int32_t templateId, std::int32_t sequence, const std::string& command) {
        ScriptTemplateDetailRecord detail;
        detail.WIZ_ID = templateId;
        detail.Sequence = sequence;
        detail.Action = "Comment";
        detail.Command = command;
        Table<ScriptTemplateDetailRecord>(store()).add(detail);
    }

    // Lists a template's items as "sequence:command" strings in the order OwnedItems yields them,
    // so one comparison checks both numbering and content.
    std::vector<std::string> commandsOf(std::int32_t templateId) {
        std::vector<std::string> result;
        for (const auto& item : OwnedItems(store(), ScriptOwner::Template, templateId)) {
            result.push_back(std::to_string(item.Sequence) + ":" + item.Command);
        }
        return result;
    }

    test::FakeDialogs m_dialogs;
};

TEST_F(ScriptTemplateStoreTest, ADescriptionIsRequired) {
    ScriptTemplateRecord entry;
    // A description of blanks only counts as missing: no record is added and exactly one message
    // is shown.
    entry.Description = "   ";
    EXPECT_FALSE(SaveScriptTemplate(store(), entry, 0, m_dialogs));
    EXPECT_EQ(Table<ScriptTemplateRecord>(store()).count(), 0);
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].title, "Missing Information");
    EXPECT_EQ(m_dialogs.messages()[0].text, "Description must be entered.");
}

TEST_F(ScriptTemplateStoreTest, ACopyTakesTheItemsOfItsSourceOnceAndDeletingTakesItsItems) {
    ScriptTemplateRecord source;
    source.Description = "Report";
    ASSERT_TRUE(SaveScriptTemplate(store(), source, 0, m_dialogs));
    addDetail(source.WIZ_ID, 1, "a");
    addDetail(source.WIZ_ID, 2, "b");

    ScriptTemplateRecord copy;
    copy.Description = "Report (copy)";
    // The third argument names the template whose items are copied; the saved copy still gets an
    // id of its own.
    ASSERT_TRUE(SaveScriptTemplate(store(), copy, source.WIZ_ID, m_dialogs));
    EXPECT_NE(copy.WIZ_ID, source.WIZ_ID);
    EXPECT_EQ(commandsOf(copy.WIZ_ID), (std::vector<std::string>{"1:a", "2:b"}));
    // Passing the copy's own id as source must not duplicate its items, so the count stays at two.
    ASSERT_TRUE(SaveScriptTemplate(store(), copy, copy.WIZ_ID, m_dialogs))
        << "a template is never copied onto itself";
    EXPECT_EQ(commandsOf(copy.WIZ_ID).size(), 2u);

    // Deleting the copy takes its two details, while the source record and its two details stay.
    DeleteScriptTemplate(store(), copy);
    EXPECT_TRUE(commandsOf(copy.WIZ_ID).empty());
    EXPECT_EQ(commandsOf(source.WIZ_ID).size(), 2u);
    EXPECT_EQ(Table<ScriptTemplateRecord>(store()).count(), 1);
}

} // namespace
} // namespace vt
