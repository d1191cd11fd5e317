#include "platform/linux/x11_keymap.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <bit>
#include <memory>
#include <xkbcommon/xkbcommon.h>

namespace vt::x11 {

namespace {

struct KeyboardFreer {
    void operator()(XkbDescPtr keyboard) const { XkbFreeKeyboard(keyboard, 0, True); }
};
using Keyboard = std::unique_ptr<XkbDescRec, KeyboardFreer>;

bool isLockKeysym(KeySym keysym) {
    return keysym == XK_Caps_Lock || keysym == XK_Shift_Lock || keysym == XK_Num_Lock ||
           keysym == XK_Scroll_Lock;
}

// Keys that set their modifier while held (Mode_switch changes the group instead).
bool holdsModifier(KeySym keysym) {
    switch (keysym) {
    case XK_Shift_L:
    case XK_Shift_R:
    case XK_Control_L:
    case XK_Control_R:
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
    case XK_Super_L:
    case XK_Super_R:
    case XK_Hyper_L:
    case XK_Hyper_R:
    case XK_ISO_Level3_Shift:
    case XK_ISO_Level5_Shift:
        return true;
    default:
        return false;
    }
}

// The shift level `type` gives with the modifiers `mods` in effect.
int levelFor(XkbKeyTypePtr type, unsigned int mods) {
    const unsigned int relevant = mods & type->mods.mask;
    for (int i = 0; i < type->map_count; ++i) {
        if (type->map[i].active && type->map[i].mods.mask == relevant) {
            return type->map[i].level;
        }
    }
    return 0;
}

} // namespace

X11Keymap::X11Keymap(Display* display) {
    Keyboard keyboard(
        XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd));
    XkbStateRec state{};
    if (!keyboard || XkbGetState(display, XkbUseCoreKbd, &state) != Success) {
        m_failure = "XkbGetMap: the keyboard map cannot be read";
        return;
    }
    XkbDescPtr xkb = keyboard.get();
    m_capsLock = (state.locked_mods & LockMask) != 0;
    const unsigned int locked = state.locked_mods;

    // Keys of the modifiers. Lock keys toggle rather than hold: a level that needs one is not
    // typed through its key.
    unsigned int lockBits = LockMask;
    for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
        const auto keycode = static_cast<KeyCode>(code);
        m_modmap[keycode] = xkb->map->modmap[code];
        const KeySym base =
            XkbKeyNumGroups(xkb, code) > 0 ? XkbKeySymEntry(xkb, code, 0, 0) : NoSymbol;
        if (isLockKeysym(base)) {
            lockBits |= m_modmap[keycode];
        }
    }
    for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
        const auto keycode = static_cast<KeyCode>(code);
        const KeySym base =
            XkbKeyNumGroups(xkb, code) > 0 ? XkbKeySymEntry(xkb, code, 0, 0) : NoSymbol;
        for (unsigned int bit = 1; bit <= Mod5Mask; bit <<= 1) {
            if ((m_modmap[keycode] & bit) && !(bit & lockBits) && holdsModifier(base) &&
                !m_modifierKeys.contains(bit)) {
                m_modifierKeys[bit] = keycode;
            }
        }
    }

    for (int code = xkb->min_key_code; code <= xkb->max_key_code; ++code) {
        const auto keycode = static_cast<KeyCode>(code);
        const int groups = XkbKeyNumGroups(xkb, code);
        if (groups == 0 || XkbKeyNumSyms(xkb, code) == 0) {
            m_spare.push_back(keycode);
            continue;
        }
        const int group = state.group % groups;
        XkbKeyTypePtr type = XkbKeyKeyType(xkb, code, group);
        const int width = XkbKeyGroupWidth(xkb, code, group);
        bool any = false;
        for (int level = 0; level < width; ++level) {
            const KeySym keysym = XkbKeySymEntry(xkb, code, level, group);
            if (keysym == NoSymbol) {
                continue;
            }
            any = true;
            if (level == 0) {
                m_baseKeysyms[keycode] = keysym;
            }
            // The cheapest modifiers that can be pressed and, with the locks in effect, give
            // this level.
            std::vector<unsigned int> candidates{0};
            for (int i = 0; i < type->map_count; ++i) {
                if (type->map[i].active && type->map[i].level == level) {
                    candidates.push_back(type->map[i].mods.mask);
                }
            }
            for (const unsigned int mods : candidates) {
                bool pressable = !(mods & lockBits);
                for (unsigned int bit = 1; bit <= Mod5Mask && pressable; bit <<= 1) {
                    pressable = !(mods & bit) || m_modifierKeys.contains(bit);
                }
                if (!pressable || levelFor(type, mods | locked) != level) {
                    continue;
                }
                const KeyPosition position{keycode, mods};
                const int cost = std::popcount(mods);
                remember(m_byKeysym, keysym, position, cost);
                if (const char32_t character = xkb_keysym_to_utf32(keysym)) {
                    remember(m_byCharacter, character, position, cost);
                }
                break;
            }
        }
        if (!any) {
            m_spare.push_back(keycode);
        }
    }
}

void X11Keymap::remember(std::map<KeySym, Found>& into, KeySym key, KeyPosition position,
                         int cost) {
    const auto known = into.find(key);
    if (known == into.end() || cost < known->second.cost) {
        into[key] = Found{position, cost};
    }
}

std::optional<KeyPosition> X11Keymap::positionOf(KeySym keysym) const {
    const auto found = m_byKeysym.find(keysym);
    return found == m_byKeysym.end() ? std::nullopt : std::optional(found->second.position);
}

std::optional<KeyPosition> X11Keymap::positionOf(char32_t character) const {
    const auto found = m_byCharacter.find(character);
    return found == m_byCharacter.end() ? std::nullopt : std::optional(found->second.position);
}

std::optional<KeyCode> X11Keymap::modifierKey(unsigned int bit) const {
    const auto found = m_modifierKeys.find(bit);
    return found == m_modifierKeys.end() ? std::nullopt : std::optional(found->second);
}

KeySym X11Keymap::baseKeysym(KeyCode keycode) const {
    const auto found = m_baseKeysyms.find(keycode);
    return found == m_baseKeysyms.end() ? NoSymbol : found->second;
}

} // namespace vt::x11
