/*
 * Builds the window and child lists by reading each window's text through textOf. textOf falls
 * back to the requested text when the window's own text is empty. Its flag tells BuildWindowList
 * whether the visibility filter applies.
 */
#include "script/window_list.hpp"

namespace vt {

namespace {

// The window's text: its own, else what it gives when asked (a hung window gives nothing).
std::string textOf(Windows& windows, WindowHandle window, bool& fromRequest) {
    std::string text = windows.text(window);
    // The flag is true whenever the own text was empty, even when the request then gives nothing
    // too.
    fromRequest = text.empty();
    if (fromRequest) {
        text = windows.requestedText(window);
    }
    return text;
}

} // namespace

std::string WindowText(Windows& windows, WindowHandle window) {
    bool fromRequest = false;
    return textOf(windows, window, fromRequest);
}

std::vector<WindowEntry> BuildWindowList(Windows& windows, HiddenWindows hidden) {
    std::vector<WindowEntry> list;
    for (const WindowHandle window : windows.topLevelWindows()) {
        bool fromRequest = false;
        std::string title = textOf(windows, window, fromRequest);
        if (title.empty()) {
            continue;
        }
        // A title obtained by request keeps the window even when it is invisible. Only windows
        // with their own text are dropped for being hidden.
        if (!fromRequest && hidden == HiddenWindows::Exclude && !windows.isVisible(window)) {
            continue;
        }
        list.push_back(WindowEntry{std::move(title), windows.className(window), window});
    }
    return list;
}

std::vector<WindowEntry> BuildChildList(Windows& windows, WindowHandle window) {
    std::vector<WindowEntry> list;
    for (const WindowHandle child : windows.descendants(window)) {
        bool fromRequest = false;
        std::string text = textOf(windows, child, fromRequest);
        // Controls without any text are skipped; their visibility is not checked.
        if (!text.empty()) {
            list.push_back(WindowEntry{std::move(text), windows.className(child), child});
        }
    }
    return list;
}

} // namespace vt
