#include "organiser/todo_edit.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace vt {
namespace {

class TodoEditTest : public ::testing::Test {
protected:
    TodoEditTest() {
        RecordStore::createFile(m_folder / "VT97.TPS", programSchema());
        m_store = RecordStore::open(m_folder / "VT97.TPS", programSchema());
    }

    void addItems(int count) {
        for (int i = 0; i < count; ++i) {
            TodoRecord item;
            item.ToDo = "item " + std::to_string(i);
            // Each pass builds a temporary Table over the same store; the rows live in the store,
            // not in the Table object.
            Table<TodoRecord>(*m_store).add(item);
        }
    }

    TodoRecord stored(std::int64_t rowId) {
        return *Table<TodoRecord>(*m_store).getByPosition(rowId);
    }

    test::TempFolder m_folder;
    std::unique_ptr<RecordStore> m_store;
    test::FakeClock m_clock{MakeDate(3, 15, 2024), 9 * kOneHour + 1};
    test::FakeDialogs m_dialogs;
};

TEST_F(TodoEditTest, FirstSaveNumbersTheItemByTheFileAndLaterSavesKeepIt) {
    addItems(7);
    TodoRecord fresh;
    fresh.ToDo = "Call the plumber";
    TodoEdit edit(fresh);
    ASSERT_TRUE(edit.save(*m_store, m_clock, "ada", m_dialogs));
    // Seven rows were already in the file when the item was first saved, and its FirstID is 7.
    EXPECT_EQ(edit.item().FirstID, 7);

    addItems(3);
    m_clock.set(MakeDate(3, 16, 2024), 10 * kOneHour + 1);
    // Reopening from the stored row after three more rows were added must not renumber it. FirstID
    // stays 7, while the changed-by name, date and time come from this second save.
    TodoEdit again(stored(edit.item().RowId));
    again.item().Priority = 2;
    ASSERT_TRUE(again.save(*m_store, m_clock, "bob", m_dialogs));

    const TodoRecord saved = stored(edit.item().RowId);
    EXPECT_EQ(saved.FirstID, 7);
    EXPECT_EQ(saved.Priority, 2);
    EXPECT_EQ(saved.ChangedBy, "bob");
    EXPECT_EQ(saved.ChangedDate, MakeDate(3, 16, 2024));
    EXPECT_EQ(saved.ChangedTime, 10 * kOneHour + 1);
    // The count is 7 + 1 + 3 = 11 rows, so the second save updated the row in place instead of
    // adding one.
    EXPECT_EQ(Table<TodoRecord>(*m_store).count(), 11);
}

TEST_F(TodoEditTest, ABlankCategoryOpensAsGeneral) {
    TodoRecord item;
    item.Category = "   ";
    // A category of only blanks opens as "General"; any other category is kept as it is.
    EXPECT_EQ(TodoEdit(item).item().Category, "General");
    item.Category = "Home";
    EXPECT_EQ(TodoEdit(item).item().Category, "Home");
}

TEST_F(TodoEditTest, TickingDoneStampsTheCompletionOnlyForAnItemNotDoneBefore) {
    TodoRecord open;
    open.ToDo = "open";
    TodoEdit edit(open);
    // An item that was not done takes the clock's current date and time as its completion stamp.
    edit.setDone(true, m_clock);
    EXPECT_EQ(edit.item().Done, 1);
    EXPECT_EQ(edit.item().CompletionDate, MakeDate(3, 15, 2024));
    EXPECT_EQ(edit.item().CompletionTime, 9 * kOneHour + 1);

    TodoRecord done;
    done.ToDo = "done long ago";
    done.Done = 1;
    done.CompletionDate = MakeDate(1, 2, 2020);
    done.CompletionTime = 5 * kOneHour + 1;
    TodoEdit reopened(done);
    // Unticking and ticking again within one edit does not count as newly done, because the item
    // was done when it was opened. The 2020 completion stamp therefore survives the save.
    reopened.setDone(false, m_clock);
    reopened.setDone(true, m_clock);
    ASSERT_TRUE(reopened.save(*m_store, m_clock, "ada", m_dialogs));
    const TodoRecord saved = stored(reopened.item().RowId);
    EXPECT_EQ(saved.CompletionDate, MakeDate(1, 2, 2020));
    EXPECT_EQ(saved.CompletionTime, 5 * kOneHour + 1);
}

TEST_F(TodoEditTest, ABlankToDoIsRefusedWithTheMissingInformationBox) {
    TodoRecord blank;
    blank.ToDo = "  ";
    TodoEdit edit(blank);
    // Text of only blanks counts as missing, and missingField names the field by its label.
    EXPECT_EQ(edit.missingField(), "To Do");
    EXPECT_FALSE(edit.save(*m_store, m_clock, "ada", m_dialogs));
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].title, "Missing Information");
    EXPECT_EQ(m_dialogs.messages()[0].text, "To Do must be entered.");
    // The refused save writes nothing: the table stays empty and exactly one message box was
    // shown.
    EXPECT_EQ(Table<TodoRecord>(*m_store).count(), 0);
}

} // namespace
} // namespace vt
