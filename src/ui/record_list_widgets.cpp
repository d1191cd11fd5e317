/*
 * Builds the parts of an organiser list window: a flat tree of rows, the Insert, Change and Delete
 * commands, and the button row with Close. Two helpers read and set the selected row as an index
 * among the top-level items.
 */
#include "ui/record_list_widgets.hpp"

#include "ui/organiser_window_support.hpp"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace vt {

QTreeWidget* MakeRecordTree(QWidget* parent, const char* name, const QStringList& headings,
                            ColumnSizing sizing, std::function<void()> open) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(static_cast<int>(headings.size()));
    list->setHeaderLabels(headings);
    // No expand decorations: rows are flat top-level items, which SelectedRow and SelectRowOrLast
    // index directly.
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    if (sizing == ColumnSizing::AllToContents) {
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    } else {
        // Only the first column fits its contents; the other columns keep the header's default
        // sizing.
        list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    }
    // The connection lives on parent. open gets no row, so it must read the selection itself.
    QObject::connect(list, &QTreeWidget::itemActivated, parent,
                     [open = std::move(open)] { open(); });
    return list;
}

std::vector<RecordListCommand> EditCommands(std::function<void()> insert,
                                            std::function<void()> change,
                                            std::function<void()> remove) {
    return {{"&Insert", "insert", std::move(insert)},
            {"&Change", "change", std::move(change)},
            {"&Delete", "delete", std::move(remove)}};
}

void LayOutRecordList(QDialog& window, QWidget* list, const std::vector<QWidget*>& below,
                      const std::vector<RecordListCommand>& commands, QSize size) {
    auto* buttons = new QHBoxLayout;
    for (const RecordListCommand& command : commands) {
        auto* button = OrganiserButton(command.text, command.name, &window);
        // Each button holds its own copy of the command's action, so the commands vector need not
        // outlive the window.
        QObject::connect(button, &QPushButton::clicked, &window, [run = command.run] { run(); });
        buttons->addWidget(button);
    }
    auto* close = OrganiserButton("&Close", "close", &window);
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
    // The stretch pushes Close to the right, after the command buttons in their given order.
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    for (QWidget* widget : below) {
        layout->addWidget(widget);
    }
    layout->addLayout(buttons);
    window.resize(size);
}

int SelectedRow(const QTreeWidget& list) {
    QTreeWidgetItem* current = list.currentItem();
    // The index counts top-level items only.
    return current != nullptr ? list.indexOfTopLevelItem(current) : -1;
}

void SelectRowOrLast(QTreeWidget& list, int row) {
    const int count = list.topLevelItemCount();
    // Clamping keeps the row in range: with 3 rows, row 5 selects row 2 and row -1 selects row 0.
    if (count > 0) {
        list.setCurrentItem(list.topLevelItem(std::clamp(row, 0, count - 1)));
    }
}

} // namespace vt
