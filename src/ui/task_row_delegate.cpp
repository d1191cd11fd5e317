/*
 * Draws task cells as the standard delegate does, but lets a row supply its own text colour for
 * when it is selected.
 */
#include "ui/task_row_delegate.hpp"

#include "ui/task_list_model.hpp"

#include <QColor>
#include <QPalette>

namespace vt {

void TaskRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                      const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant selected = index.data(TaskListModel::SelectedForegroundRole);
    if (selected.isValid()) {
        const QColor colour = selected.value<QColor>();
        // Both palette groups are set, so the colour holds whether or not the table has focus.
        option->palette.setColor(QPalette::Active, QPalette::HighlightedText, colour);
        option->palette.setColor(QPalette::Inactive, QPalette::HighlightedText, colour);
    }
}

} // namespace vt
