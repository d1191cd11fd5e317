/*
 * Tests the per-task script item store on top of the ScriptStoreTest fixture, whose addTask and
 * addItem seed tasks and items and whose layout lists a task's items as "sequence:command".
 * Appending, copying and deleting are checked to touch only the named task. clearAll deletes only
 * after a Yes to its question, and VerifyLinks removes items whose task record no longer exists.
 */
#include "script/script_item_form.hpp"
#include "script/script_items.hpp"
#include "script/verify_links.hpp"
#include "support/fake_dialogs.hpp"
#include "support/script_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using Layout = std::vector<std::string>;

class ScriptItemsTest : public test::ScriptStoreTest {};

TEST_F(ScriptItemsTest, AppendsAfterTheLastItemOfItsTaskOnly) {
    const auto task = addTask();
    const auto other = addTask();
    addItem(task, 4, "a");
    addItem(other, 9, "x");
    ScriptItems items(store());
    auto item = NewScriptItem(task);
    item.Command = "b";
    // The new sequence is one past the highest among task's own items: 4 becomes 5, and other's
    // item at 9 is ignored.
    items.append(item);
    EXPECT_EQ(item.Sequence, 5);
    auto first = NewScriptItem(addTask());
    // A task with no items starts at 1.
    items.append(first);
    EXPECT_EQ(first.Sequence, 1);
    EXPECT_EQ(layout(task), (Layout{"4:a", "5:b"}));
    EXPECT_EQ(items.itemsOf(other).size(), 1U);
}

TEST_F(ScriptItemsTest, CopiesAndDeletesATasksItemsByTaskId) {
    const auto task = addTask();
    const auto copy = addTask();
    const auto bystander = addTask();
    addItem(task, 1, "a");
    addItem(task, 2, "b");
    addItem(bystander, 1, "z");
    ScriptItems items(store());
    // copyItems returns how many items it copied and leaves the source task's items in place,
    // keeping their sequences.
    EXPECT_EQ(items.copyItems(task, copy), 2);
    EXPECT_EQ(layout(copy), (Layout{"1:a", "2:b"}));
    EXPECT_EQ(layout(task), (Layout{"1:a", "2:b"}));

    EXPECT_EQ(items.deleteItems(task), 2);
    EXPECT_TRUE(layout(task).empty());
    EXPECT_EQ(layout(copy), (Layout{"1:a", "2:b"}));
    EXPECT_EQ(layout(bystander), (Layout{"1:z"}));
}

TEST_F(ScriptItemsTest, ClearAllDeletesOnlyWhenTheUserSaysYes) {
    const auto task = addTask();
    addItem(task, 1, "a");
    test::FakeDialogs dialogs;
    ScriptItems items(store());
    // Each answer is queued before the call that asks for it; No leaves the one item and returns
    // false.
    dialogs.queueAnswer(Answer::No);
    EXPECT_FALSE(items.clearAll(dialogs, task));
    EXPECT_EQ(layout(task).size(), 1U);
    dialogs.queueAnswer(Answer::Yes);
    EXPECT_TRUE(items.clearAll(dialogs, task));
    EXPECT_TRUE(layout(task).empty());
    ASSERT_EQ(dialogs.questions().size(), 2U);
    EXPECT_EQ(dialogs.questions()[0].text, "Delete all script items for the current task?");
    EXPECT_EQ(dialogs.questions()[0].choice, Choice::YesNo);
}

TEST_F(ScriptItemsTest, VerifyLinksRemovesExactlyTheOrphans) {
    const auto kept = addTask();
    const auto gone = addTask();
    const auto alsoKept = addTask();
    addItem(kept, 1, "k1");
    addItem(gone, 1, "g1");
    addItem(gone, 2, "g2");
    addItem(alsoKept, 1, "a1");
    // Task 999 was never added, so this item is an orphan from the start.
    addItem(999, 1, "never had a task");
    ScheduleRecord probe;
    probe.ID = gone;
    Table<ScheduleRecord> tasks(store());
    tasks.remove(*tasks.getByKey("KEYID", probe));

    std::vector<int> progress;
    // 3 is the two items of the removed task plus the one under 999; the callback receives whole
    // percents.
    EXPECT_EQ(VerifyLinks(store(), [&](int percent) { progress.push_back(percent); }), 3);
    EXPECT_EQ(layout(kept), (Layout{"1:k1"}));
    EXPECT_EQ(layout(alsoKept), (Layout{"1:a1"}));
    EXPECT_TRUE(layout(gone).empty());
    EXPECT_TRUE(layout(999).empty());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    // A second pass finds nothing left to remove.
    EXPECT_EQ(VerifyLinks(store()), 0);
}

} // namespace
} // namespace vt
