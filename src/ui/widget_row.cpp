/*
 * Packs widgets into a new holder with a margin-free horizontal layout.
 */
#include "ui/widget_row.hpp"

#include <QHBoxLayout>

namespace vt {

QWidget* WidgetRow(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (auto* widget : widgets) {
        layout->addWidget(widget);
    }
    // The trailing stretch keeps the widgets together at the left.
    layout->addStretch();
    return holder;
}

} // namespace vt
