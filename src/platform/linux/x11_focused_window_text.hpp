#pragma once
// The focused window's title on X11: the top-level client window that holds the input focus
// (found through XGetInputFocus, else the window manager's _NET_ACTIVE_WINDOW), read from its
// _NET_WM_NAME, else its WM_NAME.

#include "platform/focused_window_text.hpp"
#include "platform/linux/x11_connection.hpp"

#include <string>

namespace vt {

class X11FocusedWindowText : public FocusedWindowText {
public:
    // Connects to the X display `displayName` (empty: $DISPLAY). Without a display every
    // title is empty; failure() says why.
    explicit X11FocusedWindowText(const std::string& displayName = {});

    // The focused top-level window's title, empty when there is none.
    std::string text() const override;

    // Why there is no display connection; empty when connected.
    const std::string& failure() const { return m_connection.failure(); }

private:
    X11Connection m_connection;
};

} // namespace vt
