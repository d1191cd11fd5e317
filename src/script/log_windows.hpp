#pragma once
// The "Log Windows" file: every listed window and its controls as fixed-width lines, so a
// user can see the titles, classes and handles a script can name.

#include "platform/windows.hpp"
#include "script/window_list.hpp"

#include <cstddef>
#include <filesystem>
#include <string>

namespace vt {

// Field widths of a line, in bytes, in line order: title and handle of a top-level window,
// then text, class and handle of a control. A line holds all five, blank where unused.
namespace log_windows_widths {
inline constexpr std::size_t kTitle = 40;
inline constexpr std::size_t kHandle = 12;
inline constexpr std::size_t kChildText = 40;
inline constexpr std::size_t kChildClass = 20;
inline constexpr std::size_t kChildHandle = 12;
inline constexpr std::size_t kLine = kTitle + kHandle + kChildText + kChildClass + kChildHandle;
} // namespace log_windows_widths

struct LogWindowsResult {
    std::size_t entries = 0; // the window list's length after the run (it grows, see below)
    std::string error;       // why the file could not be written; empty when it was
};

// Writes the window list to `file` (replacing it): a line per window, then a line per
// control whose text is not "<>". A control whose class contains "Win" joins the end of the
// list as "<text> (Child of <parent title>)", so its own controls are logged after it.
LogWindowsResult LogWindows(Windows& windows, HiddenWindows hidden,
                            const std::filesystem::path& file);

} // namespace vt
