/*
 * Tests ScriptItemOrder, which moves one task's script items within their order by rewriting
 * Sequence numbers in the store and can renumber them consecutively. The fixture gives one task
 * four items a to d at 10, 20, 30 and 40, and a second task one item at 50. Each check expects
 * that second item untouched. layout lists a task's items as "sequence:command". A failed store
 * update is reported through the fake dialogs, and the remaining steps still run.
 */
#include "script/script_item_order.hpp"
#include "script/script_items.hpp"
#include "support/fake_dialogs.hpp"
#include "support/script_fixtures.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vt {
namespace {

using Layout = std::vector<std::string>;

class ScriptItemOrderTest : public test::ScriptStoreTest {
protected:
    ScriptItemOrderTest() {
        m_task = addTask();
        m_other = addTask();
        for (int i = 1; i <= 4; ++i) {
            addItem(m_task, i * 10, std::string(1, static_cast<char>('a' + i - 1)));
        }
        addItem(m_other, 50, "x");
    }

    // A fresh ScriptItemOrder is built for each call; the result is the moved record, or none when
    // nothing moved.
    std::optional<ScriptingRecord> move(std::int32_t sequence, ItemMove how) {
        return ScriptItemOrder(store(), dialogs).move(m_task, sequence, how);
    }

    // sqlite3_total_changes counts rows changed over the connection's life, so an unchanged count
    // shows that nothing was written.
    int writes() { return sqlite3_total_changes(store().connection().handle()); }

    test::FakeDialogs dialogs;
    std::int32_t m_task = 0;
    std::int32_t m_other = 0;
};

TEST_F(ScriptItemOrderTest, MovesOnePlaceOrAllTheWay) {
    struct Case {
        std::int32_t sequence;
        ItemMove how;
        Layout after;
        std::int32_t landed;
    };
    // Up and Down swap with the neighbour, so the item takes its neighbour's number (30 up lands
    // on 20). ToTop and ToBottom shift the items in between by one place: c to the top leaves a at
    // 20 and b at 30.
    const std::vector<Case> cases{
        {30, ItemMove::Up, {"10:a", "20:c", "30:b", "40:d"}, 20},
        {20, ItemMove::Down, {"10:a", "20:c", "30:b", "40:d"}, 30},
        {30, ItemMove::ToTop, {"10:c", "20:a", "30:b", "40:d"}, 10},
        {20, ItemMove::ToBottom, {"10:a", "20:c", "30:d", "40:b"}, 40},
    };
    for (const auto& c : cases) {
        // Each case starts from the same unmoved order.
        ScriptItemOrder(store(), dialogs).renumber(m_task, 1);
        ScriptItems items(store());
        for (auto item : items.itemsOf(m_task)) {
            item.Sequence = static_cast<std::int32_t>(10 * (item.Command[0] - 'a' + 1));
            items.save(item);
        }
        const auto moved = move(c.sequence, c.how);
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->Sequence, c.landed);
        EXPECT_EQ(layout(m_task), c.after);
        EXPECT_EQ(layout(m_other), (Layout{"50:x"}));
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(ScriptItemOrderTest, FirstUpAndLastDownChangeAndWriteNothing) {
    const auto before = writes();
    EXPECT_FALSE(move(10, ItemMove::Up));
    EXPECT_FALSE(move(10, ItemMove::ToTop));
    EXPECT_FALSE(move(40, ItemMove::Down));
    EXPECT_FALSE(move(40, ItemMove::ToBottom));
    // No item holds 25, so there is nothing to move.
    EXPECT_FALSE(move(25, ItemMove::Down)) << "no item there";
    EXPECT_EQ(writes(), before);
    EXPECT_EQ(layout(m_task), (Layout{"10:a", "20:b", "30:c", "40:d"}));
}

TEST_F(ScriptItemOrderTest, AFailedStepIsReportedAndTheOthersGoOn) {
    // The store refuses to give any item sequence 20 (the neighbour's shift into it).
    store().connection().execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON SCRIPTING WHEN NEW.Sequence = 20 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The item is still returned although the steps after parking it fail.
    const auto moved = move(20, ItemMove::Down);
    ASSERT_TRUE(moved);
    // The neighbour could not move up, so the parked item could not take its place either;
    // nothing is lost, the item stays parked after the last one.
    EXPECT_EQ(layout(m_task), (Layout{"10:a", "30:c", "40:d", "41:b"}));
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[0].title, "Error!");
    EXPECT_EQ(messages[0].text, "Record swap error: \nrefused (1811)\nScripting, SCR:KeyID\n"
                                "Key Field SCR:ID = " +
                                    std::to_string(m_task) +
                                    "\nKey Field SCR:Sequence = 20\nSection = Shift Stage");
    // The second message reports the failed final step at 30, after the first reported the shift
    // into 20.
    EXPECT_NE(messages[1].text.find("Key Field SCR:Sequence = 30\nSection = Final Move"),
              std::string::npos)
        << messages[1].text;
}

TEST_F(ScriptItemOrderTest, RenumbersConsecutivelyUpwardsAndDownwards) {
    ScriptItemOrder order(store(), dialogs);
    // The count returned is the number of items given a new number.
    EXPECT_EQ(order.renumber(m_task, 1), 4);
    EXPECT_EQ(layout(m_task), (Layout{"1:a", "2:b", "3:c", "4:d"}));
    // Starting higher moves every item up past numbers the others still hold.
    EXPECT_EQ(order.renumber(m_task, 2), 4);
    EXPECT_EQ(layout(m_task), (Layout{"2:a", "3:b", "4:c", "5:d"}));
    // Every item already holds its number, so nothing is renumbered and 0 comes back.
    EXPECT_EQ(order.renumber(m_task, 2), 0);
    EXPECT_EQ(layout(m_other), (Layout{"50:x"}));
    EXPECT_TRUE(dialogs.calls().empty());
}

} // namespace
} // namespace vt
