// `vtctl occurrences` previewing 100,000 minutely occurrences, beside python-dateutil's rrule
// printing the same lines. Each runs as a process writing to a file; its wall time and its CPU
// time (from the kernel's account of the ended child) are shown, and the two files are compared
// line for line.
//
//   build/bin/occurrences_vs_rrule [--vtctl=path] [--count=100000] [--runs=3]
//
// bench/run_comparisons installs python3-dateutil. The goal is faster than rrule.

#include "support/desktop_session.hpp"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <sys/resource.h>

namespace {

using namespace vt::bench;

constexpr const char* kTaskJson = R"j({"ScheduleType": "Custom", "Every": 1,
 "EveryType": "minute(s)", "Date": "2027-01-01", "Time": "00:00"})j";
constexpr const char* kAfter = "2026-12-31 23:59";

constexpr const char* kRruleScript = R"j(import sys
from datetime import datetime
from dateutil.rrule import rrule, MINUTELY
for moment in rrule(MINUTELY, dtstart=datetime(2027, 1, 1), count=int(sys.argv[1])):
    print(moment.strftime("%Y-%m-%d %H:%M:%S"))
)j";

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    int status = -1;
};

// Runs `arguments` with its standard output in `output`; waits for it.
Run timed(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run run;
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    rusage usage{};
    ::wait4(pid, &run.status, 0, &usage);
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return run;
}

// The best of `runs` runs (the one that suffered least from the other work on the machine).
Run best(int runs, const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    Run fastest;
    for (int i = 0; i < runs; ++i) {
        const Run run = timed(arguments, output);
        if (run.status != 0) {
            return run;
        }
        if (i == 0 || run.cpuSeconds < fastest.cpuSeconds) {
            fastest = run;
        }
    }
    return fastest;
}

// The first line where the files differ, or 0 when they hold the same lines; `lines` is set to
// the number of lines of `a`.
std::size_t firstDifference(const std::filesystem::path& a, const std::filesystem::path& b,
                            std::size_t& lines) {
    std::ifstream left(a);
    std::ifstream right(b);
    std::string leftLine;
    std::string rightLine;
    lines = 0;
    while (true) {
        const bool hasLeft = static_cast<bool>(std::getline(left, leftLine));
        const bool hasRight = static_cast<bool>(std::getline(right, rightLine));
        if (!hasLeft && !hasRight) {
            return 0;
        }
        ++lines;
        if (hasLeft != hasRight || leftLine != rightLine) {
            return lines;
        }
    }
}

void report(const std::string& name, const Run& run) {
    std::cout << "  " << std::setw(28) << std::left << name << std::right << std::fixed
              << std::setprecision(3) << run.wallSeconds << " s wall, " << run.cpuSeconds
              << " s CPU\n";
}

} // namespace

int main(int argc, char** argv) {
    const auto self = std::filesystem::canonical("/proc/self/exe");
    const std::string vtctl = Option(argc, argv, "vtctl", (self.parent_path() / "vtctl").string());
    const std::string count = Option(argc, argv, "count", "100000");
    const int runs = std::stoi(Option(argc, argv, "runs", "3"));

    const auto folder = std::filesystem::temp_directory_path() /
                        ("vantoric-occurrences-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "task.json") << kTaskJson;
    std::ofstream(folder / "rrule.py") << kRruleScript;
    const auto ours = folder / "vtctl.txt";
    const auto theirs = folder / "rrule.txt";

    const std::string loadBefore = LoadAverages();
    const Run vtctlRun = best(runs,
                              {vtctl, "occurrences", "--task", (folder / "task.json").string(),
                               "--after", kAfter, "--count", count},
                              ours);
    const Run rruleRun = best(runs, {"python3", (folder / "rrule.py").string(), count}, theirs);
    const std::string loadAfter = LoadAverages();
    std::size_t lines = 0;
    const std::size_t difference = firstDifference(ours, theirs, lines);
    std::filesystem::remove_all(folder);

    std::cout << count << " minutely occurrences, best of " << runs << " runs\n";
    std::cout << "machine: " << std::thread::hardware_concurrency()
              << " cores, load averages (1, 5, 15 min) " << loadBefore << " before, " << loadAfter
              << " after\n";
    if (vtctlRun.status != 0 || rruleRun.status != 0) {
        std::cout << "  a run failed: vtctl status " << vtctlRun.status << ", python3 status "
                  << rruleRun.status << " (is python3-dateutil installed?)\n";
        return 1;
    }
    report("vtctl occurrences", vtctlRun);
    report("python-dateutil rrule", rruleRun);
    if (difference != 0) {
        std::cout << "  the outputs differ from line " << difference << '\n';
        return 1;
    }
    std::cout << "  the same " << lines << " lines\n";
    std::cout << "goal: faster than rrule -> "
              << (vtctlRun.wallSeconds < rruleRun.wallSeconds &&
                          vtctlRun.cpuSeconds < rruleRun.cpuSeconds
                      ? "met"
                      : "NOT met")
              << '\n';
    return 0;
}
