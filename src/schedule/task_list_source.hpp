#pragma once
// The rows of one view of the task list, read so that a list of any length opens and scrolls
// quickly: the view's key order is read from the key's index alone (store positions, no
// records), and a record is read by its position only when a row is shown, then kept in a
// small cache. Hot key script holders are left out of every view.

#include "core/day_number.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"
#include "store/table.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vt {

// The views of the task list.
enum class TaskListView {
    SelectedDay, // the tasks dated the chosen day (KEYDATE)
    AllByDate,   // every task by date and time (KEYDATE)
    ByCategory,  // the tasks of the chosen category (KEYCATEGORY)
    Pending,     // the enabled tasks in the order the scheduler reaches them (KEYDATEENABLED)
};

// Whether a reload found the rows as they were.
enum class RowsChange { Same, Changed };

class TaskListSource {
public:
    // How many records the cache keeps; a screenful of rows is far fewer.
    static constexpr std::size_t kCacheSize = 512;

    // The rows of `store`'s tasks; nothing is read until reload().
    explicit TaskListSource(RecordStore& store);

    // Chooses the view, the day of SelectedDay and the category of ByCategory; reload() reads it.
    void setView(TaskListView view) { m_view = view; }
    void setDay(DayNumber day) { m_day = day; }
    void setCategory(std::string category) { m_category = std::move(category); }
    TaskListView view() const { return m_view; }
    DayNumber day() const { return m_day; }
    const std::string& category() const { return m_category; }

    // Reads the view's key order again and forgets the cached records; returns whether the rows
    // (which records, in which order) differ from before. Throws StoreError.
    RowsChange reload();
    // The two halves of reload(), for a caller that must announce a change before it is made:
    // readRows() forgets the cached records and returns the view's rows when they differ from
    // the shown ones (nullopt when they do not); showRows() makes them the shown rows.
    std::optional<std::vector<std::int64_t>> readRows();
    void showRows(std::vector<std::int64_t> rows);

    // How many rows the view has.
    std::size_t rowCount() const { return m_positions.size(); }
    // The store position of the record of `row`.
    std::int64_t positionAt(std::size_t row) const { return m_positions.at(row); }
    // The row of the record at store position `position`; nullopt when the view does not hold it.
    std::optional<std::size_t> rowOf(std::int64_t position) const;

    // The record of `row`, from the cache or read from the store; null when it has gone since
    // the last reload. Valid until the next call. Throws StoreError.
    const ScheduleRecord* recordAt(std::size_t row);

    // The first row dated `date` or later in the view's order; nullopt when there is none (or
    // the view is not ordered by date). Throws StoreError.
    std::optional<std::size_t> firstRowFrom(DayNumber date);

    // The categories the tasks are filed under (not blank, not "Hot Key"), in name order. Throws
    // StoreError.
    std::vector<std::string> categoriesInUse();

    // How many records have been read from the store since the source was made (for tests and
    // measurements of how little a view reads).
    std::size_t recordsRead() const { return m_recordsRead; }

private:
    std::vector<std::int64_t> readPositions();
    std::vector<std::int64_t> hotKeyPositions();

    RecordStore& m_store;
    Table<ScheduleRecord> m_tasks;
    TaskListView m_view = TaskListView::AllByDate;
    DayNumber m_day = kNoDate;
    std::string m_category;
    std::vector<std::int64_t> m_positions;
    std::unordered_map<std::int64_t, ScheduleRecord> m_cache;
    // Cached positions, oldest first, so the cache forgets the records read longest ago.
    std::deque<std::int64_t> m_cacheOrder;
    std::size_t m_recordsRead = 0;
};

} // namespace vt
