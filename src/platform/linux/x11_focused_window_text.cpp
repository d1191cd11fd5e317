#include "platform/linux/x11_focused_window_text.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <optional>

namespace vt {

namespace {

// The deepest the walk from the focused window up to its top-level window goes; real trees
// are a handful of levels deep.
constexpr int kMaxTreeDepth = 64;
// The most bytes of a title property read.
constexpr long kMaxTitleLongs = 4096;

struct XFreer {
    void operator()(void* data) const {
        if (data) {
            XFree(data);
        }
    }
};
using XBuffer = std::unique_ptr<unsigned char, XFreer>;

// One property of `window` of `type` (AnyPropertyType for any); nullopt when it is missing.
std::optional<std::string> readProperty(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, property, 0, kMaxTitleLongs, False, type, &actualType,
                           &actualFormat, &count, &remaining, &raw) != Success) {
        return std::nullopt;
    }
    XBuffer data(raw);
    if (actualType == None || actualFormat != 8 || !data) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(data.get()), count);
}

std::optional<Window> readWindowProperty(Display* display, Window window, Atom property) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &actualType,
                           &actualFormat, &count, &remaining, &raw) != Success) {
        return std::nullopt;
    }
    XBuffer data(raw);
    if (actualType != XA_WINDOW || actualFormat != 32 || count != 1 || !data) {
        return std::nullopt;
    }
    // Xlib hands 32-bit properties back as longs.
    const Window found = static_cast<Window>(*reinterpret_cast<const unsigned long*>(data.get()));
    return found == None ? std::nullopt : std::optional<Window>(found);
}

bool hasProperty(Display* display, Window window, Atom property) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &actualType,
                           &actualFormat, &count, &remaining, &raw) != Success) {
        return false;
    }
    XBuffer data(raw);
    return actualType != None;
}

std::optional<Window> parentOf(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
        return std::nullopt;
    }
    XBuffer free(reinterpret_cast<unsigned char*>(children));
    if (parent == None || parent == root) {
        return std::nullopt;
    }
    return parent;
}

// The top-level client window of `window`: the nearest window up the tree that a window
// manager has marked with WM_STATE, else (no window manager) the last one below the root.
Window topLevelOf(Display* display, Window window) {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Window current = window;
    for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
        if (hasProperty(display, current, wmState)) {
            return current;
        }
        const auto parent = parentOf(display, current);
        if (!parent) {
            return current;
        }
        current = *parent;
    }
    return window;
}

std::string titleOf(Display* display, Window window) {
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    if (auto name = readProperty(display, window, netWmName, utf8); name && !name->empty()) {
        return *name;
    }
    XTextProperty property{};
    if (!XGetWMName(display, window, &property) || property.value == nullptr) {
        return {};
    }
    XBuffer value(property.value);
    if (property.encoding == XA_STRING || property.format != 8) {
        // Latin-1 (the ICCCM's STRING): widen to UTF-8.
        std::string text;
        for (unsigned long i = 0; i < property.nitems; ++i) {
            const unsigned char c = property.value[i];
            if (c < 0x80) {
                text += static_cast<char>(c);
            } else {
                text += static_cast<char>(0xC0 | (c >> 6));
                text += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return text;
    }
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) < Success || !list) {
        return std::string(reinterpret_cast<const char*>(property.value), property.nitems);
    }
    std::string text = count > 0 && list[0] ? list[0] : "";
    XFreeStringList(list);
    return text;
}

int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

void X11FocusedWindowText::DisplayCloser::operator()(_XDisplay* display) const {
    XCloseDisplay(display);
}

X11FocusedWindowText::X11FocusedWindowText(const std::string& displayName) {
    m_display.reset(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str()));
    if (!m_display) {
        m_failure = "XOpenDisplay: cannot connect to the X display";
    }
}

X11FocusedWindowText::~X11FocusedWindowText() = default;

std::string X11FocusedWindowText::text() const {
    Display* display = m_display.get();
    if (!display) {
        return {};
    }
    // A window can vanish between two calls; its BadWindow must not end the program (Xlib's
    // default handler exits), so errors are ignored for the span of the query.
    const auto previousHandler = XSetErrorHandler(ignoreError);
    const Window root = DefaultRootWindow(display);
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    std::string title;
    if (focus != None && focus != PointerRoot && focus != root) {
        title = titleOf(display, topLevelOf(display, focus));
    }
    if (title.empty()) {
        // Some window managers keep the input focus on a frame or a window of their own and
        // announce the active client on the root instead.
        const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        if (const auto activeWindow = readWindowProperty(display, root, active)) {
            title = titleOf(display, *activeWindow);
        }
    }
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    return title;
}

} // namespace vt
