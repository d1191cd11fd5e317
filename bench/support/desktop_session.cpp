#include "support/desktop_session.hpp"

#include <X11/Xlib.h>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>

namespace vt::bench {

// Whether the selection `atomName` of `display` has an owner within the limit (the window
// manager's "WM_S0", the tray host's "_NET_SYSTEM_TRAY_S0").
bool WaitForSelectionOwner(const std::string& display, const char* atomName) {
    const auto limit = std::chrono::steady_clock::now() + kWindowManagerStartLimit;
    while (std::chrono::steady_clock::now() < limit) {
        if (Display* connection = XOpenDisplay(display.c_str())) {
            const Atom selection = XInternAtom(connection, atomName, False);
            const bool owned = XGetSelectionOwner(connection, selection) != None;
            XCloseDisplay(connection);
            if (owned) {
                return true;
            }
        }
        std::this_thread::sleep_for(kPollStep);
    }
    return false;
}

BenchDesktop::BenchDesktop(const std::string& display, TrayHost tray) {
    if (!display.empty()) {
        m_display = display;
        m_where = "the X server " + display;
        ::setenv("DISPLAY", m_display.c_str(), 1);
        m_ready = true;
        return;
    }
    m_display = startXvfb(m_server);
    if (m_display.empty()) {
        m_failure = "cannot start Xvfb (is it installed? scripts/deps installs it)";
        return;
    }
    ::setenv("DISPLAY", m_display.c_str(), 1);
    if (!m_windowManager.start({"openbox"}, ErrorOutput::Discarded) ||
        !WaitForSelectionOwner(m_display, "WM_S0")) {
        m_failure = "openbox did not come up on " + m_display;
        return;
    }
    m_where = "Xvfb " + m_display + " with openbox";
    if (tray == TrayHost::Trayer) {
        if (!m_tray.start({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                           "--height", "24"},
                          ErrorOutput::Discarded) ||
            !WaitForSelectionOwner(m_display, "_NET_SYSTEM_TRAY_S0")) {
            m_failure = "trayer did not come up on " + m_display;
            return;
        }
        m_where += " and the trayer tray";
    }
    m_ready = true;
}

// The processes whose parent is `pid`.
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::vector<pid_t> children;
    const std::string base = "/proc/" + std::to_string(pid) + "/task/";
    DIR* tasks = ::opendir(base.c_str());
    if (tasks == nullptr) {
        return children;
    }
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream in(base + entry->d_name + "/children");
        pid_t child = 0;
        while (in >> child) {
            children.push_back(child);
        }
    }
    ::closedir(tasks);
    return children;
}

// The CPU time, in nanoseconds, that every thread of `pid` now running has used (the kernel's
// scheduler accounts it exactly, unlike the 10 ms steps of /proc/PID/stat).
std::int64_t ThreadCpuNanoseconds(pid_t pid) {
    std::int64_t total = 0;
    const std::string base = "/proc/" + std::to_string(pid) + "/task/";
    DIR* tasks = ::opendir(base.c_str());
    if (tasks == nullptr) {
        return 0;
    }
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream in(base + entry->d_name + "/schedstat");
        std::int64_t onCpu = 0;
        if (in >> onCpu) {
            total += onCpu;
        }
    }
    ::closedir(tasks);
    return total;
}

// The CPU time, in nanoseconds, of `pid` and of every process below it.
std::int64_t TreeCpuNanoseconds(pid_t pid) {
    std::int64_t total = ThreadCpuNanoseconds(pid);
    for (const pid_t child : ChildrenOf(pid)) {
        total += TreeCpuNanoseconds(child);
    }
    return total;
}

// How many processes `pid` and those below it are.
int TreeSize(pid_t pid) {
    int size = 1;
    for (const pid_t child : ChildrenOf(pid)) {
        size += TreeSize(child);
    }
    return size;
}

// The machine's load averages, as /proc/loadavg gives them ("1.80 0.70 0.26").
std::string LoadAverages() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

} // namespace vt::bench
