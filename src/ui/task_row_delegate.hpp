#pragma once
// Draws the task list's cells: as the standard delegate does, except that a cell with a colour
// of its own for the selected row (the grey and blue dates turn white) keeps that colour on the
// selection.

#include <QStyledItemDelegate>

namespace vt {

class TaskRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace vt
