/*
 * Maps each focus request to calls on Windows.
 */
#include "script/window_focus.hpp"

namespace vt {

bool FocusWindow(Windows& windows, WindowHandle window, FocusRequest request) {
    switch (request) {
    case FocusRequest::SetFocus:
        windows.bringToForeground(window);
        windows.makeActive(window);
        return windows.giveFocus(window);
    case FocusRequest::WaitFound:
        return windows.giveFocus(window);
    case FocusRequest::MouseToken:
        // The || stops at the first call that succeeds, so later calls are made only when earlier
        // ones fail.
        return windows.giveFocus(window) || windows.makeActive(window) ||
               windows.bringToForeground(window);
    }
    return false;
}

} // namespace vt
