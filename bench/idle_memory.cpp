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

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr auto kServerStartLimit = 15s;
constexpr auto kWindowManagerStartLimit = 15s;
constexpr auto kEndLimit = 10s;
constexpr auto kPollStep = 50ms;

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

// Whether a started program's output is shown or thrown away (the servers' chatter).
enum class ErrorOutput { Shown, Discarded };

// A started program, ended (SIGTERM, then SIGKILL when it does not go) when this goes.
class Child {
public:
    Child() = default;
    // Starts `arguments[0]` (looked up in PATH) with `arguments`; returns whether it started.
    bool start(const std::vector<std::string>& arguments, ErrorOutput errors) {
        std::vector<char*> argv;
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (devNull >= 0 && errors == ErrorOutput::Discarded) {
            posix_spawn_file_actions_adddup2(&actions, devNull, STDOUT_FILENO);
            posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);
        }
        const int failed = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (devNull >= 0) {
            ::close(devNull);
        }
        if (failed != 0) {
            m_pid = 0;
        }
        return m_pid != 0;
    }
    ~Child() { end(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return m_pid; }
    // Whether it has ended by itself (its status is kept in status()).
    bool ended() {
        if (m_pid == 0) {
            return true;
        }
        if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
            m_pid = 0;
            return true;
        }
        return false;
    }
    int status() const { return m_status; }
    // Asks it to end and waits; kills it when it does not end in time.
    void end() {
        if (m_pid == 0) {
            return;
        }
        ::kill(m_pid, SIGTERM);
        const auto limit = std::chrono::steady_clock::now() + kEndLimit;
        while (!ended() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(kPollStep);
        }
        if (m_pid != 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &m_status, 0);
            m_pid = 0;
        }
    }

private:
    pid_t m_pid = 0;
    int m_status = 0;
};

// Starts Xvfb on a display it chooses itself; returns the display (":93") or empty.
std::string startXvfb(Child& server) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return {};
    }
    // Only the writing end goes to Xvfb: -displayfd writes the display number there when the
    // server accepts connections.
    ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    const bool started = server.start({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen",
                                       "0", "1280x1024x24", "-nolisten", "tcp"},
                                      ErrorOutput::Discarded);
    ::close(ends[1]);
    std::string number;
    const auto limit = std::chrono::steady_clock::now() + kServerStartLimit;
    while (started && std::chrono::steady_clock::now() < limit) {
        pollfd ready{ends[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        if (::read(ends[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    ::close(ends[0]);
    return number.empty() ? std::string() : ":" + number;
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
