/*
 * The task list's Qt table model: the layout fixes the column order, and each cell reads its row's
 * record from TaskListSource only when a view asks for it. That record is then turned into text,
 * an icon, an icon name, a date colour, a tooltip or the task ID, depending on the role. Icons are
 * loaded once per name and kept in a cache. showView sets the source's view, day and category and
 * then calls refresh. When the source reports the same rows, refresh only marks the drawn cells
 * changed; otherwise it resets the model around showRows.
 */
#include "ui/task_list_model.hpp"

#include "core/fixed_text.hpp"
#include "core/picture.hpp"
#include "schedule/schedule_summary.hpp"
#include "schedule/task_row.hpp"
#include "ui/icon_library.hpp"
#include "ui/organiser_window_support.hpp"

#include <QBrush>
#include <QColor>

namespace vt {

namespace {

// The picture of the list's times: the user's time form, blank when there is none.
constexpr std::string_view kTimePicture = "@t7b";
// Icon names carry the old ".ico" suffix; the icon library knows them without it.
constexpr std::string_view kIconSuffix = ".ico";

// Only red, green and blue are taken, so the colour is always fully opaque.
QColor colourOf(RowColour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace

TaskListModel::TaskListModel(RecordStore& store, TaskListLayout layout, DateStyle dateStyle,
                             QObject* parent)
    : QAbstractTableModel(parent)
    , m_source(store)
    , m_layout(layout)
    , m_dateStyle(std::move(dateStyle)) {
    using C = TaskColumn;
    // The Normal layout has 7 columns, led by the State and Type icon columns. The Alternate
    // layout has 5 and no icon columns of its own: its icons go into the Description and TaskType
    // cells (see data).
    m_columns =
        layout == TaskListLayout::Normal
            ? std::vector<C>{C::State,       C::Type,     C::Date,    C::Time,
                             C::Description, C::Category, C::Schedule}
            : std::vector<C>{C::Description, C::NextRun, C::Schedule, C::TaskType, C::Category};
}

// Only the root has rows, and their number is the source's row count, so no record is read here.
int TaskListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_source.rowCount());
}

int TaskListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// Linear search over at most nine columns. For example, columnOf(TaskColumn::Time) in the
// Alternate layout gives -1.
int TaskListModel::columnOf(TaskColumn column) const {
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i] == column) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A negative row gives null without asking the source.
const ScheduleRecord* TaskListModel::taskAt(int row) const {
    if (row < 0) {
        return nullptr;
    }
    try {
        return m_source.recordAt(static_cast<std::size_t>(row));
    } catch (const StoreError&) {
        // A row that cannot be read is drawn empty; the list's commands report the error.
        return nullptr;
    }
}

// The source's empty answer, for a position outside the view, becomes -1.
int TaskListModel::rowOfPosition(std::int64_t position) const {
    const auto row = m_source.rowOf(position);
    return row ? static_cast<int>(*row) : -1;
}

// The cache is keyed by the full name, suffix included, so the library is asked once per distinct
// name. It is mutable because data() is const, and std::less<> lets find take the string_view
// without building a string.
QIcon TaskListModel::icon(std::string_view name) const {
    auto found = m_icons.find(name);
    if (found == m_icons.end()) {
        std::string_view bare = name;
        if (bare.ends_with(kIconSuffix)) {
            bare.remove_suffix(kIconSuffix.size());
        }
        found = m_icons.emplace(std::string(name), IconNamed(bare)).first;
    }
    return found->second;
}

// State and Type carry only icons, so they have no text. NextRun joins date and time with one
// space; when the time picture yields nothing, only the date is shown, with no trailing blank.
QVariant TaskListModel::display(const ScheduleRecord& task, TaskColumn column) const {
    switch (column) {
    case TaskColumn::State:
    case TaskColumn::Type:
        return {};
    case TaskColumn::Date:
        return qtText(FMTDATE(task.Date, m_dateStyle));
    case TaskColumn::Time:
        return qtText(FormatPicture(task.Time, kTimePicture, m_dateStyle.locale));
    case TaskColumn::Description:
        return qtText(clipTrailingBlanks(task.Description));
    case TaskColumn::Category:
        return qtText(clipTrailingBlanks(task.Category));
    case TaskColumn::TaskType:
        return qtText(clipTrailingBlanks(task.TaskType));
    case TaskColumn::Schedule:
        return qtText(ScheduleSummary(task));
    case TaskColumn::NextRun: {
        const auto time = FormatPicture(task.Time, kTimePicture, m_dateStyle.locale);
        return qtText(FMTDATE(task.Date, m_dateStyle) + (time.empty() ? "" : " " + time));
    }
    }
    return {};
}

