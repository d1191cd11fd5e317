// The rows of the task list's views: key order from the index, hot key holders left out,
// records read only for the rows asked for, and reloads that tell whether the rows changed.

#include "schedule/task_list_source.hpp"
#include "store/transaction.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::Hm;

// Each test gets its own database through the fixture member, so the rows seen in a test come only
// from the tasks that test adds.
class TaskListSourceTest : public ::testing::Test {
protected:
    // Starts from a Once task at the given date and time and overrides description, category and
    // disabled flag before storing it; the returned value is the record as built here, not one
    // read back from the store.
    ScheduleRecord add(const std::string& description, DayNumber date, TimeOfDay time,
                       const std::string& category = "General", std::uint8_t disabled = 0) {
        ScheduleRecord task = test::TaskOf("Once", date, time);
        task.Description = description;
        task.Category = category;
        task.Disabled = disabled;
        Table<ScheduleRecord>(db.store()).add(task);
        return task;
    }

    // Walks the rows through recordAt, which reads records on demand, and writes "(gone)" for a
    // row whose record has disappeared since the last reload.
    std::vector<std::string> descriptions(TaskListSource& source) {
        std::vector<std::string> shown;
        for (std::size_t row = 0; row < source.rowCount(); ++row) {
            const auto* task = source.recordAt(row);
            shown.push_back(task != nullptr ? task->Description : "(gone)");
        }
        return shown;
    }

    // Builds a fresh source for each call, so no cache or earlier row list carries over between
    // views; view, day and category are all set before the single reload that builds the rows.
    std::vector<std::string> view(TaskListView which, DayNumber day = kNoDate,
                                  const std::string& category = {}) {
        TaskListSource source(db.store());
        source.setView(which);
        source.setDay(day);
        source.setCategory(category);
        source.reload();
        return descriptions(source);
    }

    test::ProgramDatabase db;
    const DayNumber today = MakeDate(3, 10, 2027);
};

