// The resident memory of an idle `vantoric` after start-up, with a data folder of 100,000 tasks,
// on a real X server with a window manager: a private Xvfb with openbox, as a desktop would have
// it. Starts the program beside this one (or the one named by --program=), waits until it has
// run its first ticks, reads its memory from /proc and ends it with SIGTERM.
//
//   build/bin/idle_memory [--program=path] [--seconds=8] [--tasks=100000] [--top=12]
//                         [--display=:N | --offscreen]
// --display= measures on an X server that already runs (a real desktop); --offscreen measures
// without one. The goal is VmRSS under 40 MB.
//
// What it prints: VmRSS (what the goal counts), split into RssAnon (heap, stacks: the program's
// own data) and RssFile (the code of the program and its libraries, and mapped files); the part
// no other process shares at the moment (Private_Clean + Private_Dirty: with no other Qt program
// running, this includes the Qt libraries' pages); and the largest resident mappings.

#include "bench_desktop.hpp"
#include "bench_platform.hpp"

#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using vt::bench::Child;
using vt::bench::ErrorOutput;
using vt::bench::kPollStep;
using vt::bench::startXvfb;

constexpr auto kWindowManagerStartLimit = 15s;

std::string option(int argc, char** argv, const std::string& name, const std::string& fallback) {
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

// Whether a window manager announced itself on `display` within the limit.
bool waitForWindowManager(const std::string& display) {
    const auto limit = std::chrono::steady_clock::now() + kWindowManagerStartLimit;
    while (std::chrono::steady_clock::now() < limit) {
        if (Display* connection = XOpenDisplay(display.c_str())) {
            const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", True);
            bool present = false;
            if (check != None) {
                Atom type = None;
                int format = 0;
                unsigned long count = 0;
                unsigned long after = 0;
                unsigned char* value = nullptr;
                if (XGetWindowProperty(connection, DefaultRootWindow(connection), check, 0, 1,
                                       False, AnyPropertyType, &type, &format, &count, &after,
                                       &value) == Success) {
                    present = count > 0;
                    XFree(value);
                }
            }
            XCloseDisplay(connection);
            if (present) {
                return true;
            }
        }
        std::this_thread::sleep_for(kPollStep);
    }
    return false;
}

// The values of /proc/<pid>/<file> whose key is in `keys`, in kB (-1 when missing).
std::map<std::string, long> procKilobytes(pid_t pid, const std::string& file,
                                          const std::vector<std::string>& keys) {
    std::map<std::string, long> values;
    for (const auto& key : keys) {
        values[key] = -1;
    }
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon != std::string::npos && values.count(line.substr(0, colon))) {
            values[line.substr(0, colon)] = std::atol(line.c_str() + colon + 1);
        }
    }
    return values;
}

// The resident kB of each mapped file (anonymous mappings under their bracketed names).
std::vector<std::pair<long, std::string>> residentByMapping(pid_t pid) {
    std::map<std::string, long> sums;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::string line;
    std::string current = "[anonymous]";
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            long kilobytes = 0;
            fields >> kilobytes;
            sums[current] += kilobytes;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's header: range, permissions, offset, device, inode, then the name.
            std::string skip;
            for (int i = 0; i < 4; ++i) {
                fields >> skip;
            }
            std::string name;
            std::getline(fields >> std::ws, name);
            current = name.empty() ? "[anonymous]" : name;
        }
    }
    std::vector<std::pair<long, std::string>> sorted;
    for (const auto& [name, kilobytes] : sums) {
        sorted.emplace_back(kilobytes, name);
    }
    std::sort(sorted.rbegin(), sorted.rend());
    return sorted;
}

std::string megabytes(long kilobytes) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << kilobytes / 1024.0 << " MB";
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    const auto self = std::filesystem::canonical("/proc/self/exe");
    const std::string program = option(argc, argv, "program", (self.parent_path() / "vantoric"));
    const int seconds = std::stoi(option(argc, argv, "seconds", "8"));
    const int tasks = std::stoi(option(argc, argv, "tasks", "100000"));
    const std::size_t top = std::stoul(option(argc, argv, "top", "12"));
    const bool offscreen = option(argc, argv, "offscreen", "") == "yes";
    std::string display = option(argc, argv, "display", "");

    Child server;
    Child windowManager;
    std::string where = "offscreen";
    if (!offscreen) {
        if (display.empty()) {
            display = startXvfb(server);
            if (display.empty()) {
                std::cerr << "cannot start Xvfb (is it installed? scripts/deps installs it)\n";
                return 1;
            }
            ::setenv("DISPLAY", display.c_str(), 1);
            if (!windowManager.start({"openbox"}, ErrorOutput::Discarded) ||
                !waitForWindowManager(display)) {
                std::cerr << "openbox did not come up on " << display << '\n';
                return 1;
            }
            where = "Xvfb " + display + " with openbox";
        } else {
            where = "the X server " + display;
        }
        ::setenv("DISPLAY", display.c_str(), 1);
    }

    const auto home = std::filesystem::temp_directory_path() /
                      ("vantoric-idle-memory-" + std::to_string(::getpid()));
    const auto data = home / "data";
    std::cout << "Creating " << tasks << " tasks in " << data << " ..." << std::endl;
    vt::bench::CreateTaskStore(data, tasks);

    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("QT_QPA_PLATFORM", offscreen ? "offscreen" : "xcb", 1);
    Child vantoric;
    if (!vantoric.start({program, "PATH=" + data.string()}, ErrorOutput::Shown)) {
        std::cerr << "cannot start " << program << '\n';
        std::filesystem::remove_all(home);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    if (vantoric.ended()) {
        std::cerr << "vantoric ended before it could be measured (status " << vantoric.status()
                  << ")\n";
        std::filesystem::remove_all(home);
        return 1;
    }
    const pid_t pid = vantoric.pid();
    auto status =
        procKilobytes(pid, "status", {"VmRSS", "VmHWM", "RssAnon", "RssFile", "RssShmem"});
    auto rollup = procKilobytes(pid, "smaps_rollup", {"Private_Clean", "Private_Dirty", "Pss"});
    const auto mappings = residentByMapping(pid);
    vantoric.end();
    windowManager.end();
    server.end();
    std::filesystem::remove_all(home);

    const long rss = status["VmRSS"];
    std::cout << "idle vantoric with " << tasks << " tasks, " << seconds << " s after start, on "
              << where << ":\n";
    std::cout << "  VmRSS    " << megabytes(rss) << " (peak VmHWM " << megabytes(status["VmHWM"])
              << ")\n";
    std::cout << "  RssAnon  " << megabytes(status["RssAnon"])
              << " (heap and stacks: the program's own data)\n";
    std::cout << "  RssFile  " << megabytes(status["RssFile"])
              << " (code of the program and its libraries, mapped files)\n";
    std::cout << "  RssShmem " << megabytes(status["RssShmem"]) << '\n';
    std::cout << "  private  " << megabytes(rollup["Private_Clean"] + rollup["Private_Dirty"])
              << " (pages no other process maps now; Pss " << megabytes(rollup["Pss"]) << ")\n";
    std::cout << "largest resident mappings:\n";
    for (std::size_t i = 0; i < std::min(top, mappings.size()); ++i) {
        std::cout << "  " << std::setw(6) << mappings[i].first << " kB  " << mappings[i].second
                  << '\n';
    }
    std::cout << "goal: VmRSS under 40 MB -> " << (rss >= 0 && rss < 40 * 1024 ? "met" : "NOT met")
              << '\n';
    return 0;
}
