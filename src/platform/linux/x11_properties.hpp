#pragma once
// Reading window properties on X11: texts, window lists, and a window's title and class as
// the desktop shows them. A window that has gone reads as having no such property.

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace vt::x11 {

// Xlib's Window and Atom, without its headers (both are XIDs).
using XWindow = unsigned long;
using XAtom = unsigned long;

XAtom atom(_XDisplay* display, const char* name);

// The 8-bit property `property` of `window` of `type` (0 for any type); nullopt when missing.
std::optional<std::string> textProperty(_XDisplay* display, XWindow window, XAtom property,
                                        XAtom type);
// The windows listed in the 32-bit WINDOW property `property` of `window`.
std::vector<XWindow> windowListProperty(_XDisplay* display, XWindow window, XAtom property);
// The atoms listed in the 32-bit ATOM property `property` of `window`.
std::vector<XAtom> atomListProperty(_XDisplay* display, XWindow window, XAtom property);
// The first number of the 32-bit CARDINAL property `property` of `window` (_NET_WM_PID ...).
std::optional<unsigned long> cardinalProperty(_XDisplay* display, XWindow window, XAtom property);
// Whether `window` has `property` at all.
bool hasProperty(_XDisplay* display, XWindow window, XAtom property);

// The window's title in UTF-8: _NET_WM_NAME, else WM_NAME (Latin-1 and compound text read);
// empty when it has neither.
std::string windowTitle(_XDisplay* display, XWindow window);
// The class part of the window's WM_CLASS ("XTerm"); empty when it has none.
std::string windowClass(_XDisplay* display, XWindow window);

// The window's children, bottom first; empty when it has gone.
std::vector<XWindow> childrenOf(_XDisplay* display, XWindow window);
// The window's parent; nullopt for the root or a window that has gone.
std::optional<XWindow> parentOf(_XDisplay* display, XWindow window);
// The client window at or below `window` that a window manager marked with WM_STATE, looked
// for depth first; nullopt when there is none.
std::optional<XWindow> clientBelow(_XDisplay* display, XWindow window);
// The top-level client window holding `window`: the nearest one up the tree marked with
// WM_STATE, else (no window manager) the last one below the root.
XWindow topLevelOf(_XDisplay* display, XWindow window);

} // namespace vt::x11
