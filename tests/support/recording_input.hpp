#pragma once
// Input for tests: every key, text, button and pointer move is written to a list the test
// reads back; Caps Lock toggles when its key goes down, as on a real keyboard.

#include "platform/input.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace vt::test {

class RecordingInput : public Input {
public:
    // What was sent, in order: "down 16", "up 16", "type abc", "button down left",
    // "button up left", "move 100,200".
    const std::vector<std::string>& events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    // Adds `event` to the list unless it is the last one already (tests mark waits with it).
    void mark(const std::string& event) {
        if (m_events.empty() || m_events.back() != event) {
            m_events.push_back(event);
        }
    }

    void setCapsLock(bool on) { m_capsLock = on; }
    void setPointer(ScreenPoint point) { m_pointer = point; }
    // Makes typeText fail (after recording the text) from now on.
    void failTyping() { m_typingFails = true; }

    bool keyDown(VirtualKey key) override {
        m_events.push_back("down " + std::to_string(key));
        if (key == virtual_keys::kCapsLock) {
            m_capsLock = !m_capsLock;
        }
        if (std::find(m_down.begin(), m_down.end(), key) == m_down.end()) {
            m_down.push_back(key);
        }
        return true;
    }
    bool keyUp(VirtualKey key) override {
        m_events.push_back("up " + std::to_string(key));
        std::erase(m_down, key);
        return true;
    }
    bool typeText(std::string_view text) override {
        // The letters as they arrive: Caps Lock left on turns them round.
        m_events.push_back("type " + std::string(text));
        if (m_capsLock) {
            m_events.back() += " (caps lock on)";
        }
        m_failure = m_typingFails ? "typing failed" : "";
        return !m_typingFails;
    }
    void finishTyping() override { ++m_finishes; }
    // How often finishTyping was called.
    int finishes() const { return m_finishes; }
    bool capsLockOn() override { return m_capsLock; }
    std::vector<VirtualKey> modifiersDown() override {
        std::vector<VirtualKey> held;
        for (const VirtualKey key : m_down) {
            if (key == virtual_keys::kShift || key == virtual_keys::kControl ||
                key == virtual_keys::kAlt || key == virtual_keys::kWindows) {
                held.push_back(key);
            }
        }
        return held;
    }
    // The keys down now, modifiers or not, in the order they went down.
    const std::vector<VirtualKey>& keysDown() const { return m_down; }

    bool buttonDown(MouseButton button) override {
        m_events.push_back("button down " + name(button));
        return true;
    }
    bool buttonUp(MouseButton button) override {
        m_events.push_back("button up " + name(button));
        return true;
    }
    std::optional<ScreenPoint> pointerPosition() override { return m_pointer; }
    bool movePointer(ScreenPoint point) override {
        m_events.push_back("move " + std::to_string(point.x) + "," + std::to_string(point.y));
        m_pointer = point;
        return true;
    }
    std::string failure() const override { return m_failure; }

private:
    static std::string name(MouseButton button) {
        switch (button) {
        case MouseButton::Left:
            return "left";
        case MouseButton::Right:
            return "right";
        case MouseButton::Middle:
            return "middle";
        }
        return "?";
    }

    std::vector<std::string> m_events;
    std::vector<VirtualKey> m_down;
    bool m_capsLock = false;
    int m_finishes = 0;
    bool m_typingFails = false;
    ScreenPoint m_pointer;
    std::string m_failure;
};

} // namespace vt::test