// An out-of-range column or an unreadable row gives an empty value for every role.
QVariant TaskListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= static_cast<int>(m_columns.size())) {
        return {};
    }
    const ScheduleRecord* task = taskAt(index.row());
    if (task == nullptr) {
        return {};
    }
    const TaskColumn column = m_columns[static_cast<std::size_t>(index.column())];
    // The state icon sits in its own column, or before the description in the alternate layout;
    // the type icon likewise before the type.
    const bool stateIcon = column == TaskColumn::State || (m_layout == TaskListLayout::Alternate &&
                                                           column == TaskColumn::Description);
    // stateIcon and typeIcon never hold together, since their columns differ, so at most one icon
    // applies to a cell.
    const bool typeIcon = column == TaskColumn::Type ||
                          (m_layout == TaskListLayout::Alternate && column == TaskColumn::TaskType);
    // The Normal layout has Date and the Alternate layout has NextRun, so exactly one column per
    // layout is coloured.
    const bool dateCell = column == TaskColumn::Date || column == TaskColumn::NextRun;
    switch (role) {
    case Qt::DisplayRole:
        return display(*task, column);
    case Qt::DecorationRole:
        if (stateIcon) {
            return icon(StateIconOf(*task));
        }
        if (typeIcon) {
            return icon(TypeIconOf(*task));
        }
        return {};
    case IconNameRole:
        if (stateIcon) {
            return qtText(StateIconOf(*task));
        }
        if (typeIcon) {
            return qtText(TypeIconOf(*task));
        }
        return {};
    // This role returns a QBrush, while SelectedForegroundRole returns a bare QColor. No colour
    // gives an empty value, so the view keeps its own.
    case Qt::ForegroundRole:
        if (dateCell) {
            if (const auto colour = DateColourOf(*task, RowSelection::NotSelected)) {
                return QBrush(colourOf(*colour));
            }
        }
        return {};
    case SelectedForegroundRole:
        if (dateCell) {
            if (const auto colour = DateColourOf(*task, RowSelection::Selected)) {
                return colourOf(*colour);
            }
        }
        return {};
    // Both icon cells show the task's type text as their tooltip.
    case Qt::ToolTipRole:
        if (stateIcon || typeIcon) {
            return qtText(clipTrailingBlanks(task->TaskType));
        }
        return {};
    case TaskIdRole:
        return task->ID;
    default:
        return {};
    }
}

// Only horizontal display-role captions are named here; anything else goes to the base class. The
// "Type" caption belongs to the TaskType column, and the icon columns have blank captions.
QVariant TaskListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(m_columns.size())) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (m_columns[static_cast<std::size_t>(section)]) {
    case TaskColumn::State:
    case TaskColumn::Type:
        return QString();
    case TaskColumn::Date:
        return QStringLiteral("Date");
    case TaskColumn::Time:
        return QStringLiteral("Time");
    case TaskColumn::Description:
        return QStringLiteral("Description");
    case TaskColumn::Category:
        return QStringLiteral("Category");
    case TaskColumn::TaskType:
        return QStringLiteral("Type");
    case TaskColumn::Schedule:
        return QStringLiteral("Schedule");
    case TaskColumn::NextRun:
        return QStringLiteral("Next Run");
    }
    return {};
}

// All three settings are stored before the one read, so the rows are read once. A StoreError from
// refresh reaches the caller.
void TaskListModel::showView(TaskListView view, DayNumber day, const std::string& category) {
    m_source.setView(view);
    m_source.setDay(day);
    m_source.setCategory(category);
    refresh();
}

// No value means the records and their order are unchanged. The rowCount guard keeps index(-1, …)
// from being used on an empty list. Otherwise showRows must run between beginResetModel and
// endResetModel, so no view reads the new rows under the old count; the reset also clears the
// views' current index.
void TaskListModel::refresh() {
    auto rows = m_source.readRows();
    if (!rows) {
        // The same records in the same order: the drawn rows are read again as they are drawn.
        if (rowCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
        return;
    }
    beginResetModel();
    m_source.showRows(std::move(*rows));
    endResetModel();
}

} // namespace vt
