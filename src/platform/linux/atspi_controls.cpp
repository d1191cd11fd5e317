#include "platform/linux/atspi_controls.hpp"

#include <atspi/atspi.h>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace vt {

namespace {

// A tree deeper or larger than this (a web page, say) is not walked further.
constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxControls = 2000;
// How long the desktop's programs are given to answer, and to start the bus.
constexpr int kStartupMilliseconds = 1000;

struct ErrorFreer {
    void operator()(GError* error) const { g_error_free(error); }
};

// A text the library allocated, as a string; empty for none. Errors are dropped: a control or
// program that does not answer shows nothing.
std::string taken(gchar* text, GError* error) {
    std::unique_ptr<GError, ErrorFreer> dropped(error);
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

template <typename Object> struct Unref {
    void operator()(Object* object) const {
        if (object) {
            g_object_unref(object);
        }
    }
};
template <typename Object> using Ref = std::unique_ptr<Object, Unref<Object>>;

std::string keyOf(AtspiAccessible* accessible) {
    const AtspiObject& object = accessible->parent;
    return std::string(object.app && object.app->bus_name ? object.app->bus_name : "") + ":" +
           (object.path ? object.path : "");
}

} // namespace

AtspiControls::AtspiControls() {
    // The accessibility bus is found through the session bus; without one there is none, and
    // the library is not started at all (it would only complain).
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") && !std::getenv("AT_SPI_BUS_ADDRESS")) {
        return;
    }
    // 0: started, 1: already started in this process.
    const int started = atspi_init();
    m_available = started == 0 || started == 1;
    if (m_available) {
        atspi_set_timeout(static_cast<int>(kTextRequestTimeout.count()), kStartupMilliseconds);
    }
}

AtspiControls::~AtspiControls() {
    for (const auto& [handle, object] : m_objects) {
        g_object_unref(object);
    }
}

AtspiAccessible* AtspiControls::find(WindowHandle control) const {
    const auto found = m_objects.find(control);
    return found == m_objects.end() ? nullptr : found->second;
}

WindowHandle AtspiControls::handleFor(AtspiAccessible* accessible) {
    const std::string key = keyOf(accessible);
    if (const auto known = m_handles.find(key); known != m_handles.end()) {
        return known->second;
    }
    const WindowHandle handle = m_nextHandle++;
    m_handles[key] = handle;
    m_objects[handle] = ATSPI_ACCESSIBLE(g_object_ref(accessible));
    return handle;
}

AtspiAccessible* AtspiControls::windowOf(unsigned int processId, const std::string& title) {
    // Our own program cannot answer while this thread waits for the answer.
    if (!m_available || processId == 0 || processId == static_cast<unsigned int>(::getpid())) {
        return nullptr;
    }
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop) {
        return nullptr;
    }
    GError* error = nullptr;
    const gint programs = atspi_accessible_get_child_count(desktop.get(), &error);
    std::unique_ptr<GError, ErrorFreer> dropped(error);
    for (gint i = 0; i < programs; ++i) {
        Ref<AtspiAccessible> program(
            atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
        if (!program || atspi_accessible_get_process_id(program.get(), nullptr) != processId) {
            continue;
        }
        // The program's windows: the one with the window's title, else its only one.
        const gint windows = atspi_accessible_get_child_count(program.get(), nullptr);
        for (gint w = 0; w < windows; ++w) {
            Ref<AtspiAccessible> window(
                atspi_accessible_get_child_at_index(program.get(), w, nullptr));
            if (window && (windows == 1 || taken(atspi_accessible_get_name(window.get(), nullptr),
                                                 nullptr) == title)) {
                return window.release();
            }
        }
    }
    return nullptr;
}

std::vector<WindowHandle> AtspiControls::controlsOf(unsigned int processId,
                                                    const std::string& title) {
    std::vector<WindowHandle> controls;
    if (Ref<AtspiAccessible> window{windowOf(processId, title)}) {
        collect(window.get(), 0, controls);
    }
    return controls;
}

