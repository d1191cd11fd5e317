/*
 * Inspects the system tray of a named X display, opening a fresh connection for each call.
 * SystemTrayRunning only checks that someone owns the screen's tray selection. IconDockedInTray
 * walks the whole window tree from the root while the server is grabbed. It first finds windows
 * whose WM_CLASS class matches the tray host, then searches below each one for a window that has
 * _XEMBED_INFO and whose _NET_WM_PID equals the given process. A temporary error handler swallows
 * errors from windows that vanish during the walk.
 */
#include "linux/x_system_tray.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>
#include <string>
#include <vector>

namespace vt::test {
namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr open(const QString& display) {
    return DisplayPtr(XOpenDisplay(display.toLocal8Bit().constData()));
}

// Windows vanish while the tree is walked (a tray host that ends): such errors are expected.
int ignoreErrors(Display*, XErrorEvent*) {
    // Returning 0 makes Xlib carry on, so the request that failed simply yields no data.
    return 0;
}

std::vector<Window> childrenOf(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    // A failed query, for example on a window that has gone, leaves the list empty and the walk
    // stops at that branch.
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
        result.assign(children, children + count);
        XFree(children);
    }
    return result;
}

bool hasProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType,
                                          &type, &format, &items, &after, &data);
    if (data) {
        XFree(data);
    }
    // Any type other than None means the property exists, whatever its format or length.
    return status == Success && type != None;
}

// Reads one 32-bit CARDINAL; -1 means missing or malformed, and no process ID can match it.
long cardinal(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        items == 1 && format == 32) {
        // Xlib returns format-32 items as unsigned long values, so the first one is read at that
        // width.
        value = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) {
        XFree(data);
    }
    return value;
}

QString windowClass(Display* display, Window window) {
    XClassHint hint{nullptr, nullptr};
    if (!XGetClassHint(display, window, &hint)) {
        return {};
    }
    // Only the class part of WM_CLASS is compared; res_name is freed without being used.
    const QString name = QString::fromLocal8Bit(hint.res_class ? hint.res_class : "");
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

// Whether `window` or a window below it is an XEmbed window of `pid`.
bool holdsIconOf(Display* display, Window window, long pid, Atom xembed, Atom windowPid) {
    // Both conditions must hold on the same window: an XEmbed window that lacks _NET_WM_PID reads
    // as -1 and is not counted.
    if (hasProperty(display, window, xembed) && cardinal(display, window, windowPid) == pid) {
        return true;
    }
    for (const Window child : childrenOf(display, window)) {
        if (holdsIconOf(display, child, pid, xembed, windowPid)) {
            return true;
        }
    }
    return false;
}

// Whether a window of class `trayClass` at or below `window` holds an icon of `pid`.
bool searchTrays(Display* display, Window window, long pid, const QString& trayClass, Atom xembed,
                 Atom windowPid) {
    if (windowClass(display, window) == trayClass) {
        // A window of the tray class is searched only for icons, and no further trays are looked
        // for below it.
        return holdsIconOf(display, window, pid, xembed, windowPid);
    }
    for (const Window child : childrenOf(display, window)) {
        if (searchTrays(display, child, pid, trayClass, xembed, windowPid)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool SystemTrayRunning(const QString& name) {
    const DisplayPtr display = open(name);
    if (!display) {
        return false;
    }
    const std::string selection =
        "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display.get()));
    // Passing False creates the atom if needed, so the owner query is always valid and gives None
    // when no tray host exists.
    const Atom atom = XInternAtom(display.get(), selection.c_str(), False);
    return XGetSelectionOwner(display.get(), atom) != None;
}

bool IconDockedInTray(const QString& name, qint64 pid, const QString& trayClass) {
    const DisplayPtr display = open(name);
    if (!display) {
        return false;
    }
    const auto previous = XSetErrorHandler(ignoreErrors);
    const Atom xembed = XInternAtom(display.get(), "_XEMBED_INFO", False);
    const Atom windowPid = XInternAtom(display.get(), "_NET_WM_PID", False);
    // Grabbing the server keeps other clients from changing the window tree while it is walked.
    XGrabServer(display.get());
    const bool docked = searchTrays(display.get(), DefaultRootWindow(display.get()),
                                    static_cast<long>(pid), trayClass, xembed, windowPid);
    XUngrabServer(display.get());
    // XSync makes every error from the walk arrive while ignoreErrors is still installed, before
    // the previous handler comes back.
    XSync(display.get(), False);
    XSetErrorHandler(previous);
    return docked;
}

} // namespace vt::test
