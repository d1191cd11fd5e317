// The cost of one idle heartbeat tick: the scheduler active with the real dispatcher, a data
// folder of 100,000 tasks, nothing due (the next task a year ahead) and no change in the folder.
// The tick must stay well under a millisecond and must not read the store.

#include "app/frame_lifecycle.hpp"
#include "app/heartbeat.hpp"
#include "app/program_dispatch.hpp"
#include "app/program_heartbeat_work.hpp"
#include "app/runtime.hpp"
#include "bench_platform.hpp"
#include "dispatch/dispatch_windows.hpp"
#include "dispatch/dispatcher.hpp"
#include "platform/folder_watch.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>

namespace vt::bench {
namespace {

constexpr int kTasks = 100000;

class QuietFolderWatch : public FolderWatch {
public:
    bool signalled(std::chrono::milliseconds) override { return false; }
    void rearm() override {}
};

// No message is due in the benchmark; nothing is shown or sounded.
class NoWindows : public DispatchWindows {
public:
    void bringFrameForward() override {}
    void refreshTaskLists() override {}
    int openMessageWindows() const override { return 0; }
    void showMessage(const TaskMessage&, MessageDisplay) override {}
};

class NoSound : public Sound {
public:
    SoundResult playFile(const std::string&) override { return SoundResult::Silent; }
    SoundResult beep() override { return SoundResult::Silent; }
};

// The work of the program, counting the scans (each scan is what would read the store).
class CountingWork : public ProgramHeartbeatWork {
public:
    using ProgramHeartbeatWork::ProgramHeartbeatWork;
    void ScanDueTasks() override {
        ++scans;
        ProgramHeartbeatWork::ScanDueTasks();
    }
    long scans = 0;
};

std::filesystem::path benchFolder() {
    static const auto folder = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("vantoric-heartbeat-bench-" + std::to_string(std::random_device{}()));
        CreateTaskStore(path, kTasks);
        return path;
    }();
    return folder;
}

void IdleTick(benchmark::State& state) {
    StillClock clock;
    SilentDialogs dialogs;
    HeldClipboard clipboard;
    PlainAccount account;
    NoProcesses processes;
    Runtime runtime(PlatformServices{clock, dialogs, clipboard, account, processes, {}},
                    CommandLine{}, benchFolder());
    if (!InitialiseFrame(runtime).started) {
        state.SkipWithError("the data folder did not open");
        return;
    }
    QuietFolderWatch watch;
    NoWindows windows;
    NoSound sound;
    Dispatcher dispatcher(DispatchServicesOf(runtime, windows, sound));
    CountingWork work(runtime, &dispatcher);
    Heartbeat heartbeat(runtime, work, &watch);
    // The first tick scans (nothing is known yet) and finds the next task a year ahead.
    heartbeat.Tick();
    if (work.scans != 1 || runtime.nextCheck.date == kNoDate) {
        state.SkipWithError("the first tick did not scan and set the next check");
        return;
    }
    work.scans = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(heartbeat.Tick());
    }
    state.counters["scans"] = static_cast<double>(work.scans);
    ShutdownFrame(runtime);
}
BENCHMARK(IdleTick)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vt::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(vt::bench::benchFolder());
    return 0;
}
