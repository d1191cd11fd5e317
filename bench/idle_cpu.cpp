// The CPU an idle `vantoric` uses per one-second tick, with a data folder of 100,000 tasks, beside
// a peer program that also sits in the tray (CopyQ, the clipboard manager) on the same display.
// Both run at once on a private Xvfb with openbox and the trayer tray, so the machine's load is
// the same for both; after a warm-up the CPU time of each (every thread of every process it
// started) is read from the kernel's scheduler accounts at the start and the end of the window.
//
//   build/bin/idle_cpu [--program=path] [--seconds=120] [--warmup=15] [--tasks=100000]
//                      [--frame=tray|shown] [--peer=copyq|none] [--display=:N]
// --frame=tray (the default) starts the program minimised into the tray, as it usually runs;
// --frame=shown leaves its window open. bench/run_comparisons installs CopyQ. The goal is at
// most 0.3 ms per tick, and below the peer.

#include "bench_platform.hpp"
#include "support/desktop_session.hpp"

#include <filesystem>
#include <iomanip>
#include <optional>

namespace {

using namespace vt::bench;

// One measured program: its process and its CPU at the start of the window.
struct Measured {
    std::string name;
    Child process;
    std::int64_t startNanoseconds = 0;
    int processes = 0;
};

std::string millisecondsPerTick(std::int64_t nanoseconds, int seconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << nanoseconds / 1e6 / seconds << " ms per tick";
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    const auto self = std::filesystem::canonical("/proc/self/exe");
    const std::string program = Option(argc, argv, "program", (self.parent_path() / "vantoric"));
    const int seconds = std::stoi(Option(argc, argv, "seconds", "120"));
    const int warmup = std::stoi(Option(argc, argv, "warmup", "15"));
    const int tasks = std::stoi(Option(argc, argv, "tasks", "100000"));
    const bool inTray = Option(argc, argv, "frame", "tray") == "tray";
    const std::string peer = Option(argc, argv, "peer", "copyq");

    BenchDesktop desktop(Option(argc, argv, "display", ""), TrayHost::Trayer);
    if (!desktop.ready()) {
        std::cerr << desktop.failure() << '\n';
        return 1;
    }
    const auto home = std::filesystem::temp_directory_path() /
                      ("vantoric-idle-cpu-" + std::to_string(::getpid()));
    const auto data = home / "data";
    std::cout << "Creating " << tasks << " tasks in " << data << " ..." << std::endl;
    CreateTaskStore(data, tasks);
    std::ofstream(data / "di98.INI") << "[Vantoric]\nStartUpMinimized=" << (inTray ? 1 : 0) << '\n';
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);

    std::vector<std::unique_ptr<Measured>> measured;
    measured.push_back(std::make_unique<Measured>());
    measured.back()->name = "vantoric";
    if (!measured.back()->process.start({program, "PATH=" + data.string()}, ErrorOutput::Shown)) {
        std::cerr << "cannot start " << program << '\n';
        std::filesystem::remove_all(home);
        return 1;
    }
    if (peer == "copyq") {
        measured.push_back(std::make_unique<Measured>());
        measured.back()->name = "CopyQ";
        if (!measured.back()->process.start({"copyq"}, ErrorOutput::Discarded)) {
            std::cerr << "cannot start copyq (bench/run_comparisons installs it)\n";
            measured.pop_back();
        }
    }

    const std::string loadBefore = LoadAverages();
    std::this_thread::sleep_for(std::chrono::seconds(warmup));
    for (auto& one : measured) {
        if (one->process.ended()) {
            std::cerr << one->name << " ended before it could be measured\n";
            std::filesystem::remove_all(home);
            return 1;
        }
        one->startNanoseconds = TreeCpuNanoseconds(one->process.pid());
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::vector<std::int64_t> used;
    for (auto& one : measured) {
        used.push_back(TreeCpuNanoseconds(one->process.pid()) - one->startNanoseconds);
        one->processes = TreeSize(one->process.pid());
    }
    const std::string loadAfter = LoadAverages();
    for (auto& one : measured) {
        one->process.end();
    }
    std::filesystem::remove_all(home);

    std::cout << "idle CPU over " << seconds << " s after a " << warmup << " s warm-up, on "
              << desktop.where() << "; " << tasks << " tasks; vantoric's frame "
              << (inTray ? "minimised into the tray" : "shown") << '\n';
    std::cout << "machine: " << std::thread::hardware_concurrency()
              << " cores, load averages (1, 5, 15 min) " << loadBefore << " before, " << loadAfter
              << " after\n";
    for (std::size_t i = 0; i < measured.size(); ++i) {
        std::cout << "  " << std::setw(9) << std::left << measured[i]->name << std::right
                  << millisecondsPerTick(used[i], seconds) << "  (" << std::fixed
                  << std::setprecision(1) << used[i] / 1e6 << " ms CPU in "
                  << measured[i]->processes << " process"
                  << (measured[i]->processes == 1 ? "" : "es") << ")\n";
    }
    const double perTick = used[0] / 1e6 / seconds;
    std::cout << "goal: at most 0.3 ms per tick -> " << (perTick <= 0.3 ? "met" : "NOT met");
    if (measured.size() > 1) {
        std::cout << "; below the peer -> " << (used[0] < used[1] ? "met" : "NOT met");
    }
    std::cout << '\n';
    return 0;
}
