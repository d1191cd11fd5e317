#include "platform/linux/x11_input.hpp"

#include "platform/linux/virtual_key_keysyms.hpp"
#include "platform/linux/x11_keymap.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <thread>
#include <xkbcommon/xkbcommon.h>

namespace vt {

namespace {

using x11::KeyCode;
using x11::KeySym;

constexpr int kKeymapBytes = 32;

// The virtual key a modifier key's keysym stands for; 0 for a key that is no modifier.
VirtualKey modifierVirtualKey(KeySym keysym) {
    switch (keysym) {
    case XK_Shift_L:
    case XK_Shift_R:
        return virtual_keys::kShift;
    case XK_Control_L:
    case XK_Control_R:
        return virtual_keys::kControl;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return virtual_keys::kAlt;
    case XK_Super_L:
    case XK_Super_R:
    case XK_Hyper_L:
    case XK_Hyper_R:
        return virtual_keys::kWindows;
    default:
        return 0;
    }
}

bool isLevelShift(KeySym keysym) {
    return keysym == XK_ISO_Level3_Shift || keysym == XK_ISO_Level5_Shift ||
           keysym == XK_Mode_switch;
}

bool keyIsDown(const char keys[kKeymapBytes], KeyCode keycode) {
    return (keys[keycode / 8] >> (keycode % 8)) & 1;
}

// `text` as characters; nullopt when it is not UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string result;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || at + length > text.size()) {
            return std::nullopt;
        }
        char32_t value = length == 1 ? lead : (lead & (0x7F >> length));
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            value = (value << 6) | (next & 0x3F);
        }
        result += value;
        at += length;
    }
    return result;
}

// The keysym that types `character`: the control characters a text holds as their keys,
// everything else as XKB names it (a legacy keysym where there is one, else the Unicode one).
KeySym keysymForCharacter(char32_t character) {
    switch (character) {
    case U'\r':
    case U'\n':
        return XK_Return;
    case U'\t':
        return XK_Tab;
    case U'\b':
        return XK_BackSpace;
    case U'\x1B':
        return XK_Escape;
    default:
        return xkb_utf32_to_keysym(character);
    }
}

// Modifier keys that made-up input holds are let go for the typing and pressed again when
// this object goes. A key that the user holds on the real keyboard cannot be let go by made-up
// input: it is left alone, and not pressed again either.
class HeldModifiers {
public:
    HeldModifiers(Display* display, const x11::X11Keymap& keymap)
        : m_display(display) {
        char before[kKeymapBytes] = {};
        XQueryKeymap(display, before);
        std::vector<KeyCode> released;
        for (int code = 0; code < 256; ++code) {
            const auto keycode = static_cast<KeyCode>(code);
            const KeySym keysym = keymap.baseKeysym(keycode);
            if (keyIsDown(before, keycode) &&
                (modifierVirtualKey(keysym) != 0 || isLevelShift(keysym))) {
                XTestFakeKeyEvent(display, keycode, False, CurrentTime);
                released.push_back(keycode);
            }
        }
        if (released.empty()) {
            return;
        }
        char after[kKeymapBytes] = {};
        XQueryKeymap(display, after);
        for (const KeyCode keycode : released) {
            if (!keyIsDown(after, keycode)) {
                m_released.push_back(keycode);
            }
        }
    }
    ~HeldModifiers() {
        for (const KeyCode keycode : m_released) {
            XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
        }
        XFlush(m_display);
    }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    Display* m_display;
    std::vector<KeyCode> m_released;
};

std::optional<x11::KeyPosition> positionFor(const x11::X11Keymap& keymap, char32_t character,
                                            KeySym keysym) {
    if (auto position = keymap.positionOf(keysym)) {
        return position;
    }
    return keymap.positionOf(character);
}

unsigned int buttonNumber(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return Button1;
    case MouseButton::Middle:
        return Button2;
    case MouseButton::Right:
        return Button3;
    }
    return Button1;
}

} // namespace

X11Input::X11Input(const std::string& displayName)
    : m_connection(displayName) {
    if (!m_connection.connected()) {
        m_setupFailure = m_connection.failure();
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_connection.display(), &event, &error, &major, &minor)) {
        m_setupFailure = "XTestQueryExtension: the X server has no XTest extension";
        return;
    }
    m_lender = std::make_unique<x11::X11KeyLender>(m_connection.display());
    m_giveBackConnection = std::make_unique<X11Connection>(displayName);
    if (m_giveBackConnection->connected()) {
        m_giveBackThread = std::thread([this] { giveBackWhenDue(); });
    }
}

X11Input::~X11Input() {
    if (m_giveBackThread.joinable()) {
        {
            const std::lock_guard lock(m_loans);
            m_stopping = true;
        }
        m_loansChanged.notify_all();
        m_giveBackThread.join();
    }
    if (!m_setupFailure.empty()) {
        return;
    }
    for (const auto& [key, keycode] : m_down) {
        XTestFakeKeyEvent(m_connection.display(), keycode, False, CurrentTime);
    }
    if (m_lender->lending()) {
        XSync(m_connection.display(), False);
        std::this_thread::sleep_for(kLentKeySettle);
        std::string failure;
        m_lender->giveBack(failure);
    }
}

