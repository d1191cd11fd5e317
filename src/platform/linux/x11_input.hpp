#pragma once
// Keyboard and mouse input on X11 through XTest. Keys and characters are found in the current
// XKB keymap with the modifiers their level needs; a character no key gives is typed through a
// spare keycode lent to it. Modifier keys that input made up holds are let go while typing and
// pressed again afterwards; nothing this object presses is left down.

#include "platform/input.hpp"
#include "platform/linux/x11_connection.hpp"
#include "platform/linux/x11_key_lender.hpp"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vt {

class X11Input : public Input {
public:
    // Programs look a key's keysym up when they handle the key, not when it is sent, and a
    // busy program handles it late. Keycodes lent to characters are given back this long after
    // the last key typed with them (in the background, so typing does not wait for it) ...
    static constexpr std::chrono::milliseconds kLentKeySettle{200};
    // ... and bound to other characters in the middle of a text (more different missing
    // characters than there are spare keycodes) only after this long.
    static constexpr std::chrono::milliseconds kRebindSettle{1000};

    // Connects to the X display `displayName` (empty: $DISPLAY); without one (or without the
    // XTest extension) every call fails and failure() says why.
    explicit X11Input(const std::string& displayName = {});
    ~X11Input() override;
    X11Input(const X11Input&) = delete;
    X11Input& operator=(const X11Input&) = delete;

    bool keyDown(VirtualKey key) override;
    bool keyUp(VirtualKey key) override;
    bool typeText(std::string_view text) override;
    void finishTyping() override;
    bool capsLockOn() override;
    std::vector<VirtualKey> modifiersDown() override;
    bool buttonDown(MouseButton button) override;
    bool buttonUp(MouseButton button) override;
    std::optional<ScreenPoint> pointerPosition() override;
    bool movePointer(ScreenPoint point) override;
    std::string failure() const override { return m_failure; }

private:
    bool ready();
    bool fail(std::string failure);
    bool typeCharacters(const std::u32string& characters);
    void giveBackWhenDue();

    X11Connection m_connection;
    std::unique_ptr<x11::X11KeyLender> m_lender;
    // Lent keycodes are given back by a thread of their own through a connection of its own,
    // kLentKeySettle after finishTyping unless typing starts again first. m_loans guards the
    // lender and the due time.
    std::mutex m_loans;
    std::condition_variable m_loansChanged;
    std::optional<std::chrono::steady_clock::time_point> m_giveBackAt;
    bool m_stopping = false;
    std::unique_ptr<X11Connection> m_giveBackConnection;
    std::thread m_giveBackThread;
    // The keycode each virtual key went down with, so that it comes up on the same one.
    std::map<VirtualKey, x11::KeyCode> m_down;
    std::string m_setupFailure;
    std::string m_failure;
};

} // namespace vt
