#include "platform/linux/x11_focused_window_text.hpp"

#include "platform/linux/x11_properties.hpp"

#include <X11/Xlib.h>

namespace vt {

X11FocusedWindowText::X11FocusedWindowText(const std::string& displayName)
    : m_connection(displayName) {}

std::string X11FocusedWindowText::text() const {
    Display* display = m_connection.display();
    if (!display) {
        return {};
    }
    // A window can vanish between two calls; its BadWindow must not end the program.
    X11ErrorTrap trap(display);
    const Window root = DefaultRootWindow(display);
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    std::string title;
    if (focus != None && focus != PointerRoot && focus != root) {
        title = x11::windowTitle(display, x11::topLevelOf(display, focus));
    }
    if (title.empty()) {
        // Some window managers keep the input focus on a frame or a window of their own and
        // announce the active client on the root instead.
        const auto active =
            x11::windowListProperty(display, root, x11::atom(display, "_NET_ACTIVE_WINDOW"));
        if (active.size() == 1 && active[0] != None) {
            title = x11::windowTitle(display, active[0]);
        }
    }
    return title;
}

} // namespace vt
