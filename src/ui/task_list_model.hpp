#pragma once
// The task list's rows as a Qt table model over TaskListSource: only the rows a view draws are
// read from the store, and a refresh re-reads the view's key order, redrawing the rows in place
// when they stayed and resetting the model only when they changed.

#include "core/date_format.hpp"
#include "schedule/task_list_source.hpp"

#include <QAbstractTableModel>
#include <QIcon>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The columns a layout can show.
enum class TaskColumn {
    State,
    Type,
    Date,
    Time,
    Description,
    Category,
    TaskType,
    Schedule,
    NextRun
};

// The list's column layouts: the normal one, and the alternate one of the AltFmt setting.
enum class TaskListLayout { Normal, Alternate };

class TaskListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Roles beyond Qt's own.
    enum Role {
        // The date's colour while the row is selected (a QColor; none = the list's own).
        SelectedForegroundRole = Qt::UserRole + 1,
        // The name of the icon a cell shows ("~done.ico" ...), as a QString.
        IconNameRole,
        // The task's ID (SCH:ID).
        TaskIdRole,
    };

    // The rows of `store`'s tasks in `layout`, dates written in `dateStyle`; call refresh() to
    // read them.
    TaskListModel(RecordStore& store, TaskListLayout layout, DateStyle dateStyle,
                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Chooses the view (with its day and category) and reads it. Throws StoreError.
    void showView(TaskListView view, DayNumber day, const std::string& category);
    // Reads the view again. Throws StoreError.
    void refresh();

    // The columns of the layout, in order.
    const std::vector<TaskColumn>& columns() const { return m_columns; }
    // The column index of `column`, or -1 when the layout does not show it.
    int columnOf(TaskColumn column) const;
    // The task of `row`, or null when it has gone. Valid until the next call.
    const ScheduleRecord* taskAt(int row) const;
    // The row of the record at store position `position`, or -1.
    int rowOfPosition(std::int64_t position) const;
    TaskListSource& source() { return m_source; }

private:
    QIcon icon(std::string_view name) const;
    QVariant display(const ScheduleRecord& task, TaskColumn column) const;

    mutable TaskListSource m_source;
    TaskListLayout m_layout;
    DateStyle m_dateStyle;
    std::vector<TaskColumn> m_columns;
    mutable std::map<std::string, QIcon, std::less<>> m_icons;
};

} // namespace vt