void X11Input::giveBackWhenDue() {
    std::unique_lock lock(m_loans);
    while (!m_stopping) {
        if (!m_giveBackAt) {
            m_loansChanged.wait(lock);
            continue;
        }
        const auto due = *m_giveBackAt;
        m_loansChanged.wait_until(lock, due);
        if (m_giveBackAt == due && std::chrono::steady_clock::now() >= due) {
            m_giveBackAt.reset();
            std::string failure;
            m_lender->giveBack(failure, m_giveBackConnection->display());
        }
    }
}

bool X11Input::ready() {
    m_failure = m_setupFailure;
    return m_failure.empty();
}

bool X11Input::fail(std::string failure) {
    m_failure = std::move(failure);
    return false;
}

bool X11Input::keyDown(VirtualKey key) {
    if (!ready()) {
        return false;
    }
    const KeySym keysym = x11::keysymForVirtualKey(key);
    if (keysym == NoSymbol) {
        return fail("keyDown: virtual key " + std::to_string(key) + " has no X key");
    }
    Display* display = m_connection.display();
    const std::lock_guard loans(m_loans);
    m_giveBackAt.reset();
    X11ErrorTrap trap(display);
    const x11::X11Keymap keymap(display);
    if (!keymap.failure().empty()) {
        return fail(keymap.failure());
    }
    // The key itself, whatever its level needs: the caller presses the modifiers it wants.
    std::optional<KeyCode> keycode;
    if (const auto position = keymap.positionOf(keysym)) {
        keycode = position->keycode;
    } else if (!(keycode = m_lender->keycodeFor(keysym))) {
        std::string failure;
        if (!m_lender->lend({keysym}, keymap.spareKeycodes(), failure)) {
            return fail(failure);
        }
        keycode = m_lender->keycodeFor(keysym);
    }
    XTestFakeKeyEvent(display, *keycode, True, CurrentTime);
    if (auto failure = trap.check("XTestFakeKeyEvent"); !failure.empty()) {
        return fail(failure);
    }
    m_down[key] = *keycode;
    return true;
}

bool X11Input::keyUp(VirtualKey key) {
    if (!ready()) {
        return false;
    }
    Display* display = m_connection.display();
    const std::lock_guard loans(m_loans);
    X11ErrorTrap trap(display);
    std::optional<KeyCode> keycode;
    if (const auto down = m_down.find(key); down != m_down.end()) {
        keycode = down->second;
        m_down.erase(down);
    } else {
        // A key this object did not press (a modifier the user holds, say).
        const KeySym keysym = x11::keysymForVirtualKey(key);
        const x11::X11Keymap keymap(display);
        if (const auto position = keymap.positionOf(keysym)) {
            keycode = position->keycode;
        }
    }
    if (!keycode) {
        return fail("keyUp: virtual key " + std::to_string(key) + " has no X key");
    }
    XTestFakeKeyEvent(display, *keycode, False, CurrentTime);
    if (auto failure = trap.check("XTestFakeKeyEvent"); !failure.empty()) {
        return fail(failure);
    }
    return true;
}

bool X11Input::typeText(std::string_view text) {
    if (!ready()) {
        return false;
    }
    const auto decoded = decodeUtf8(text);
    if (!decoded) {
        return fail("typeText: the text is not valid UTF-8");
    }
    // A line end written as CR LF is one Enter.
    std::u32string characters;
    for (std::size_t i = 0; i < decoded->size(); ++i) {
        if ((*decoded)[i] == U'\r' && i + 1 < decoded->size() && (*decoded)[i + 1] == U'\n') {
            continue;
        }
        characters += (*decoded)[i];
    }
    Display* display = m_connection.display();
    // The keycodes lent so far stay lent (and can serve again) while this text is typed.
    const std::lock_guard loans(m_loans);
    m_giveBackAt.reset();
    X11ErrorTrap trap(display);
    bool typed = false;
    {
        const x11::X11Keymap keymap(display);
        if (!keymap.failure().empty()) {
            return fail(keymap.failure());
        }
        const HeldModifiers held(display, keymap);
        typed = typeCharacters(characters);
    }
    if (auto failure = trap.check("XTestFakeKeyEvent"); !failure.empty()) {
        return fail(failure);
    }
    return typed;
}

