#pragma once
// A desktop of windows for tests: the test adds windows and controls with their texts,
// classes and visibility, says which focus requests they refuse, and reads back every focus,
// activation and close request made.

#include "platform/windows.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vt::test {

struct FakeWindow {
    std::string text;                // what text() gives
    std::string className;           // what className() gives
    std::string requestedText;       // what requestedText() gives (an edit control's contents)
    WindowHandle parent = kNoWindow; // kNoWindow: a top-level window
    bool visible = true;
    bool refusesFocus = false;      // giveFocus fails
    bool refusesActivation = false; // makeActive fails
    ScreenRect client;
};

class FakeWindows : public Windows {
public:
    // Adds `window` (a top-level window, or a control of `window.parent`) and returns its
    // handle; handles count up from 101 in the order windows are added.
    WindowHandle add(FakeWindow window) {
        const WindowHandle handle = m_nextHandle++;
        m_order.push_back(handle);
        m_windows[handle] = std::move(window);
        return handle;
    }
    // Adds a top-level window titled `title` of class `className`.
    WindowHandle addTopLevel(std::string title, std::string className = "Frame") {
        FakeWindow window;
        window.text = std::move(title);
        window.className = std::move(className);
        return add(std::move(window));
    }
    // Adds a control with `text` of `className` below `parent`.
    WindowHandle addControl(WindowHandle parent, std::string text, std::string className) {
        FakeWindow control;
        control.text = std::move(text);
        control.className = std::move(className);
        control.parent = parent;
        return add(std::move(control));
    }
    FakeWindow& window(WindowHandle handle) { return m_windows.at(handle); }

    // Every request made, in order: "foreground 101", "activate 101", "focus 101", "close 101".
    const std::vector<std::string>& requests() const { return m_requests; }
    void setForeground(WindowHandle handle) { m_foreground = handle; }
    void setPointer(PointerTarget target) { m_pointer = target; }

    std::vector<WindowHandle> topLevelWindows() override {
        std::vector<WindowHandle> result;
        for (const WindowHandle handle : m_order) {
            if (m_windows.at(handle).parent == kNoWindow) {
                result.push_back(handle);
            }
        }
        return result;
    }
    std::vector<WindowHandle> descendants(WindowHandle window) override {
        std::vector<WindowHandle> result;
        for (const WindowHandle handle : m_order) {
            if (m_windows.at(handle).parent == window) {
                result.push_back(handle);
                const auto below = descendants(handle);
                result.insert(result.end(), below.begin(), below.end());
            }
        }
        return result;
    }
    std::string text(WindowHandle window) override { return find(window).text; }
    std::string requestedText(WindowHandle window) override { return find(window).requestedText; }
    std::string className(WindowHandle window) override { return find(window).className; }
    bool isVisible(WindowHandle window) override {
        return m_windows.contains(window) && m_windows.at(window).visible;
    }
    bool bringToForeground(WindowHandle window) override {
        m_requests.push_back("foreground " + std::to_string(window));
        if (!m_windows.contains(window)) {
            return false;
        }
        m_foreground = window;
        return true;
    }
    bool makeActive(WindowHandle window) override {
        m_requests.push_back("activate " + std::to_string(window));
        if (!m_windows.contains(window) || m_windows.at(window).refusesActivation) {
            return false;
        }
        m_foreground = window;
        return true;
    }
    bool giveFocus(WindowHandle window) override {
        m_requests.push_back("focus " + std::to_string(window));
        return m_windows.contains(window) && !m_windows.at(window).refusesFocus;
    }
    bool requestClose(WindowHandle window) override {
        m_requests.push_back("close " + std::to_string(window));
        return m_windows.contains(window);
    }
    WindowHandle foregroundWindow() override { return m_foreground; }
    PointerTarget underPointer() override { return m_pointer; }
    std::optional<ScreenRect> clientRect(WindowHandle window) override {
        if (!m_windows.contains(window)) {
            return std::nullopt;
        }
        return m_windows.at(window).client;
    }

private:
    const FakeWindow& find(WindowHandle window) const {
        static const FakeWindow gone;
        const auto found = m_windows.find(window);
        return found == m_windows.end() ? gone : found->second;
    }

    std::map<WindowHandle, FakeWindow> m_windows;
    std::vector<WindowHandle> m_order;
    WindowHandle m_nextHandle = 101;
    std::vector<std::string> m_requests;
    WindowHandle m_foreground = kNoWindow;
    PointerTarget m_pointer;
};

} // namespace vt::test
