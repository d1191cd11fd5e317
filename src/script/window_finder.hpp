#pragma once
// Finding the window a script item names: by title (three forms, see title_match.hpp) and,
// optionally, by a text one of its controls must contain.

#include "platform/windows.hpp"
#include "script/window_list.hpp"

#include <string_view>

namespace vt {

class WindowFinder {
public:
    // Finds windows on `windows`, leaving hidden ones out when `hidden` says Exclude.
    WindowFinder(Windows& windows, HiddenWindows hidden)
        : m_windows(windows)
        , m_hidden(hidden) {}

    // The first window in the window list whose title matches `title` (a leading "~" is
    // dropped) and, when `containing` is not blank, one of whose controls has a text that
    // contains it (any case); kNoWindow when none.
    WindowHandle FindWindow(std::string_view title, std::string_view containing) const;

    // The first window whose title matches `title`, without the containing test.
    WindowHandle FindWindowByTitle(std::string_view title) const;

private:
    Windows& m_windows;
    HiddenWindows m_hidden;
};

} // namespace vt
