#pragma once
// The controls of other programs' windows as their accessibility trees show them (AT-SPI2):
// today's toolkits draw buttons, labels and text fields inside one X window, so the X window
// tree alone shows none of them. Each control gets a handle of its own, stable while this
// object lives. Without an accessibility bus there are simply no controls.

#include "platform/screen_geometry.hpp"
#include "platform/windows.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct _AtspiAccessible;

namespace vt {

class AtspiControls {
public:
    // Handles of controls start here, above every X window id (X ids use 29 bits).
    static constexpr WindowHandle kFirstHandle = 0xE0000000u;

    AtspiControls();
    ~AtspiControls();
    AtspiControls(const AtspiControls&) = delete;
    AtspiControls& operator=(const AtspiControls&) = delete;

    // Whether `handle` is a control's handle (not an X window's).
    static bool owns(WindowHandle handle) { return handle >= kFirstHandle; }

    // The controls of the window titled `title` of the program with `processId`, each parent
    // before its children; empty when the program shows no accessibility tree.
    std::vector<WindowHandle> controlsOf(unsigned int processId, const std::string& title);

    // The innermost control at `point` on the screen inside that window; kNoWindow when none.
    WindowHandle controlAt(unsigned int processId, const std::string& title, ScreenPoint point);

    // The control's name (its label); empty when it has none or has gone.
    std::string name(WindowHandle control);
    // The text the control holds (a text field's contents), asked with the request time-out.
    std::string text(WindowHandle control);
    // The control's role ("push button", "label", "text" ...).
    std::string role(WindowHandle control);
    // Whether the control is shown.
    bool showing(WindowHandle control);
    // Gives the control the keyboard focus; whether it took it.
    bool grabFocus(WindowHandle control);
    // The control's area on the screen.
    std::optional<ScreenRect> extents(WindowHandle control);

private:
    // The accessible of the program's window titled `title` (its only one when it has one), with
    // a reference the caller gives up; null when there is none.
    _AtspiAccessible* windowOf(unsigned int processId, const std::string& title);
    _AtspiAccessible* find(WindowHandle control) const;
    WindowHandle handleFor(_AtspiAccessible* accessible);
    void collect(_AtspiAccessible* parent, int depth, std::vector<WindowHandle>& into);

    bool m_available = false;
    std::map<std::string, WindowHandle> m_handles; // by bus name and object path
    std::map<WindowHandle, _AtspiAccessible*> m_objects;
    WindowHandle m_nextHandle = kFirstHandle;
};

} // namespace vt
