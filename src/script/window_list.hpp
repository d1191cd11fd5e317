#pragma once
// The window lists window matching works on, rebuilt from the desktop on every lookup: the
// top-level windows with a title, and the controls with a text below one window.

#include "platform/windows.hpp"

#include <string>
#include <vector>

namespace vt {

struct WindowEntry {
    std::string title;     // the window's text
    std::string className; // its class name
    WindowHandle handle = kNoWindow;
};

// Whether invisible windows are left out of the window list (the setting ExclHidden).
enum class HiddenWindows { Include, Exclude };

// The window's text: its own, else the text it gives when asked (a hung window gives none).
std::string WindowText(Windows& windows, WindowHandle window);

// The top-level windows in the desktop's order. A window whose own text is empty is asked for
// its text and listed when that gives one (whether shown or not); a window with a text is left
// out when it is hidden and `hidden` says Exclude. Windows without any text are left out.
std::vector<WindowEntry> BuildWindowList(Windows& windows, HiddenWindows hidden);

// The controls below `window` (all levels, parents first) that have a text, by their own
// text or the text they give when asked.
std::vector<WindowEntry> BuildChildList(Windows& windows, WindowHandle window);

} // namespace vt
