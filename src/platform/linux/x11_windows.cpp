/*
 * Implements the Windows interface against an X display. Most methods take the display from
 * m_connection, give an empty or false answer when there is none, and run their Xlib calls under
 * an X11ErrorTrap; note() turns the trapped error text into a boolean and keeps it in m_failure.
 * Handles that AtspiControls::owns are sent to the lazily made m_controls instead of Xlib.
 * Operations that depend on a window manager first ask windowManagerRuns(), then choose between
 * EWMH client messages sent to the root and direct calls such as XSetInputFocus. descendants and
 * underPointer add accessibility controls found through the window's _NET_WM_PID and title.
 */
#include "platform/linux/x11_windows.hpp"

#include "core/fixed_text.hpp"
#include "platform/linux/x11_properties.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>

namespace vt {

namespace {

// _NET_ACTIVE_WINDOW and _NET_CLOSE_WINDOW requests name their source: 2 is a pager or a
// tool acting for the user, which window managers obey without focus-stealing checks.
constexpr long kSourceIsTool = 2;
// Caps how many levels collectDescendants and the pointer descent in underPointer go down, so a
// very deep tree is cut off there instead of being walked to its end.
constexpr int kMaxTreeDepth = 64;

Window root(Display* display) {
    return DefaultRootWindow(display);
}

// Appends the windows below `window` depth first, each child before its own children, so a parent
// always comes before its descendants in `into`. Called with depth 0, it reaches at most 64 levels
// below the start window.
void collectDescendants(Display* display, Window window, int depth,
                        std::vector<WindowHandle>& into) {
    if (depth >= kMaxTreeDepth) {
        return;
    }
    for (const Window child : x11::childrenOf(display, window)) {
        into.push_back(static_cast<WindowHandle>(child));
        collectDescendants(display, child, depth + 1, into);
    }
}

// Every text handed out passes through here, so titles, classes and control texts are all bounded
// by kWindowTextLimit.
std::string cutText(const std::string& text) {
    return std::string(cutToWidth(text, kWindowTextLimit));
}

} // namespace

// m_connection is declared before m_failure, so it is built first and its failure() can seed
// m_failure; a display that could not be opened is then already explained by failure().
X11Windows::X11Windows(const std::string& displayName)
    : m_connection(displayName)
    , m_failure(m_connection.failure()) {}

X11Windows::~X11Windows() = default;

// Only descendants and underPointer create the AT-SPI side through here. The other control paths
// read m_controls directly, so before its first creation they answer empty, false or nullopt.
AtspiControls& X11Windows::controls() {
    if (!m_controls) {
        m_controls = std::make_unique<AtspiControls>();
    }
    return *m_controls;
}

// An empty error means success and returns true; any other text replaces m_failure and returns
// false. A success never clears an earlier failure.
bool X11Windows::note(const std::string& error) {
    if (!error.empty()) {
        m_failure = error;
        return false;
    }
    return true;
}

bool X11Windows::exists(WindowHandle window) {
    Display* display = m_connection.display();
    // Controls are not windows of their own: they are not raised, activated or closed.
    if (!display || window == kNoWindow || AtspiControls::owns(window)) {
        return false;
    }
    X11ErrorTrap trap(display);
    XWindowAttributes attributes;
    const Status got = XGetWindowAttributes(display, window, &attributes);
    // A trapped error is recorded through note(). A zero Status with no trapped error still gives
    // false, but leaves m_failure unchanged.
    return note(trap.check("XGetWindowAttributes")) && got != 0;
}

// Counts a window manager as running only when the root's _NET_SUPPORTING_WM_CHECK lists exactly
// one window and that window lists itself. Example: root names 0x400001 and 0x400001 names
// 0x400001, so true; once that window is gone its property reads as empty, so false.
bool X11Windows::windowManagerRuns() {
    Display* display = m_connection.display();
    const Atom check = x11::atom(display, "_NET_SUPPORTING_WM_CHECK");
    const auto fromRoot = x11::windowListProperty(display, root(display), check);
    if (fromRoot.size() != 1) {
        return false;
    }
    // A stale property of a window manager that has gone names a window that no longer
    // points at itself.
    const auto fromWindow = x11::windowListProperty(display, fromRoot[0], check);
    return fromWindow.size() == 1 && fromWindow[0] == fromRoot[0];
}

bool X11Windows::windowManagerSupports(const char* atomName) {
    Display* display = m_connection.display();
    // Checking first keeps a _NET_SUPPORTED list left behind by a window manager that has gone
    // from being trusted.
    if (!windowManagerRuns()) {
        return false;
    }
    const auto supported =
        x11::atomListProperty(display, root(display), x11::atom(display, "_NET_SUPPORTED"));
    return std::find(supported.begin(), supported.end(), x11::atom(display, atomName)) !=
           supported.end();
}

// Sends a 32-bit ClientMessage about `window` to the root with the substructure masks, which is
// how EWMH requests reach the window manager. A true result means only that the send raised no X
// error, not that the window manager acted on it.
bool X11Windows::sendToRoot(WindowHandle window, const char* messageType, long data0, long data1) {
    Display* display = m_connection.display();
    // Value-initialised, so the message data after data0 and data1 is zero.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x11::atom(display, messageType);
    event.xclient.format = 32;
    event.xclient.data.l[0] = data0;
    event.xclient.data.l[1] = data1;
    X11ErrorTrap trap(display);
    XSendEvent(display, root(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    return note(trap.check(std::string("XSendEvent ") + messageType));
}

std::vector<WindowHandle> X11Windows::topLevelWindows() {
    Display* display = m_connection.display();
    if (!display) {
        return {};
    }
    X11ErrorTrap trap(display);
    std::vector<WindowHandle> windows;
    const auto clients =
        x11::windowListProperty(display, root(display), x11::atom(display, "_NET_CLIENT_LIST"));
    // An empty or missing _NET_CLIENT_LIST counts as no window manager list.
    if (!clients.empty()) {
        for (const auto client : clients) {
            windows.push_back(static_cast<WindowHandle>(client));
        }
        return windows;
    }
    // No window manager list: the root's children, or the client window a window manager
    // has put inside each.
    for (const auto child : x11::childrenOf(display, root(display))) {
        XWindowAttributes attributes;
        // Skips children whose attributes cannot be read, override-redirect windows such as menus
        // and tooltips, and InputOnly windows, none of which is an application window.
        if (!XGetWindowAttributes(display, child, &attributes) || attributes.override_redirect ||
            attributes.c_class == InputOnly) {
            continue;
        }
        windows.push_back(
            static_cast<WindowHandle>(x11::clientBelow(display, child).value_or(child)));
    }
    return windows;
}

// The X descendants come first, then the accessibility controls of the same process that match the
// window's title; those are added only when the window carries _NET_WM_PID.
std::vector<WindowHandle> X11Windows::descendants(WindowHandle window) {
    Display* display = m_connection.display();
    std::vector<WindowHandle> result;
    if (!display || window == kNoWindow || AtspiControls::owns(window)) {
        return result;
    }
    std::optional<unsigned long> processId;
    std::string title;
    {
        X11ErrorTrap trap(display);
        collectDescendants(display, window, 0, result);
        processId = x11::cardinalProperty(display, window, x11::atom(display, "_NET_WM_PID"));
        title = x11::windowTitle(display, window);
    }
    if (processId) {
        const auto accessible = controls().controlsOf(static_cast<unsigned int>(*processId), title);
        result.insert(result.end(), accessible.begin(), accessible.end());
    }
    return result;
}

std::string X11Windows::text(WindowHandle window) {
    if (AtspiControls::owns(window)) {
        // What the control shows: a text field's contents, else its label.
        if (!m_controls) {
            return {};
        }
        const std::string contents = m_controls->text(window);
        // A control's contents are preferred, and its name is used only when the contents are
        // empty.
        return cutText(contents.empty() ? m_controls->name(window) : contents);
    }
    Display* display = m_connection.display();
    if (!display || window == kNoWindow) {
        return {};
    }
    X11ErrorTrap trap(display);
    return cutText(x11::windowTitle(display, window));
}

std::string X11Windows::requestedText(WindowHandle) {
    // X windows answer no request for their text (what they show is in their properties), and
    // a control's text was asked for (with the time-out) when it was read.
    return {};
}

// For a control, its accessibility role stands in for the class name.
std::string X11Windows::className(WindowHandle window) {
    if (AtspiControls::owns(window)) {
        return m_controls ? cutText(m_controls->role(window)) : std::string();
    }
    Display* display = m_connection.display();
    if (!display || window == kNoWindow) {
        return {};
    }
    X11ErrorTrap trap(display);
    return cutText(x11::windowClass(display, window));
}

bool X11Windows::isVisible(WindowHandle window) {
    if (AtspiControls::owns(window)) {
        return m_controls && m_controls->showing(window);
    }
    Display* display = m_connection.display();
    if (!display || window == kNoWindow) {
        return false;
    }
    X11ErrorTrap trap(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return false;
    }
    // Visible means the attributes were read without error and map_state is IsViewable, which
    // needs the window and all its ancestors mapped. Failures here are not stored in m_failure.
    return trap.check("XGetWindowAttributes").empty() && attributes.map_state == IsViewable;
}

// Raises before activating; a raise error returns before any activation is tried.
bool X11Windows::bringToForeground(WindowHandle window) {
    if (!exists(window)) {
        return false;
    }
    Display* display = m_connection.display();
    {
        X11ErrorTrap trap(display);
        XRaiseWindow(display, window);
        if (!note(trap.check("XRaiseWindow"))) {
            return false;
        }
    }
    return makeActive(window);
}

bool X11Windows::makeActive(WindowHandle window) {
    if (!exists(window)) {
        return false;
    }
    if (windowManagerRuns()) {
        // With a window manager, only the request is sent, with source 2 and CurrentTime; whether
        // the window really becomes active is up to the window manager.
        return sendToRoot(window, "_NET_ACTIVE_WINDOW", kSourceIsTool, CurrentTime);
    }
    // Without a window manager the window is shown, raised and given the focus directly.
    Display* display = m_connection.display();
    {
        X11ErrorTrap trap(display);
        // Without a window manager, mapping first is needed because giveFocus refuses windows that
        // are not viewable. Its attribute read is a round trip that the server handles after this
        // map.
        XMapRaised(display, window);
        if (!note(trap.check("XMapRaised"))) {
            return false;
        }
    }
    return giveFocus(window);
}

bool X11Windows::giveFocus(WindowHandle window) {
    if (AtspiControls::owns(window)) {
        return m_controls && m_controls->grabFocus(window);
    }
    Display* display = m_connection.display();
    if (!display || window == kNoWindow) {
        return false;
    }
    X11ErrorTrap trap(display);
    XWindowAttributes attributes;
    const Status got = XGetWindowAttributes(display, window, &attributes);
    if (!note(trap.check("XGetWindowAttributes")) || got == 0) {
        return false;
    }
    // Only a window on the screen can take the focus (X answers BadMatch otherwise).
    if (attributes.map_state != IsViewable) {
        m_failure = "XSetInputFocus: the window is not shown";
        return false;
    }
    // With RevertToParent, the focus falls back to the parent if this window later becomes
    // unviewable.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    return note(trap.check("XSetInputFocus"));
}

bool X11Windows::requestClose(WindowHandle window) {
    if (!exists(window)) {
        return false;
    }
    // Prefers the window manager's close request. Its data order is timestamp first and source
    // second, the reverse of _NET_ACTIVE_WINDOW's.
    if (windowManagerSupports("_NET_CLOSE_WINDOW")) {
        return sendToRoot(window, "_NET_CLOSE_WINDOW", CurrentTime, kSourceIsTool);
    }
    Display* display = m_connection.display();
    X11ErrorTrap trap(display);
    const Atom protocols = x11::atom(display, "WM_PROTOCOLS");
    const Atom deleteWindow = x11::atom(display, "WM_DELETE_WINDOW");
    const auto offered = x11::atomListProperty(display, window, protocols);
    // Falls back to WM_DELETE_WINDOW only when the window lists it in WM_PROTOCOLS. The window is
    // never destroyed by force.
    if (std::find(offered.begin(), offered.end(), deleteWindow) == offered.end()) {
        m_failure = "WM_DELETE_WINDOW: the window does not take close requests";
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the window itself with no event mask, so only the client that selected nothing still
    // gets it, as ClientMessage events always reach the target window's owner.
    XSendEvent(display, window, False, NoEventMask, &event);
    return note(trap.check("XSendEvent WM_DELETE_WINDOW"));
}

WindowHandle X11Windows::foregroundWindow() {
    Display* display = m_connection.display();
    if (!display) {
        return kNoWindow;
    }
    X11ErrorTrap trap(display);
    if (windowManagerRuns()) {
        const auto active = x11::windowListProperty(display, root(display),
                                                    x11::atom(display, "_NET_ACTIVE_WINDOW"));
        // Anything other than exactly one listed window reads as no foreground window.
        return active.size() == 1 ? static_cast<WindowHandle>(active[0]) : kNoWindow;
    }
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    // None, PointerRoot and the root itself all mean no application window holds the focus.
    if (focus == None || focus == PointerRoot || focus == root(display)) {
        return kNoWindow;
    }
    // The focus may sit on an inner window, so it is lifted to the top-level client holding it.
    return static_cast<WindowHandle>(x11::topLevelOf(display, focus));
}

// Descends from the root one XQueryPointer per level, each time into the child that holds the
// pointer. The first child carrying WM_STATE, or the root's child when no window manager runs,
// becomes topLevel, and every deeper child overwrites innermost. Example: root → frame → client
// (WM_STATE) → button gives topLevel = client and control = button.
PointerTarget X11Windows::underPointer() {
    PointerTarget target;
    Display* display = m_connection.display();
    if (!display) {
        return target;
    }
    X11ErrorTrap trap(display);
    const Atom wmState = x11::atom(display, "WM_STATE");
    const bool managed = windowManagerRuns();
    Window current = root(display);
    Window topLevel = None;
    Window innermost = None;
    for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
        Window rootReturn = None;
        Window child = None;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(display, current, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask)) {
            break;
        }
        if (depth == 0) {
            // Only the first query's root coordinates are kept as the pointer position.
            target.position = {rootX, rootY};
        }
        if (child == None) {
            break;
        }
        if (topLevel == None && depth == 0 && !managed) {
            topLevel = child; // no window manager: the root's children are the windows
        } else if (topLevel == None && x11::hasProperty(display, child, wmState)) {
            topLevel = child;
        } else if (topLevel != None) {
            innermost = child;
        }
        current = child;
    }
    // Any error trapped during the descent leaves topLevel and control unset and returns the
    // position alone.
    if (!trap.check("XQueryPointer").empty()) {
        return target;
    }
    target.topLevel = static_cast<WindowHandle>(topLevel);
    target.control = static_cast<WindowHandle>(innermost);
    if (topLevel == None) {
        return target;
    }
    // Controls drawn inside the window are known to its accessibility tree only.
    const auto processId =
        x11::cardinalProperty(display, topLevel, x11::atom(display, "_NET_WM_PID"));
    // An accessibility control found at the pointer position replaces the innermost X window; when
    // none is found, the X window stays.
    if (processId) {
        const WindowHandle control =
            controls().controlAt(static_cast<unsigned int>(*processId),
                                 x11::windowTitle(display, topLevel), target.position);
        if (control != kNoWindow) {
            target.control = control;
        }
    }
    return target;
}

// Controls report their accessibility extents. A window reports the root coordinates of its own
// origin with its attribute width and height, so a frame drawn around it is not included. Example:
// a client at (4, 24) inside a frame at (300, 200) gives x 304 and y 224.
std::optional<ScreenRect> X11Windows::clientRect(WindowHandle window) {
    if (AtspiControls::owns(window)) {
        return m_controls ? m_controls->extents(window) : std::nullopt;
    }
    Display* display = m_connection.display();
    if (!display || window == kNoWindow) {
        return std::nullopt;
    }
    X11ErrorTrap trap(display);
    XWindowAttributes attributes;
    // A failed attribute read returns nullopt without recording a failure.
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return std::nullopt;
    }
    Window child = None;
    int x = 0;
    int y = 0;
    XTranslateCoordinates(display, window, root(display), 0, 0, &x, &y, &child);
    if (!note(trap.check("XTranslateCoordinates"))) {
        return std::nullopt;
    }
    return ScreenRect{x, y, attributes.width, attributes.height};
}

} // namespace vt
