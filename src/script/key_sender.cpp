/*
 * Plays keystroke text through the platform input. Play walks a bounded copy of the text; after
 * one paced delay per step it types a burst of plain characters that lie before the next '[',
 * handles one bracketed token, or types the tail after the last token. A token is tried as a mouse
 * action, then as a key code, then as a value from the translator. Each input call's outcome
 * passes through note, which keeps the first failure's reason for failure(); requestStop is polled
 * between delay slices and between steps.
 */
#include "script/key_sender.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "script/key_lookup.hpp"
#include "script/mouse_token.hpp"
#include "script/window_finder.hpp"
#include "script/window_focus.hpp"

#include <algorithm>
#include <chrono>

namespace vt {

namespace {

constexpr std::size_t kDefaultBurstSize = 7;
// A delay is waited in slices of a tenth of its centiseconds, in milliseconds (a hundredth of
// the delay), at least one millisecond each.
constexpr TimeOfDay kSlicesPerCentisecond = 10;

// The byte length of the first `count` characters of the UTF-8 text `text`.
std::size_t bytesOfCharacters(std::string_view text, std::size_t count) {
    // Each pass takes one lead byte and then every continuation byte (10xxxxxx) after it: for "éa"
    // and a count of 1 the bytes C3 A9 are taken and 2 is returned. A count beyond the text gives
    // its whole size.
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < count; ++characters) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
            ++at;
        }
    }
    return at;
}

} // namespace

KeySender::KeySender(Services services, KeyPacing pacing)
    : m_services(std::move(services))
    , m_pacing(pacing) {
    // With zero every burst would be empty and Play could never shrink its buffer; the default
    // keeps each burst at one character or more.
    if (m_pacing.burstSize == 0) {
        m_pacing.burstSize = kDefaultBurstSize;
    }
}

bool KeySender::Play(std::string_view text) {
    m_failure.clear();
    m_stopRequested = false;
    std::string buffer(cutToWidth(text, kKeystrokeBufferSize));
    while (!buffer.empty() && !m_stopRequested) {
        waitOneDelay();
        // Checked again after the delay, so a stop asked for while waiting sends nothing more.
        if (m_stopRequested) {
            break;
        }
        showNextBusyIcon();
        const std::size_t open = buffer.find('[');
        // Only this final piece has its trailing blanks clipped; the bursts keep theirs.
        if (open == std::string::npos) {
            // The text after the last token goes out in one piece.
            note(typeNow(clipTrailingBlanks(buffer)));
            break;
        }
        if (open == 0) {
            buffer.erase(0, 1);
            const std::size_t close = buffer.find(']');
            if (close == std::string::npos) {
                continue; // no "]": the rest is plain text
            }
            // The token is the text between the brackets, without them; the buffer then loses
            // everything up to and including the ']'.
            handleToken(std::string_view(buffer).substr(0, close));
            buffer.erase(0, close + 1);
            continue;
        }
        // A burst stops short of the next '[', so it never takes part of a token: "Hello
        // world[ENTER]" with bursts of 7 goes out as "Hello w", "orld", then the key, each after
        // its own delay.
        const std::size_t burst =
            bytesOfCharacters(std::string_view(buffer).substr(0, open), m_pacing.burstSize);
        note(typeNow(std::string_view(buffer).substr(0, burst)));
        buffer.erase(0, burst);
    }
    // Reached after a stop or a failure too, so the typing is finished on every way out of the
    // loop.
    m_services.input.finishTyping();
    return m_failure.empty();
}

// No pacing, no tokens and no stop check: the whole text goes out through one typeNow.
bool KeySender::Type(std::string_view text) {
    m_failure.clear();
    const bool typed = note(typeNow(text));
    m_services.input.finishTyping();
    return typed;
}

bool KeySender::Send(KeyCode code) {
    m_failure.clear();
    return note(sendNow(code));
}

bool KeySender::typeNow(std::string_view text) {
    // Empty text touches neither the input nor Caps Lock and counts as sent.
    if (text.empty()) {
        return true;
    }
    Input& input = m_services.input;
    // Caps Lock would turn the letters round: off for the typing, on again afterwards (also
    // when typing failed).
    const bool capsLock = input.capsLockOn();
    bool sent = true;
    if (capsLock) {
        sent = note(sendNow(virtual_keys::kCapsLock));
    }
    // The call comes before "&& sent", so typing is still tried when switching Caps Lock off
    // failed; the same order in the methods below keeps every release happening after an earlier
    // failure.
    sent = note(input.typeText(text)) && sent;
    if (capsLock) {
        sent = note(sendNow(virtual_keys::kCapsLock)) && sent;
    }
    return sent;
}

