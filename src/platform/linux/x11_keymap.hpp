#pragma once
// A snapshot of the X keyboard (XKB): which key, with which modifiers, types a keysym or a
// character in the current group and lock state; the keys of the modifiers; the keycodes no
// key uses, which can be lent to characters the layout lacks.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace vt::x11 {

using KeySym = unsigned long;
using KeyCode = unsigned char;

struct KeyPosition {
    KeyCode keycode = 0;
    unsigned int modifiers = 0; // the real modifier mask to hold while the key is pressed
};

class X11Keymap {
public:
    // Reads the keymap and keyboard state of `display`; see failure().
    explicit X11Keymap(_XDisplay* display);

    // Why the keymap could not be read; empty when it was.
    const std::string& failure() const { return m_failure; }

    // Where `keysym` is typed, with modifiers that can be pressed; nullopt when nowhere.
    std::optional<KeyPosition> positionOf(KeySym keysym) const;
    // Where some key gives `character` (as its keysym's character); nullopt when none does.
    std::optional<KeyPosition> positionOf(char32_t character) const;

    // A key that holds the modifier bit `bit` (ShiftMask, Mod5Mask ...); nullopt when none.
    std::optional<KeyCode> modifierKey(unsigned int bit) const;
    // The modifier bits (any, locks included) each key sets, by keycode.
    unsigned int modifiersOf(KeyCode keycode) const { return m_modmap[keycode]; }
    // The keycodes no key symbol is bound to, lowest first.
    const std::vector<KeyCode>& spareKeycodes() const { return m_spare; }
    // Whether Caps Lock is on (locked).
    bool capsLockOn() const { return m_capsLock; }
    // The keysym at the first level of `keycode` in the current group; 0 when none.
    KeySym baseKeysym(KeyCode keycode) const;

private:
    struct Found {
        KeyPosition position;
        int cost = 0; // modifiers to press
    };
    void remember(std::map<KeySym, Found>& into, KeySym key, KeyPosition position, int cost);

    std::map<KeySym, Found> m_byKeysym;
    std::map<KeySym, Found> m_byCharacter;
    std::map<KeyCode, KeySym> m_baseKeysyms;
    std::vector<unsigned int> m_modmap = std::vector<unsigned int>(256, 0);
    std::map<unsigned int, KeyCode> m_modifierKeys;
    std::vector<KeyCode> m_spare;
    bool m_capsLock = false;
    std::string m_failure;
};

} // namespace vt::x11
