#pragma once
// Widgets side by side on one line of a form.

#include <QWidget>
#include <initializer_list>

namespace vt {

// A new child of `parent` holding `widgets` left to right, without margins, the rest of the
// line left empty.
QWidget* WidgetRow(QWidget* parent, std::initializer_list<QWidget*> widgets);

} // namespace vt