// Rows are ordered by date, then time, whatever order the tasks were added in. Both hot key
// holders, one marked by category and one by type, are absent from every view. The disabled
// "tomorrow" task appears in the date and category views but not in Pending.
TEST_F(TaskListSourceTest, EachViewShowsItsTasksInItsKeyOrderWithoutHotKeyHolders) {
    add("late", today, Hm(18, 0), "Work");
    add("early", today, Hm(8, 0), "Home");
    add("tomorrow", today + 1, Hm(7, 0), "Work", 1);
    add("yesterday", today - 1, Hm(23, 0), "Home");
    add("hot key", today, Hm(9, 0), "Hot Key");
    auto typed = test::TaskOf("Once", today, Hm(10, 0));
    typed.TaskType = "Hot Key";
    typed.Description = "hot key by type";
    typed.Category = "Keys";
    Table<ScheduleRecord>(db.store()).add(typed);

    EXPECT_EQ(view(TaskListView::AllByDate),
              (std::vector<std::string>{"yesterday", "early", "late", "tomorrow"}));
    EXPECT_EQ(view(TaskListView::SelectedDay, today), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(view(TaskListView::SelectedDay, today + 5), std::vector<std::string>{});
    EXPECT_EQ(view(TaskListView::ByCategory, kNoDate, "Work"),
              (std::vector<std::string>{"late", "tomorrow"}));
    EXPECT_EQ(view(TaskListView::ByCategory, kNoDate, "Hot Key"), std::vector<std::string>{});
    EXPECT_EQ(view(TaskListView::Pending),
              (std::vector<std::string>{"yesterday", "early", "late"}));

    // Asked without a reload, categoriesInUse returns sorted names; "Keys" comes from the task
    // that is a hot key holder by type, while the "Hot Key" category is left out and "General" is
    // absent because no task here uses it.
    TaskListSource source(db.store());
    EXPECT_EQ(source.categoriesInUse(), (std::vector<std::string>{"Home", "Keys", "Work"}));
}

TEST_F(TaskListSourceTest, OnlyTheRowsAskedForAreReadAndTheCacheStaysSmall) {
    // One transaction wraps the two thousand adds and is committed before the source is built.
    Transaction transaction(db.store());
    for (int i = 0; i < 2000; ++i) {
        // Ten tasks per day at 08:00 through 08:09, so task i lands on today + i/10; task 1999,
        // for example, sits on today + 199 at 08:09 and is the last row.
        add("task " + std::to_string(i), today + i / 10, Hm(8, i % 10));
    }
    transaction.commit();
    TaskListSource source(db.store());
    // The reload only counts and orders keys; no record is read yet, as the zero below confirms.
    EXPECT_EQ(source.reload(), RowsChange::Changed);
    EXPECT_EQ(source.rowCount(), 2000U);
    EXPECT_EQ(source.recordsRead(), 0U);

    ASSERT_NE(source.recordAt(1999), nullptr);
    EXPECT_EQ(source.recordAt(1999)->Description, "task 1999");
    EXPECT_EQ(source.recordsRead(), 1U);

    // Reading kCacheSize + 10 rows in order pushes the earliest entries, row 0 among them, out of
    // the cache.
    for (std::size_t row = 0; row < TaskListSource::kCacheSize + 10; ++row) {
        source.recordAt(row);
    }
    const auto read = source.recordsRead();
    source.recordAt(TaskListSource::kCacheSize + 5); // still cached
    EXPECT_EQ(source.recordsRead(), read);
    source.recordAt(0); // forgotten: the oldest records left the cache
    EXPECT_EQ(source.recordsRead(), read + 1);
}

TEST_F(TaskListSourceTest, AReloadSaysWhetherTheRowsChangedAndReadsChangedRecordsAgain) {
    auto first = add("first", today, Hm(8, 0));
    add("second", today, Hm(9, 0));
    TaskListSource source(db.store());
    source.reload();
    EXPECT_EQ(source.recordAt(0)->Description, "first");

    // Only the description changes, so the key position stays; the reload reports Same, yet the
    // next recordAt returns the new text, so a record changed in place is read again rather than
    // served from the old cache.
    first.Description = "first, renamed";
    Table<ScheduleRecord>(db.store()).put(first);
    EXPECT_EQ(source.reload(), RowsChange::Same);
    EXPECT_EQ(source.recordAt(0)->Description, "first, renamed");

    // Moving the task from 08:00 to 10:00 puts it after "second", so the row order changes and the
    // reload reports Changed.
    first.Time = Hm(10, 0);
    Table<ScheduleRecord>(db.store()).put(first);
    EXPECT_EQ(source.reload(), RowsChange::Changed);
    EXPECT_EQ(descriptions(source), (std::vector<std::string>{"second", "first, renamed"}));
    // rowOf maps a stored row id back to its index in the current row list.
    EXPECT_EQ(source.rowOf(first.RowId), 1U);

    // A record removed after the reload shows as gone until the next one.
    EXPECT_EQ(source.reload(), RowsChange::Same);
    // Removed between reloads: the row still counts, but its record reads as null until the next
    // reload drops it.
    Table<ScheduleRecord>(db.store()).remove(first);
    EXPECT_EQ(source.recordAt(1), nullptr);
    EXPECT_EQ(source.reload(), RowsChange::Changed);
    EXPECT_EQ(source.rowCount(), 1U);
    EXPECT_EQ(source.rowOf(first.RowId), std::nullopt);
}

// Rows are 0 "before", 1 "today", 2 "after"; the hot key holder dated today is not a row, so the
// lookup from today lands on the 09:00 task.
TEST_F(TaskListSourceTest, TheFirstRowFromADateIsFoundPastHotKeyHolders) {
    add("before", today - 2, Hm(8, 0));
    add("hot key", today, Hm(7, 0), "Hot Key");
    add("today", today, Hm(9, 0));
    add("after", today + 3, Hm(9, 0));
    TaskListSource source(db.store());
    source.reload();
    EXPECT_EQ(source.firstRowFrom(today), 1U);
    // No task falls on today + 1, so the answer is the next later row, "after" on today + 3; from
    // today + 4 no row remains.
    EXPECT_EQ(source.firstRowFrom(today + 1), 2U);
    EXPECT_EQ(source.firstRowFrom(today + 4), std::nullopt);
    // In the category view the same date lookup finds no row, even though the General tasks dated
    // today are listed.
    source.setView(TaskListView::ByCategory);
    source.setCategory("General");
    source.reload();
    EXPECT_EQ(source.firstRowFrom(today), std::nullopt);
}

} // namespace
} // namespace vt