bool X11Input::typeCharacters(const std::u32string& characters) {
    Display* display = m_connection.display();
    std::size_t at = 0;
    while (at < characters.size()) {
        const x11::X11Keymap keymap(display);
        if (!keymap.failure().empty()) {
            return fail(keymap.failure());
        }
        // The characters up to the first one whose keysym no longer finds a free spare keycode
        // go out with one loan for all that the layout lacks.
        std::vector<KeySym> missing;
        const std::size_t room = m_lender->freeCount(keymap.spareKeycodes());
        std::size_t end = at;
        for (; end < characters.size(); ++end) {
            const KeySym keysym = keysymForCharacter(characters[end]);
            if (keysym == NoSymbol) {
                return fail("typeText: character U+" + std::to_string(characters[end]) +
                            " has no X key symbol");
            }
            if (positionFor(keymap, characters[end], keysym) || m_lender->keycodeFor(keysym) ||
                std::find(missing.begin(), missing.end(), keysym) != missing.end()) {
                continue;
            }
            if (missing.size() == room) {
                break;
            }
            missing.push_back(keysym);
        }
        if (end == at) {
            if (!m_lender->lending()) {
                return fail("typeText: the keyboard has no spare keycode to lend");
            }
            // Every spare keycode is lent: once the programs have read the keys typed with
            // them, they are lent anew.
            XSync(display, False);
            std::this_thread::sleep_for(kRebindSettle);
            m_lender->forgetLoans();
            continue;
        }
        std::string failure;
        if (!m_lender->lend(missing, keymap.spareKeycodes(), failure)) {
            return fail(failure);
        }
        for (; at < end; ++at) {
            const KeySym keysym = keysymForCharacter(characters[at]);
            x11::KeyPosition position;
            if (const auto lent = m_lender->keycodeFor(keysym)) {
                position = {*lent, 0};
            } else {
                position = *positionFor(keymap, characters[at], keysym);
            }
            std::vector<KeyCode> modifiers;
            for (unsigned int bit = 1; bit <= Mod5Mask; bit <<= 1) {
                if (position.modifiers & bit) {
                    modifiers.push_back(*keymap.modifierKey(bit));
                }
            }
            for (const KeyCode modifier : modifiers) {
                XTestFakeKeyEvent(display, modifier, True, CurrentTime);
            }
            XTestFakeKeyEvent(display, position.keycode, True, CurrentTime);
            XTestFakeKeyEvent(display, position.keycode, False, CurrentTime);
            for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
                XTestFakeKeyEvent(display, *modifier, False, CurrentTime);
            }
        }
    }
    return true;
}

void X11Input::finishTyping() {
    if (!m_lender) {
        return;
    }
    XSync(m_connection.display(), False);
    if (m_giveBackThread.joinable()) {
        {
            const std::lock_guard lock(m_loans);
            if (!m_lender->lending()) {
                return;
            }
            m_giveBackAt = std::chrono::steady_clock::now() + kLentKeySettle;
        }
        m_loansChanged.notify_all();
        return;
    }
    // Without a second connection: wait here.
    if (m_lender->lending()) {
        std::this_thread::sleep_for(kLentKeySettle);
        std::string failure;
        if (!m_lender->giveBack(failure)) {
            m_failure = failure;
        }
    }
}

bool X11Input::capsLockOn() {
    if (!ready()) {
        return false;
    }
    XkbStateRec state{};
    if (XkbGetState(m_connection.display(), XkbUseCoreKbd, &state) != Success) {
        return fail("XkbGetState: the keyboard state cannot be read");
    }
    return (state.locked_mods & LockMask) != 0;
}

std::vector<VirtualKey> X11Input::modifiersDown() {
    std::vector<VirtualKey> held;
    if (!ready()) {
        return held;
    }
    Display* display = m_connection.display();
    X11ErrorTrap trap(display);
    const x11::X11Keymap keymap(display);
    char keys[kKeymapBytes] = {};
    XQueryKeymap(display, keys);
    for (int code = 0; code < 256; ++code) {
        const auto keycode = static_cast<KeyCode>(code);
        const VirtualKey key = modifierVirtualKey(keymap.baseKeysym(keycode));
        if (key != 0 && keyIsDown(keys, keycode) &&
            std::find(held.begin(), held.end(), key) == held.end()) {
            held.push_back(key);
        }
    }
    return held;
}

bool X11Input::buttonDown(MouseButton button) {
    if (!ready()) {
        return false;
    }
    X11ErrorTrap trap(m_connection.display());
    XTestFakeButtonEvent(m_connection.display(), buttonNumber(button), True, CurrentTime);
    auto failure = trap.check("XTestFakeButtonEvent");
    return failure.empty() || fail(failure);
}

bool X11Input::buttonUp(MouseButton button) {
    if (!ready()) {
        return false;
    }
    X11ErrorTrap trap(m_connection.display());
    XTestFakeButtonEvent(m_connection.display(), buttonNumber(button), False, CurrentTime);
    auto failure = trap.check("XTestFakeButtonEvent");
    return failure.empty() || fail(failure);
}

std::optional<ScreenPoint> X11Input::pointerPosition() {
    if (!ready()) {
        return std::nullopt;
    }
    Display* display = m_connection.display();
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX,
                       &windowY, &mask)) {
        fail("XQueryPointer: the pointer is on another screen");
        return std::nullopt;
    }
    return ScreenPoint{x, y};
}

bool X11Input::movePointer(ScreenPoint point) {
    if (!ready()) {
        return false;
    }
    Display* display = m_connection.display();
    X11ErrorTrap trap(display);
    XTestFakeMotionEvent(display, DefaultScreen(display), point.x, point.y, CurrentTime);
    auto failure = trap.check("XTestFakeMotionEvent");
    return failure.empty() || fail(failure);
}

} // namespace vt
