/*
 * Builds a task list view from store positions rather than records. readPositions takes the chosen
 * view's key range and drops hot key holders. reload compares that range with the shown rows.
 * recordAt reads a record by its position only when asked, and keeps at most kCacheSize records.
 * Every reload empties the cache, even when the rows are unchanged.
 */
#include "schedule/task_list_source.hpp"

#include "core/fixed_text.hpp"
#include "schedule/task_row.hpp"
#include "schedule/task_texts.hpp"
#include "store/key_positions.hpp"

#include <algorithm>

namespace vt {

namespace {

constexpr std::string_view kTable = "SCHEDULE";

} // namespace

TaskListSource::TaskListSource(RecordStore& store)
    : m_store(store)
    , m_tasks(store) {}

// Example: if the view's positions are still {12, 40, 7}, readRows returns nullopt and the shown
// rows stay; any other list, even the same positions in a new order, replaces them.
RowsChange TaskListSource::reload() {
    auto rows = readRows();
    if (!rows) {
        return RowsChange::Same;
    }
    showRows(std::move(*rows));
    return RowsChange::Changed;
}

std::optional<std::vector<std::int64_t>> TaskListSource::readRows() {
    auto positions = readPositions();
    m_cache.clear();
    m_cacheOrder.clear();
    // The cache is already cleared here, so an unchanged view still reads its records again on the
    // next recordAt.
    if (positions == m_positions) {
        return std::nullopt;
    }
    return positions;
}

void TaskListSource::showRows(std::vector<std::int64_t> rows) {
    m_positions = std::move(rows);
    m_cache.clear();
    m_cacheOrder.clear();
}

std::vector<std::int64_t> TaskListSource::readPositions() {
    std::vector<std::int64_t> positions;
    switch (m_view) {
    // SelectedDay and ByCategory fix the key's leading value to the chosen day or category,
    // Pending fixes it to 0, and AllByDate takes the whole index.
    case TaskListView::SelectedDay:
        positions = PositionsInKeyOrder(m_store, kTable, "KEYDATE", {std::int64_t{m_day}});
        break;
    case TaskListView::AllByDate:
        positions = PositionsInKeyOrder(m_store, kTable, "KEYDATE");
        break;
    case TaskListView::ByCategory:
        positions = PositionsInKeyOrder(m_store, kTable, "KEYCATEGORY",
                                        {std::string(clipTrailingBlanks(m_category))});
        break;
    case TaskListView::Pending:
        positions = PositionsInKeyOrder(m_store, kTable, "KEYDATEENABLED", {std::int64_t{0}});
        break;
    }
    // Hot key holders are few: their positions come from two short index ranges, and are taken
    // out of the view without reading any record.
    const auto hotKeys = hotKeyPositions();
    if (!hotKeys.empty()) {
        // binary_search is correct only because hotKeyPositions returns its positions sorted.
        std::erase_if(positions, [&hotKeys](std::int64_t position) {
            return std::binary_search(hotKeys.begin(), hotKeys.end(), position);
        });
    }
    return positions;
}

// A record matched by both keys appears twice in the result, which does no harm to the binary
// search that uses it.
std::vector<std::int64_t> TaskListSource::hotKeyPositions() {
    const std::string hotKey(kTaskTypeHotKey);
    auto positions = PositionsInKeyOrder(m_store, kTable, "KEYCATEGORY", {hotKey});
    const auto byType = PositionsInKeyOrder(m_store, kTable, "KEYTASKNAME", {hotKey});
    positions.insert(positions.end(), byType.begin(), byType.end());
    std::sort(positions.begin(), positions.end());
    return positions;
}

std::optional<std::size_t> TaskListSource::rowOf(std::int64_t position) const {
    // This is a linear search over the shown rows, so its cost grows with the length of the view.
    const auto found = std::find(m_positions.begin(), m_positions.end(), position);
    if (found == m_positions.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - m_positions.begin());
}

const ScheduleRecord* TaskListSource::recordAt(std::size_t row) {
    if (row >= m_positions.size()) {
        return nullptr;
    }
    const std::int64_t position = m_positions[row];
    if (const auto cached = m_cache.find(position); cached != m_cache.end()) {
        return &cached->second;
    }
    auto record = m_tasks.getByPosition(position);
    // The count also covers a position that no longer holds a record; that case returns null and
    // nothing is cached.
    ++m_recordsRead;
    if (!record) {
        return nullptr;
    }
    // Eviction is first in, first out: a cache hit does not move its position, so the record read
    // earliest goes first however often it is used.
    while (m_cache.size() >= kCacheSize && !m_cacheOrder.empty()) {
        m_cache.erase(m_cacheOrder.front());
        m_cacheOrder.pop_front();
    }
    m_cacheOrder.push_back(position);
    return &m_cache.emplace(position, std::move(*record)).first->second;
}

std::optional<std::size_t> TaskListSource::firstRowFrom(DayNumber date) {
    if (m_view == TaskListView::ByCategory) {
        return std::nullopt;
    }
    const char* key = m_view == TaskListView::Pending ? "KEYDATEENABLED" : "KEYDATE";
    auto cursor = m_tasks.cursor(key);
    ScheduleRecord probe;
    // The cursor starts at the key made of this date and kNoTime, and records are then taken in
    // key order from there.
    probe.Date = date;
    probe.Time = kNoTime;
    cursor.setAtKey(probe);
    // The first record at the key that the view shows (hot key holders are passed over).
    while (auto record = cursor.next()) {
        // In the Pending view, reaching a disabled record ends the search with no row.
        if (m_view == TaskListView::Pending && record->Disabled != 0) {
            return std::nullopt;
        }
        if (auto row = rowOf(record->RowId)) {
            return row;
        }
        // A record that is missing from the rows and is not a hot key holder means the shown rows
        // no longer match the store, so no later row is offered.
        if (!IsHotKeyHolder(*record)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::vector<std::string> TaskListSource::categoriesInUse() {
    std::vector<std::string> categories;
    for (const auto& value : DistinctLeadingValues(m_store, kTable, "KEYCATEGORY")) {
        // get_if passes over any leading value that is not a string.
        const auto* name = std::get_if<std::string>(&value);
        // A blank category cannot be chosen; hot key holders are never listed.
        if (name != nullptr && !name->empty() && *name != kTaskTypeHotKey) {
            categories.push_back(*name);
        }
    }
    return categories;
}

} // namespace vt
