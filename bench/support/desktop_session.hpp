#pragma once
// What the benchmarks that run the real `vantoric` share beside bench_desktop.hpp: their
// --name=value options, a private desktop with openbox (and a tray host when asked) as a user's
// would be, and the CPU time a process and its children have used.

#include "bench_desktop.hpp"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace vt::bench {

using namespace std::chrono_literals;

// A loaded machine may take this long to bring up the window manager and the tray host.
inline constexpr auto kWindowManagerStartLimit = 60s;

// The value of --name=value, "yes" for a bare --name, or `fallback`.
inline std::string Option(int argc, char** argv, const std::string& name,
                          const std::string& fallback) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(prefix, 0) == 0) {
            return argument.substr(prefix.size());
        }
        if (argument == "--" + name) {
            return "yes";
        }
    }
    return fallback;
}

// Whether the selection `atomName` of `display` has an owner within the limit (the window
// manager's "WM_S0", the tray host's "_NET_SYSTEM_TRAY_S0").
bool WaitForSelectionOwner(const std::string& display, const char* atomName);

// Whether a tray host is wanted beside the window manager.
enum class TrayHost { Without, Trayer };

// A private X server with openbox (and trayer when asked), or an X server that already runs;
// DISPLAY is set for the programs started after it.
class BenchDesktop {
public:
    // Starts the desktop, or uses `display` when it is not empty. ready() tells whether it came
    // up; failure() says why not.
    BenchDesktop(const std::string& display, TrayHost tray);

    bool ready() const { return m_ready; }
    const std::string& failure() const { return m_failure; }
    const std::string& display() const { return m_display; }
    // Where the benchmark runs, for its report.
    const std::string& where() const { return m_where; }

private:
    // Declared first so they end last: the tray and the window manager go before the server.
    Child m_server;
    Child m_windowManager;
    Child m_tray;
    std::string m_display;
    std::string m_where;
    std::string m_failure;
    bool m_ready = false;
};

// The CPU time, in nanoseconds, that every thread of `pid` now running has used (the kernel's
// scheduler accounts it exactly, unlike the 10 ms steps of /proc/PID/stat).
std::int64_t ThreadCpuNanoseconds(pid_t pid);

// The CPU time, in nanoseconds, of `pid` and of every process below it.
std::int64_t TreeCpuNanoseconds(pid_t pid);

// How many processes `pid` and those below it are.
int TreeSize(pid_t pid);

// The machine's load averages, as /proc/loadavg gives them ("1.80 0.70 0.26").
std::string LoadAverages();

} // namespace vt::bench
