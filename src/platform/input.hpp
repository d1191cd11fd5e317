#pragma once
// Keyboard and mouse input made up for other programs: keys by their virtual-key numbers,
// text typed as characters whatever the keyboard layout, mouse buttons and the pointer.

#include "platform/screen_geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// A key by its virtual-key number, the numbering the program's key codes have always used
// (65 = A, 48 = 0, 13 = Enter, 112 = F1 ...). The platform maps it to the desktop's keys.
using VirtualKey = std::uint8_t;

namespace virtual_keys {
inline constexpr VirtualKey kBackspace = 8;
inline constexpr VirtualKey kTab = 9;
inline constexpr VirtualKey kEnter = 13;
inline constexpr VirtualKey kShift = 16;
inline constexpr VirtualKey kControl = 17;
inline constexpr VirtualKey kAlt = 18;
inline constexpr VirtualKey kPause = 19;
inline constexpr VirtualKey kCapsLock = 20;
inline constexpr VirtualKey kEscape = 27;
inline constexpr VirtualKey kSpace = 32;
inline constexpr VirtualKey kWindows = 91;
} // namespace virtual_keys

enum class MouseButton { Left, Right, Middle };

class Input {
public:
    virtual ~Input() = default;

    // Presses or releases the key `key`. False when it cannot be sent (no such key on this
    // desktop, no display); failure() says why.
    virtual bool keyDown(VirtualKey key) = 0;
    virtual bool keyUp(VirtualKey key) = 0;

    // Types `text` (UTF-8) so that exactly its characters arrive, whatever the keyboard layout:
    // each with the key and the modifiers that give it, a character no key gives through a key
    // lent to it for the typing. Modifier keys held down are let go for the typing and pressed
    // again afterwards; no key is left down, also when typing stops half-way. Caps Lock is the
    // caller's business. False when not every character could be typed; failure() says why.
    virtual bool typeText(std::string_view text) = 0;
    // Ends a run of typing: keys lent to characters are given back, after a short wait so that
    // the programs have read the keys typed with them.
    virtual void finishTyping() = 0;

    // Whether Caps Lock is on.
    virtual bool capsLockOn() = 0;
    // The modifier keys down now, as virtual keys (Shift, Control, Alt, Windows key).
    virtual std::vector<VirtualKey> modifiersDown() = 0;

    // Presses or releases a mouse button where the pointer is.
    virtual bool buttonDown(MouseButton button) = 0;
    virtual bool buttonUp(MouseButton button) = 0;
    // Where the pointer is on the screen; nullopt without a display.
    virtual std::optional<ScreenPoint> pointerPosition() = 0;
    // Moves the pointer to `point` on the screen.
    virtual bool movePointer(ScreenPoint point) = 0;

    // Why the last call that returned false failed, naming the call; empty after success.
    virtual std::string failure() const = 0;
};

} // namespace vt
