#include "platform/linux/x11_hot_key.hpp"

#include <QSocketNotifier>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <array>

namespace vt {

namespace {

// XGrabKey reports a key held by another client only through the error handler, which is
// process-wide; it is set for the span of one grab and the first error kept here.
int g_grabError = 0;

int recordError(Display*, XErrorEvent* event) {
    if (g_grabError == 0) {
        g_grabError = event->error_code;
    }
    return 0;
}

std::string errorName(Display* display, int code) {
    char text[128] = {};
    XGetErrorText(display, code, text, sizeof text);
    return text;
}

static_assert(X11HotKey::kSuperMask == Mod4Mask);

} // namespace

void X11HotKey::DisplayCloser::operator()(_XDisplay* display) const {
    XCloseDisplay(display);
}

unsigned long X11HotKey::KeysymFor(const char* name) {
    const KeySym keysym = XStringToKeysym(name);
    return keysym == NoSymbol ? 0 : keysym;
}

X11HotKey::X11HotKey(unsigned long keysym, unsigned int modifiers, std::function<void()> onPress,
                     const std::string& displayName, QObject* parent)
    : QObject(parent)
    , m_onPress(std::move(onPress))
    , m_modifiers(modifiers) {
    m_display.reset(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str()));
    if (!m_display) {
        m_failure = "XOpenDisplay: cannot connect to the X display";
        return;
    }
    grab(keysym);
    if (!m_grabbed) {
        return;
    }
    m_notifier =
        new QSocketNotifier(ConnectionNumber(m_display.get()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readEvents(); });
}

X11HotKey::~X11HotKey() {
    ungrab();
}

unsigned int X11HotKey::numLockMask() const {
    Display* display = m_display.get();
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    unsigned int mask = 0;
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map) {
        return Mod2Mask;
    }
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int k = 0; k < map->max_keypermod; ++k) {
            if (numLock != 0 && map->modifiermap[modifier * map->max_keypermod + k] == numLock) {
                mask = 1u << modifier;
            }
        }
    }
    XFreeModifiermap(map);
    return mask != 0 ? mask : Mod2Mask;
}

void X11HotKey::grab(unsigned long keysym) {
    Display* display = m_display.get();
    m_keycode = XKeysymToKeycode(display, keysym);
    if (m_keycode == 0) {
        m_failure = "XKeysymToKeycode: the key is not on this keyboard";
        return;
    }
    const unsigned int numLock = numLockMask();
    const std::array<unsigned int, 4> locks{0, LockMask, numLock, LockMask | numLock};
    const Window root = DefaultRootWindow(display);

    XSync(display, False);
    g_grabError = 0;
    auto* previous = XSetErrorHandler(recordError);
    for (const unsigned int lock : locks) {
        XGrabKey(display, m_keycode, m_modifiers | lock, root, True, GrabModeAsync, GrabModeAsync);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    if (g_grabError != 0) {
        m_failure = "XGrabKey: " + errorName(display, g_grabError);
        ungrab();
        return;
    }
    m_grabbed = true;
}

void X11HotKey::ungrab() {
    if (!m_display || m_keycode == 0) {
        return;
    }
    Display* display = m_display.get();
    const unsigned int numLock = numLockMask();
    for (const unsigned int lock : {0u, static_cast<unsigned int>(LockMask), numLock,
                                    static_cast<unsigned int>(LockMask) | numLock}) {
        XUngrabKey(display, m_keycode, m_modifiers | lock, DefaultRootWindow(display));
    }
    XFlush(display);
    m_grabbed = false;
}

void X11HotKey::readEvents() {
    Display* display = m_display.get();
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyPress && event.xkey.keycode == static_cast<unsigned>(m_keycode) &&
            m_onPress) {
            m_onPress();
        }
    }
}

} // namespace vt