bool KeySender::sendNow(KeyCode code) {
    Input& input = m_services.input;
    static constexpr std::pair<KeyCode, VirtualKey> kModifiers[] = {
        {key_code_bits::kShift, virtual_keys::kShift},
        {key_code_bits::kCtrl, virtual_keys::kControl},
        {key_code_bits::kAlt, virtual_keys::kAlt},
        {key_code_bits::kWindows, virtual_keys::kWindows},
    };
    bool sent = true;
    // Modifiers go down in table order before the key and come up in the same order after it.
    for (const auto& [bit, key] : kModifiers) {
        if (code & bit) {
            sent = note(input.keyDown(key)) && sent;
        }
    }
    // Only the key bits are kept; a code with nothing but modifier bits leaves kNoKey, so only the
    // modifiers are pressed and released.
    const KeyCode key = code & key_code_bits::kKey;
    switch (key) {
    case kNoKey:
        break; // a modifier by itself
    case mouse_codes::kLeftClick:
    case mouse_codes::kLeftDoubleClick:
        sent = click(MouseButton::Left, key == mouse_codes::kLeftClick ? 1 : 2) && sent;
        break;
    case mouse_codes::kRightClick:
    case mouse_codes::kRightDoubleClick:
        sent = click(MouseButton::Right, key == mouse_codes::kRightClick ? 1 : 2) && sent;
        break;
    case mouse_codes::kMiddleClick:
    case mouse_codes::kMiddleDoubleClick:
        sent = click(MouseButton::Middle, key == mouse_codes::kMiddleClick ? 1 : 2) && sent;
        break;
    default: {
        // Any other key part is handed to the input unchanged as a virtual key.
        const auto virtualKey = static_cast<VirtualKey>(key);
        // The key goes up even when its press was refused: nothing may stay down.
        const bool pressed = note(input.keyDown(virtualKey));
        sent = note(input.keyUp(virtualKey)) && pressed && sent;
        break;
    }
    }
    for (const auto& [bit, modifier] : kModifiers) {
        if (code & bit) {
            sent = note(input.keyUp(modifier)) && sent;
        }
    }
    return sent;
}

bool KeySender::click(MouseButton button, int times) {
    bool sent = true;
    for (int i = 0; i < times; ++i) {
        const bool pressed = note(m_services.input.buttonDown(button));
        // Each press is followed by its release, and a double click is two such pairs.
        sent = note(m_services.input.buttonUp(button)) && pressed && sent;
    }
    return sent;
}

void KeySender::handleToken(std::string_view token) {
    if (handleMouseToken(token)) {
        return;
    }
    // Reached when the token is no mouse action, including a window token whose title matches no
    // window.
    if (const KeyCode code = Lookup(token); code != kNoKey) {
        note(sendNow(code));
        return;
    }
    const std::string value = m_services.translate ? m_services.translate(token) : std::string();
    // A name the translator leaves empty or returns unchanged is typed as its bare text: "[xyz]"
    // with no value types "xyz".
    note(typeNow(!value.empty() && value != token ? std::string_view(value) : token));
}

// Returns true whenever the token was taken as a mouse action, also when moving the pointer
// failed; only a token that does not parse or names no window gives false.
bool KeySender::handleMouseToken(std::string_view token) {
    const auto mouse = ParseMouseToken(token);
    if (!mouse) {
        return false;
    }
    Input& input = m_services.input;
    switch (mouse->kind) {
    case MouseToken::Kind::Absolute:
        note(input.movePointer(mouse->point));
        return true;
    case MouseToken::Kind::Relative: {
        const auto from = input.pointerPosition();
        // Without a current position the failure is noted and no move is made, but the token still
        // counts as handled.
        if (!note(from.has_value())) {
            return true;
        }
        note(input.movePointer({from->x + mouse->point.x, from->y + mouse->point.y}));
        return true;
    }
    case MouseToken::Kind::Window:
        break;
    }
    Windows& windows = m_services.windows;
    const WindowHandle window =
        WindowFinder(windows, m_services.hidden).FindWindowByTitle(mouse->title);
    if (window == kNoWindow) {
        return false; // read as a key name or a value
    }
    FocusWindow(windows, window, FocusRequest::MouseToken);
    // The pointer goes to the top left corner of the window's client area, so that relative
    // moves after it address points inside the window.
    if (const auto client = windows.clientRect(window)) {
        note(input.movePointer({client->x, client->y}));
    }
    return true;
}

void KeySender::waitOneDelay() {
    const Clock& clock = m_services.clock;
    // A negative delay counts as zero, which puts the deadline at the start and ends the loop at
    // its first check.
    const TimeOfDay delay = std::max<TimeOfDay>(m_pacing.delay, 0);
    const DayNumber startDay = clock.today();
    const TimeOfDay startTime = clock.now();
    const Moment deadline = FIXDATE(startDay, startTime + delay);
    const auto slice =
        std::chrono::milliseconds(std::max<TimeOfDay>(delay / kSlicesPerCentisecond, 1));
    while (!m_stopRequested) {
        const DayNumber today = clock.today();
        const TimeOfDay now = clock.now();
        if (COMPAREDATE(today, now, deadline.date, deadline.time) >= 0) {
            break;
        }
        // A clock set back (by the user, or a day that does not follow) ends the wait.
        if (COMPAREDATE(today, now, startDay, startTime) < 0) {
            break;
        }
        m_services.sleeper.sleep(slice);
    }
}

void KeySender::showNextBusyIcon() {
    if (m_services.busyIcon) {
        m_services.busyIcon(kBusyKeyIcons[m_busyStep]);
    }
    // The step advances even without a callback and wraps after the eighth icon.
    m_busyStep = (m_busyStep + 1) % kBusyKeyIcons.size();
}

bool KeySender::note(bool sent) {
    // Only the first failure is kept; later ones leave its reason in place. The input's own reason
    // is used first, the fixed text only when it gives none.
    if (!sent && m_failure.empty()) {
        m_failure = m_services.input.failure();
        if (m_failure.empty()) {
            m_failure = "the desktop did not take the input";
        }
    }
    // Returns its argument unchanged, so it can wrap any call inside a condition.
    return sent;
}

} // namespace vt
