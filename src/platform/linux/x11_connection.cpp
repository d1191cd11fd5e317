#include "platform/linux/x11_connection.hpp"

#include <X11/Xlib.h>
#include <cstdlib>

namespace vt {

namespace {

// Xlib has one error handler per process; the trap in charge on each thread is found here.
thread_local X11ErrorTrap* t_currentTrap = nullptr;

int handleError(Display* display, XErrorEvent* error) {
    if (X11ErrorTrap* trap = t_currentTrap) {
        trap->caught(display, error->error_code);
    }
    return 0;
}

} // namespace

void X11Connection::Closer::operator()(_XDisplay* display) const {
    XCloseDisplay(display);
}

X11Connection::X11Connection(const std::string& displayName) {
    m_display.reset(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str()));
    if (!m_display) {
        const char* shown = displayName.empty() ? getenv("DISPLAY") : displayName.c_str();
        m_failure = std::string("XOpenDisplay: cannot connect to the X display \"") +
                    (shown ? shown : "") + "\"";
    }
}

X11Connection::~X11Connection() = default;

X11ErrorTrap::X11ErrorTrap(_XDisplay* display)
    : m_display(display)
    , m_outer(t_currentTrap) {
    // Errors of requests sent before the trap belong to whoever sent them.
    XSync(m_display, False);
    t_currentTrap = this;
    m_previousHandler = reinterpret_cast<AnyFunction>(XSetErrorHandler(&handleError));
}

X11ErrorTrap::~X11ErrorTrap() {
    XSync(m_display, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previousHandler));
    t_currentTrap = m_outer;
}

void X11ErrorTrap::caught(_XDisplay* display, unsigned char errorCode) {
    if (display == m_display && !m_caught) {
        m_caught = true;
        m_errorCode = errorCode;
    }
}

std::string X11ErrorTrap::check(std::string_view call) {
    XSync(m_display, False);
    if (!m_caught) {
        return {};
    }
    m_caught = false;
    char text[256] = {};
    XGetErrorText(m_display, m_errorCode, text, sizeof text);
    return std::string(call) + ": " + text;
}

} // namespace vt
