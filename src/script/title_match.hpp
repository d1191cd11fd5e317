#pragma once
// How a script names a window by title: the exact title, the first few characters followed by
// "*" ("Untitled - *"), or "*" followed by a phrase found anywhere in the title ("*Notepad").
// Case and trailing blanks never matter.

#include <string>
#include <string_view>

namespace vt {

// Whether the window title `title` answers to `wanted` in one of the three forms.
bool TitleMatches(std::string_view wanted, std::string_view title);

// `title` without the "~" a Wait puts first to wait until the window is gone.
std::string_view WithoutGoneMark(std::string_view title);

} // namespace vt
