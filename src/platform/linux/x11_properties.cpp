#include "platform/linux/x11_properties.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstring>
#include <memory>

namespace vt::x11 {

namespace {

// The most 32-bit units of a property read (titles, window lists).
constexpr long kMaxPropertyLongs = 16384;
// The deepest a walk up or down the window tree goes; real trees are a few levels deep.
constexpr int kMaxTreeDepth = 64;

struct XFreer {
    void operator()(void* data) const {
        if (data) {
            XFree(data);
        }
    }
};
using XBuffer = std::unique_ptr<unsigned char, XFreer>;

struct RawProperty {
    XBuffer data;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
};

std::optional<RawProperty> readRaw(Display* display, Window window, Atom property, Atom type,
                                   long length) {
    RawProperty result;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, property, 0, length, False, type, &result.type,
                           &result.format, &result.count, &remaining, &raw) != Success) {
        return std::nullopt;
    }
    result.data.reset(raw);
    if (result.type == None) {
        return std::nullopt;
    }
    return result;
}

template <typename Id>
std::vector<Id> idList(Display* display, Window window, Atom property, Atom type) {
    const auto raw = readRaw(display, window, property, type, kMaxPropertyLongs);
    if (!raw || raw->type != type || raw->format != 32 || !raw->data) {
        return {};
    }
    // Xlib hands 32-bit properties back as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(raw->data.get());
    return std::vector<Id>(values, values + raw->count);
}

std::string latin1ToUtf8(const unsigned char* text, unsigned long length) {
    std::string result;
    for (unsigned long i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else {
            result += static_cast<char>(0xC0 | (c >> 6));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}

} // namespace

XAtom atom(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

std::optional<std::string> textProperty(Display* display, XWindow window, XAtom property,
                                        XAtom type) {
    const auto raw =
        readRaw(display, window, property, type == 0 ? AnyPropertyType : type, kMaxPropertyLongs);
    if (!raw || raw->format != 8 || !raw->data) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(raw->data.get()), raw->count);
}

std::vector<XWindow> windowListProperty(Display* display, XWindow window, XAtom property) {
    return idList<XWindow>(display, window, property, XA_WINDOW);
}

std::vector<XAtom> atomListProperty(Display* display, XWindow window, XAtom property) {
    return idList<XAtom>(display, window, property, XA_ATOM);
}

std::optional<unsigned long> cardinalProperty(Display* display, XWindow window, XAtom property) {
    const auto values = idList<unsigned long>(display, window, property, XA_CARDINAL);
    return values.empty() ? std::nullopt : std::optional(values.front());
}

bool hasProperty(Display* display, XWindow window, XAtom property) {
    return readRaw(display, window, property, AnyPropertyType, 0).has_value();
}

std::string windowTitle(Display* display, XWindow window) {
    if (auto name = textProperty(display, window, atom(display, "_NET_WM_NAME"),
                                 atom(display, "UTF8_STRING"));
        name && !name->empty()) {
        return *name;
    }
    XTextProperty property{};
    if (!XGetWMName(display, window, &property) || property.value == nullptr) {
        return {};
    }
    XBuffer value(property.value);
    if (property.format != 8) {
        return {};
    }
    if (property.encoding == XA_STRING) {
        return latin1ToUtf8(property.value, property.nitems);
    }
    if (property.encoding == atom(display, "UTF8_STRING")) {
        return std::string(reinterpret_cast<const char*>(property.value), property.nitems);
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

std::string windowClass(Display* display, XWindow window) {
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint)) {
        return {};
    }
    XBuffer name(reinterpret_cast<unsigned char*>(hint.res_name));
    XBuffer className(reinterpret_cast<unsigned char*>(hint.res_class));
    return hint.res_class ? latin1ToUtf8(className.get(), std::strlen(hint.res_class)) : "";
}

std::vector<XWindow> childrenOf(Display* display, XWindow window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
        return {};
    }
    XBuffer free(reinterpret_cast<unsigned char*>(children));
    return std::vector<XWindow>(children, children + count);
}

std::optional<XWindow> parentOf(Display* display, XWindow window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
        return std::nullopt;
    }
    XBuffer free(reinterpret_cast<unsigned char*>(children));
    if (parent == None || window == root) {
        return std::nullopt;
    }
    return parent;
}

namespace {

std::optional<XWindow> clientBelow(Display* display, XWindow window, Atom wmState, int depth) {
    if (hasProperty(display, window, wmState)) {
        return window;
    }
    if (depth >= kMaxTreeDepth) {
        return std::nullopt;
    }
    for (const XWindow child : childrenOf(display, window)) {
        if (const auto client = clientBelow(display, child, wmState, depth + 1)) {
            return client;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<XWindow> clientBelow(Display* display, XWindow window) {
    return clientBelow(display, window, atom(display, "WM_STATE"), 0);
}

XWindow topLevelOf(Display* display, XWindow window) {
    const Atom wmState = atom(display, "WM_STATE");
    const Window root = DefaultRootWindow(display);
    XWindow current = window;
    for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
        if (hasProperty(display, current, wmState)) {
            return current;
        }
        const auto parent = parentOf(display, current);
        if (!parent || *parent == root) {
            return current;
        }
        current = *parent;
    }
    return window;
}

} // namespace vt::x11
