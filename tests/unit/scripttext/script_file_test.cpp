/*
 * Checks how tab-separated exchange text becomes script items. Known action names are normalised
 * (the alias "Send Keystrokes" becomes "Send Keys", "EITHER" becomes "Either"), records with a
 * blank action are dropped, and every record with an unknown action is listed. A damaged text or
 * an unopenable file reports a problem and no items.
 */
#include "scripttext/script_file.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(ScriptFileItemsTest, RecordsBecomeNormalisedItemsAndUnknownActionsAreListed) {
    // Of five records only the first and fourth become items; the blank-action record is dropped
    // without notice, and each "Fly Away" record is listed, so a repeated unknown action appears
    // twice.
    const auto content = ScriptFileItems(ParseExchangeText("Send Keystrokes\thello\t\t\t\t\t\n"
                                                           "Fly Away\tx\t\t\t\t\t\n"
                                                           "\tblank\t\t\t\t\t\n"
                                                           "Wait\t5\tSave\tEITHER\t\t\t\n"
                                                           "Fly Away\ty\t\t\t\t\t\n"));
    EXPECT_FALSE(content.problem.has_value());
    ASSERT_EQ(content.items.size(), 2u);
    EXPECT_EQ(content.items[0].Action, "Send Keys");
    EXPECT_EQ(content.items[0].Keystrokes, "hello");
    EXPECT_EQ(content.items[1].DDEApplicationName, "Either");
    EXPECT_EQ(content.items[1].SecondsToWait, 5);
    EXPECT_EQ(content.unknownActions, (std::vector<std::string>{"Fly Away", "Fly Away"}));
}

TEST(ScriptFileItemsTest, AnUnreadableFileGivesNoItems) {
    const auto damaged = ScriptFileItems(ParseExchangeText("Comment\ta\t\t\t\t\t\nComment\n"));
    ASSERT_TRUE(damaged.problem.has_value());
    EXPECT_EQ(damaged.problem->lineNumber, 2);
    EXPECT_TRUE(damaged.items.empty());
    const auto missing = ReadScriptFile("/nonexistent/folder/script.vts");
    ASSERT_TRUE(missing.problem.has_value());
    EXPECT_EQ(missing.problem->lineNumber, 0);
}

} // namespace
} // namespace vt
