// The due-task scan when nothing is due, on a schedule of 1,000 and of 1,000,000 records, most of
// them history copies: the scan seeks the first enabled task in KEYDATEENABLED and reads one
// record, so its cost must stay flat as the file grows. The advance-warning pass that follows
// every scan is measured beside it.

#include "bench_platform.hpp"
#include "dispatch/dispatcher.hpp"
#include "store/event_log.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

// A few tasks pending tomorrow and next week, the rest history copies of the past two years.
constexpr int kPendingTasks = 20;

// Reports Silent for each sound request and plays nothing.
class QuietSound : public vt::Sound {
public:
    vt::SoundResult playFile(const std::string&) override { return vt::SoundResult::Silent; }
    vt::SoundResult beep() override { return vt::SoundResult::Silent; }
};

// Opens no window and always reports zero open message windows, which the scan benchmark checks
// after timing.
class NoWindows : public vt::DispatchWindows {
public:
    void bringFrameForward() override {}
    void refreshTaskLists() override {}
    int openMessageWindows() const override { return 0; }
    void showMessage(const vt::TaskMessage&, vt::MessageDisplay) override {}
};

// Launches nothing and returns a default LaunchResult.
class NoLauncher : public vt::ProgramLauncher {
public:
    vt::LaunchResult LaunchProgram(const vt::LaunchRequest&) override { return {}; }
    void forgetProgram(vt::ProcessHandle) override {}
};

// A data folder whose SCHEDULE holds `records` records, built once per size, removed at exit.
class ScheduleFolder {
public:
    // The static map keeps one folder per size, so both benchmarks with the same Arg share one
    // file and pay the build cost once. The folders are removed when the map is destroyed at
    // program exit.
    static const ScheduleFolder& withRecords(int records) {
        static std::map<int, std::unique_ptr<ScheduleFolder>> folders;
        auto& folder = folders[records];
        if (!folder) {
            folder.reset(new ScheduleFolder(records));
        }
        return *folder;
    }

    // The error_code overload keeps a failed removal at exit from throwing.
    ~ScheduleFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path file() const { return m_folder / std::string(vt::kDatabaseFileName); }

private:
    // The random suffix keeps concurrent runs from sharing a folder. The generator seeded with 7
    // gives the same times and past dates on every run.
    explicit ScheduleFolder(int records) {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() /
                   ("vantoric-dispatch-bench-" + std::to_string(random()));
        std::filesystem::create_directory(m_folder);
        vt::RecordStore::createFile(file(), vt::programSchema());
        auto store = vt::RecordStore::open(file(), vt::programSchema());
        vt::Table<vt::ScheduleRecord> schedule(*store);
        // A default StillClock has the same day as the DispatchBench clock, so the records' dates
        // relate to the day the dispatcher sees.
        const vt::DayNumber today = vt::bench::StillClock().today();
        std::mt19937 numbers(7);
        vt::Transaction transaction(*store);
        for (int i = 0; i < records; ++i) {
            vt::ScheduleRecord task;
            task.TaskType = i % 3 == 0 ? "Run Program" : "Display Message";
            task.Category = "General";
            task.Description = "Task number " + std::to_string(i % 5000);
            task.Command = i % 3 == 0 ? "/usr/bin/backup --daily" : "";
            task.ScheduleType = "Custom";
            task.Every = 1;
            task.EveryType = "day(s)";
            // numbers() % kEndOfDay lies in 0 to kEndOfDay - 1, so Time lies in 1 to kEndOfDay.
            task.Time = 1 + static_cast<int>(numbers() % vt::kEndOfDay);
            // The first 20 records fall on today + 2 to today + 8, and each warns a day earlier.
            // For example, i = 9 gives 9 % 7 = 2, so the task is due on today + 4 and warns on
            // today + 3. No task or warning is due on the clock's day.
            if (i < kPendingTasks) {
                task.Date = today + 2 + i % 7;
                task.AdvanceWarnDate = task.Date - 1;
                task.AdvanceWarnTime = task.Time;
            } else {
                // Every other record is dated 1 to 730 days in the past and is disabled, completed
                // and already warned.
                task.Date = today - 1 - static_cast<int>(numbers() % 730);
                task.Disabled = 1;
                task.Completed = 1;
                task.AdvanceWarned = 1;
            }
            schedule.add(task);
        }
        transaction.commit();
        store->flush();
    }

    std::filesystem::path m_folder;
};

// The dispatcher on a folder, with the program's own rules and nothing outside it.
struct DispatchBench {
    // Members are built in declaration order. The log needs clock, and the dispatcher needs all
    // the members before it, so the dispatcher must stay declared last. Log file errors are
    // ignored.
    explicit DispatchBench(const ScheduleFolder& data)
        : store(vt::RecordStore::open(data.file(), vt::programSchema()))
        , log(data.folder(), clock, [](const vt::LogFileError&) {})
        , dispatcher(vt::DispatchServices{store,
                                          config,
                                          settings,
                                          clock,
                                          dialogs,
                                          log,
                                          processes,
                                          launcher,
                                          runQueue,
                                          programQueue,
                                          sound,
                                          windows,
                                          nextCheck,
                                          data.folder(),
                                          "Vantoric 2000",
                                          locale,
                                          userId,
                                          {}}) {}

    std::unique_ptr<vt::RecordStore> store;
    std::unique_ptr<vt::ConfigAccess> config;
    vt::Settings settings;
    vt::bench::StillClock clock;
    vt::bench::SilentDialogs dialogs;
    vt::EventLog log;
    vt::bench::NoProcesses processes;
    NoLauncher launcher;
    vt::RunQueue runQueue;
    vt::ProgramQueue programQueue;
    QuietSound sound;
    NoWindows windows;
    vt::Moment nextCheck;
    vt::LocaleForms locale;
    std::string userId = "bench";
    vt::Dispatcher dispatcher;
};

// Opening the store and building the dispatcher happen before the loop, so only ScanDueTasks is
// timed.
void ScanDueTasksWithNothingDue(benchmark::State& state) {
    DispatchBench bench(ScheduleFolder::withRecords(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        bench.dispatcher.ScanDueTasks();
        benchmark::DoNotOptimize(bench.nextCheck);
    }
    // After timing, the next-task text must begin with "Next: ", or the run is marked as failed.
    if (bench.dispatcher.nextTaskText().rfind("Next: ", 0) != 0 ||
        bench.windows.openMessageWindows()) {
        state.SkipWithError("the scan did not find the pending task");
    }
    state.SetLabel(bench.dispatcher.nextTaskText());
}
BENCHMARK(ScanDueTasksWithNothingDue)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Uses the same cached folders as the scan. The earliest warning is on today + 1, so none is due.
void CheckAdvanceWarningsWithNoneDue(benchmark::State& state) {
    DispatchBench bench(ScheduleFolder::withRecords(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        bench.dispatcher.CheckAdvanceWarnings();
        benchmark::DoNotOptimize(bench.nextCheck);
    }
}
BENCHMARK(CheckAdvanceWarningsWithNoneDue)
    ->Arg(1'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
