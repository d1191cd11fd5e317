#pragma once
// The focused window's title on X11: the top-level client window that holds the input focus
// (found through XGetInputFocus, else the window manager's _NET_ACTIVE_WINDOW), read from its
// _NET_WM_NAME, else its WM_NAME.

#include "platform/focused_window_text.hpp"

#include <memory>
#include <string>

struct _XDisplay;

namespace vt {

class X11FocusedWindowText : public FocusedWindowText {
public:
    // Connects to the X display `displayName` (empty: $DISPLAY). Without a display every
    // title is empty; failure() says why.
    explicit X11FocusedWindowText(const std::string& displayName = {});
    ~X11FocusedWindowText() override;
    X11FocusedWindowText(const X11FocusedWindowText&) = delete;
    X11FocusedWindowText& operator=(const X11FocusedWindowText&) = delete;

    // The focused top-level window's title, empty when there is none.
    std::string text() const override;

    // Why there is no display connection; empty when connected.
    const std::string& failure() const { return m_failure; }

private:
    struct DisplayCloser {
        void operator()(_XDisplay* display) const;
    };

    std::unique_ptr<_XDisplay, DisplayCloser> m_display;
    std::string m_failure;
};

} // namespace vt
