#pragma once
// What the item editor's "Wa&tch" shows and writes: the window and control under the pointer
// while watching, and the keystrokes that click where the pointer was when watching ended.

#include "platform/windows.hpp"

#include <string>

namespace vt {

// "The mouse (X=x, Y=y) is currently over..." followed by a line with the title and class of
// the top-level window under the pointer and one with the text and class of the control under
// it (each left out when there is none).
std::string DescribePointerTarget(Windows& windows, const PointerTarget& target);

// The keystrokes that move the pointer to `point` and click there:
// "[MOUSE X=x Y=y][MOUSELEFT]".
std::string ClickKeystrokes(ScreenPoint point);

} // namespace vt
