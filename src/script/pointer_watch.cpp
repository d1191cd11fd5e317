/*
 * Builds the text shown while watching the pointer and the keystroke text that clicks at a given
 * point.
 */
#include "script/pointer_watch.hpp"

#include "script/window_list.hpp"

namespace vt {

namespace {

// "label: text [class]", or nothing without a window.
std::string describe(Windows& windows, WindowHandle window, const char* label) {
    // Without a window the whole line is left out, its newline included.
    if (window == kNoWindow) {
        return {};
    }
    return std::string("\n") + label + ": " + WindowText(windows, window) + " [" +
           windows.className(window) + "]";
}

} // namespace

std::string DescribePointerTarget(Windows& windows, const PointerTarget& target) {
    return "The mouse (X=" + std::to_string(target.position.x) +
           ", Y=" + std::to_string(target.position.y) + ") is currently over..." +
           describe(windows, target.topLevel, "Window") +
           describe(windows, target.control, "Control");
}

std::string ClickKeystrokes(ScreenPoint point) {
    // The result parses back as an absolute mouse token followed by a left click.
    return "[MOUSE X=" + std::to_string(point.x) + " Y=" + std::to_string(point.y) + "][MOUSELEFT]";
}

} // namespace vt
