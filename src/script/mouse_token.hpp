#pragma once
// The "[MOUSE ...]" tokens: "[MOUSE X=100 Y=200]" puts the pointer at a screen position,
// "[MOUSE X+=10 Y+=-5]" moves it by an amount, "[MOUSE title]" puts it on a window.

#include "platform/screen_geometry.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vt {

struct MouseToken {
    enum class Kind { Absolute, Relative, Window };
    Kind kind = Kind::Absolute;
    ScreenPoint point; // the position (Absolute) or the distance (Relative)
    std::string title; // the window's title (Window)
};

// The mouse token `token` (the text between the brackets) stands for; nullopt when it does not
// begin with "MOUSE " (any case). Each number is read from the five characters after its "=":
// blanks first, a sign, then digits up to the first other character.
std::optional<MouseToken> ParseMouseToken(std::string_view token);

} // namespace vt
