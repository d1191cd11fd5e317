#pragma once
// Other programs' windows: the top-level windows with their titles and classes, the controls
// inside them, the focus operations, the close request and what lies under the pointer. Every
// operation on a window that has meanwhile gone is harmless: texts are empty, tests are false.

#include "platform/screen_geometry.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vt {

// A window or control; the number stays the same while it lives. kNoWindow is "none".
using WindowHandle = std::uint32_t;
inline constexpr WindowHandle kNoWindow = 0;

// Texts and class names read from a window are cut to this many bytes (never inside a
// character).
inline constexpr std::size_t kWindowTextLimit = 1023;
// How long a window is given to answer a request for its text before it counts as hung.
inline constexpr std::chrono::milliseconds kTextRequestTimeout{100};

// What lies under the pointer.
struct PointerTarget {
    ScreenPoint position;
    WindowHandle topLevel = kNoWindow; // the top-level window under the pointer
    WindowHandle control = kNoWindow;  // the innermost control under it; kNoWindow when none
};

class Windows {
public:
    virtual ~Windows() = default;

    // Every top-level window, hidden ones too, in the desktop's order (oldest first).
    virtual std::vector<WindowHandle> topLevelWindows() = 0;
    // Every control below `window`, all levels, each parent before its own children.
    virtual std::vector<WindowHandle> descendants(WindowHandle window) = 0;

    // The window's own text (a top-level window's title, a control's label), UTF-8; empty when
    // it has none.
    virtual std::string text(WindowHandle window) = 0;
    // The text the window gives when asked (an edit control's contents), waiting at most
    // kTextRequestTimeout; empty when it has none or does not answer in time.
    virtual std::string requestedText(WindowHandle window) = 0;
    // The window's class name (for a control, its kind: "push button", "text" ...).
    virtual std::string className(WindowHandle window) = 0;
    // Whether the window is shown on the screen.
    virtual bool isVisible(WindowHandle window) = 0;

    // The focus operations; each returns whether the desktop took the request.
    // Raises the window above the others and makes it the one the user works in.
    virtual bool bringToForeground(WindowHandle window) = 0;
    // Asks the window manager to make the window the active one (shown if minimised).
    virtual bool makeActive(WindowHandle window) = 0;
    // Gives the window (or control) the keyboard focus.
    virtual bool giveFocus(WindowHandle window) = 0;
    // Asks the window to close, as its close button does (the program may ask the user first).
    virtual bool requestClose(WindowHandle window) = 0;

    // The top-level window the user works in; kNoWindow when there is none.
    virtual WindowHandle foregroundWindow() = 0;
    // The pointer's position and the top-level window and control under it.
    virtual PointerTarget underPointer() = 0;
    // The window's client area in screen coordinates; nullopt when the window is gone.
    virtual std::optional<ScreenRect> clientRect(WindowHandle window) = 0;
};

} // namespace vt
