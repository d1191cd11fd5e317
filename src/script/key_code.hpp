#pragma once
// A key code of the keystroke language: the virtual-key number in bits 0-7, and the modifiers
// pressed with it above (Shift 256, Ctrl 512, Alt 1024, Windows key 2048). Codes 1-3 and 5-7
// stand for mouse clicks. 0 is "no key".

#include <cstdint>

namespace vt {

using KeyCode = std::int32_t;

inline constexpr KeyCode kNoKey = 0;

namespace key_code_bits {
inline constexpr KeyCode kKey = 0xFF;
inline constexpr KeyCode kShift = 256;
inline constexpr KeyCode kCtrl = 512;
inline constexpr KeyCode kAlt = 1024;
inline constexpr KeyCode kWindows = 2048;
} // namespace key_code_bits

namespace mouse_codes {
inline constexpr KeyCode kLeftClick = 1;
inline constexpr KeyCode kRightClick = 2;
inline constexpr KeyCode kMiddleClick = 3;
inline constexpr KeyCode kLeftDoubleClick = 5;
inline constexpr KeyCode kRightDoubleClick = 6;
inline constexpr KeyCode kMiddleDoubleClick = 7;
} // namespace mouse_codes

} // namespace vt
