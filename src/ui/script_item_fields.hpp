#pragma once
// What the pages of the script item editor share: its tabs, the widths it limits fields to, and
// the fields every page builds the same way.

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vt::script_item_fields {

// The editor's tabs, in order; an action's page sits on the tab of its group.
enum Tab { kBasic, kCondition, kProgram, kOther, kInternet, kComment, kDde };
inline constexpr std::array kTabNames{"Basic",    "Condition", "Program", "Other",
                                      "Internet", "Comment",   "DDE"};

// Widths of the fields the editor limits (in characters, as the form takes them).
inline constexpr int kFieldWidth = 255;
inline constexpr int kMessageWidth = 80;
inline constexpr int kIniFileWidth = 128;
inline constexpr int kLinkItemWidth = 80;

// A one-line field named `name` taking at most `width` characters.
QLineEdit* lineEdit(QWidget* parent, const char* name, int width = kFieldWidth);

// A fixed list named `name` offering `items`.
QComboBox* choice(QWidget* parent, const char* name, std::span<const std::string_view> items);

// A count of seconds named `name`, from 0 up.
QSpinBox* seconds(QWidget* parent, const char* name);

// `prompt` when `edit` holds nothing but blanks, else nullopt: a page's required-field check.
std::optional<std::string> requireText(const QLineEdit* edit, const char* prompt);

// Whether `text`, lower-cased, contains `part`.
bool containsLower(const std::string& text, std::string_view part);

} // namespace vt::script_item_fields
