#pragma once
// The program's icons, looked up by the names the frame uses ("tray_ico", "~wrka", "stopscr" ...).

#include <QIcon>
#include <string_view>

namespace vt {

// The icon named `name`; an empty icon when the program has none by that name.
QIcon IconNamed(std::string_view name);

// Whether the program has an icon named `name`.
bool HasIcon(std::string_view name);

} // namespace vt
