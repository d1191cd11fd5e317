/*
 * Factory helpers for the editor's pages: each builds one widget as a child of the given parent
 * with its object name set, alongside the blank-field check and the case-blind containment test
 * the pages use.
 */
#include "ui/script_item_fields.hpp"

#include "core/fixed_text.hpp"
#include "ui/qt_text.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <cstdint>
#include <limits>

namespace vt::script_item_fields {

QLineEdit* lineEdit(QWidget* parent, const char* name, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // QLineEdit truncates longer text, including text set by a page's load, to this width.
    edit->setMaxLength(width);
    return edit;
}

QComboBox* choice(QWidget* parent, const char* name, std::span<const std::string_view> items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto item : items) {
        box->addItem(qtText(item));
    }
    return box;
}

QSpinBox* seconds(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, std::numeric_limits<std::int32_t>::max());
    return box;
}

std::optional<std::string> requireText(const QLineEdit* edit, const char* prompt) {
    if (edit->text().trimmed().isEmpty()) {
        return std::string(prompt);
    }
    return std::nullopt;
}

bool containsLower(const std::string& text, std::string_view part) {
    // Only text is lower-cased, so part must already be lower case; a part of "Greater" would
    // match nothing.
    return LowerCased(text).find(part) != std::string::npos;
}

} // namespace vt::script_item_fields
