#pragma once
// The program's icons, looked up by the names the frame uses ("tray_ico", "~wrka", "stopscr" ...).
// Each icon is read from its file once and each size of it drawn once, then kept for the run:
// the frame shows a changing icon every second.

#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace vt {

// The icon named `name`; an empty icon when the program has none by that name.
QIcon IconNamed(std::string_view name);

// The icon named `name` drawn `size` pixels square; a null pixmap when there is none.
QPixmap IconPixmap(std::string_view name, int size);

// Whether the program has an icon named `name`.
bool HasIcon(std::string_view name);

} // namespace vt
