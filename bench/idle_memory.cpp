// The resident memory of an idle `vantoric` after start-up, with a data folder of 100,000 tasks.
// Starts the program beside this one (or the one named by --program=), waits until it has run
// its first ticks, reads VmRSS, VmHWM and the private part from /proc and ends it with SIGTERM.
//
//   build/bin/idle_memory [--program=path] [--seconds=5] [--tasks=100000]
// The goal is under 40 MB. QT_QPA_PLATFORM is offscreen unless set (set it to xcb with a
// DISPLAY to measure on a real X server).

#include "bench_platform.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string option(int argc, char** argv, const std::string& name, const std::string& fallback) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(prefix, 0) == 0) {
            return argument.substr(prefix.size());
        }
    }
    return fallback;
}

// The value of `key` ("VmRSS") in /proc/<pid>/<file>, in kB; -1 when it cannot be read.
long procKilobytes(pid_t pid, const std::string& file, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::atol(line.c_str() + key.size() + 1);
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const auto self = std::filesystem::canonical("/proc/self/exe");
    const std::string program = option(argc, argv, "program", (self.parent_path() / "vantoric"));
    const int seconds = std::stoi(option(argc, argv, "seconds", "5"));
    const int tasks = std::stoi(option(argc, argv, "tasks", "100000"));

    const auto home = std::filesystem::temp_directory_path() /
                      ("vantoric-idle-memory-" + std::to_string(::getpid()));
    const auto data = home / "data";
    std::cout << "Creating " << tasks << " tasks in " << data << " ..." << std::endl;
    vt::bench::CreateTaskStore(data, tasks);

    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string path = "PATH=" + data.string();
    std::vector<char*> arguments{const_cast<char*>(program.c_str()),
                                 const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        std::cerr << "cannot start " << program << '\n';
        std::filesystem::remove_all(home);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long rss = procKilobytes(pid, "status", "VmRSS");
    const long peak = procKilobytes(pid, "status", "VmHWM");
    // Resident pages only this process has: its heap, stacks and written data, without the
    // shared libraries' code that other programs use as well.
    const long own = procKilobytes(pid, "smaps_rollup", "Private_Clean") +
                     procKilobytes(pid, "smaps_rollup", "Private_Dirty");
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::filesystem::remove_all(home);

    if (rss < 0) {
        std::cerr << "vantoric ended before it could be measured (status " << status << ")\n";
        return 1;
    }
    std::cout << "idle resident memory: " << rss / 1024.0 << " MB (peak " << peak / 1024.0
              << " MB) with " << tasks << " tasks after " << seconds << " s\n";
    std::cout << "of which private to the process: " << own / 1024.0
              << " MB (the rest is shared library code)\n";
    std::cout << "goal: under 40 MB -> " << (rss < 40 * 1024 ? "met" : "NOT met") << '\n';
    return 0;
}
