#pragma once
// Other programs' windows on X11: the window manager's client list (_NET_CLIENT_LIST, else the
// root's children), titles from _NET_WM_NAME/WM_NAME, classes from WM_CLASS, the X window tree
// below a window, focus through the window manager (_NET_ACTIVE_WINDOW) or XSetInputFocus, and
// closing through _NET_CLOSE_WINDOW or WM_DELETE_WINDOW. The controls inside a window come from
// the X window tree and from the program's accessibility tree (AT-SPI2) where it shows one.

#include "platform/linux/atspi_controls.hpp"
#include "platform/linux/x11_connection.hpp"
#include "platform/windows.hpp"

#include <memory>
#include <string>

namespace vt {

class X11Windows : public Windows {
public:
    // Connects to the X display `displayName` (empty: $DISPLAY). Without a display there are no
    // windows; failure() says why.
    explicit X11Windows(const std::string& displayName = {});
    ~X11Windows() override;
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    std::vector<WindowHandle> topLevelWindows() override;
    std::vector<WindowHandle> descendants(WindowHandle window) override;
    std::string text(WindowHandle window) override;
    std::string requestedText(WindowHandle window) override;
    std::string className(WindowHandle window) override;
    bool isVisible(WindowHandle window) override;
    bool bringToForeground(WindowHandle window) override;
    bool makeActive(WindowHandle window) override;
    bool giveFocus(WindowHandle window) override;
    bool requestClose(WindowHandle window) override;
    WindowHandle foregroundWindow() override;
    PointerTarget underPointer() override;
    std::optional<ScreenRect> clientRect(WindowHandle window) override;

    // Why the last operation that failed did, naming the X call; empty while all went well.
    const std::string& failure() const { return m_failure; }

private:
    bool windowManagerRuns();
    bool windowManagerSupports(const char* atomName);
    bool sendToRoot(WindowHandle window, const char* messageType, long data0, long data1);
    bool exists(WindowHandle window);
    bool note(const std::string& error);
    AtspiControls& controls();

    X11Connection m_connection;
    std::unique_ptr<AtspiControls> m_controls; // made when controls are first asked for
    std::string m_failure;
};

} // namespace vt