WindowHandle AtspiControls::controlAt(unsigned int processId, const std::string& title,
                                      ScreenPoint point) {
    Ref<AtspiAccessible> current{windowOf(processId, title)};
    WindowHandle found = kNoWindow;
    for (int depth = 0; current && depth < kMaxDepth; ++depth) {
        Ref<AtspiComponent> component(atspi_accessible_get_component_iface(current.get()));
        if (!component) {
            break;
        }
        GError* error = nullptr;
        Ref<AtspiAccessible> inner(atspi_component_get_accessible_at_point(
            component.get(), point.x, point.y, ATSPI_COORD_TYPE_SCREEN, &error));
        std::unique_ptr<GError, ErrorFreer> dropped(error);
        if (!inner || keyOf(inner.get()) == keyOf(current.get())) {
            break;
        }
        found = handleFor(inner.get());
        current = std::move(inner);
    }
    return found;
}

void AtspiControls::collect(AtspiAccessible* parent, int depth, std::vector<WindowHandle>& into) {
    if (depth >= kMaxDepth) {
        return;
    }
    const gint children = atspi_accessible_get_child_count(parent, nullptr);
    for (gint i = 0; i < children && into.size() < kMaxControls; ++i) {
        Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(parent, i, nullptr));
        if (!child) {
            continue;
        }
        into.push_back(handleFor(child.get()));
        collect(child.get(), depth + 1, into);
    }
}

std::string AtspiControls::name(WindowHandle control) {
    AtspiAccessible* accessible = find(control);
    if (!accessible) {
        return {};
    }
    GError* error = nullptr;
    gchar* text = atspi_accessible_get_name(accessible, &error);
    return taken(text, error);
}

std::string AtspiControls::text(WindowHandle control) {
    AtspiAccessible* accessible = find(control);
    if (!accessible) {
        return {};
    }
    Ref<AtspiText> text(atspi_accessible_get_text_iface(accessible));
    if (!text) {
        return {};
    }
    const gint length = atspi_text_get_character_count(text.get(), nullptr);
    if (length <= 0) {
        return {};
    }
    GError* error = nullptr;
    gchar* contents = atspi_text_get_text(text.get(), 0, length, &error);
    return taken(contents, error);
}

std::string AtspiControls::role(WindowHandle control) {
    AtspiAccessible* accessible = find(control);
    if (!accessible) {
        return {};
    }
    GError* error = nullptr;
    gchar* role = atspi_accessible_get_role_name(accessible, &error);
    return taken(role, error);
}

bool AtspiControls::showing(WindowHandle control) {
    AtspiAccessible* accessible = find(control);
    if (!accessible) {
        return false;
    }
    Ref<AtspiStateSet> states(atspi_accessible_get_state_set(accessible));
    return states && atspi_state_set_contains(states.get(), ATSPI_STATE_SHOWING);
}

bool AtspiControls::grabFocus(WindowHandle control) {
    AtspiAccessible* accessible = find(control);
    if (!accessible) {
        return false;
    }
    Ref<AtspiComponent> component(atspi_accessible_get_component_iface(accessible));
    GError* error = nullptr;
    const bool focused = component && atspi_component_grab_focus(component.get(), &error);
    std::unique_ptr<GError, ErrorFreer> dropped(error);
    return focused;
}

std::optional<ScreenRect> AtspiControls::extents(WindowHandle control) {
    AtspiAccessible* accessible = find(control);
    if (!accessible) {
        return std::nullopt;
    }
    Ref<AtspiComponent> component(atspi_accessible_get_component_iface(accessible));
    if (!component) {
        return std::nullopt;
    }
    GError* error = nullptr;
    AtspiRect* rect = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, &error);
    std::unique_ptr<GError, ErrorFreer> dropped(error);
    if (!rect) {
        return std::nullopt;
    }
    const ScreenRect result{rect->x, rect->y, rect->width, rect->height};
    g_free(rect);
    return result;
}

} // namespace vt
