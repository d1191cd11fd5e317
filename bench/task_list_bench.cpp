// The task list window on a data folder of 100,000 tasks, offscreen: the time from opening it
// on the "All by Date" view to its first paint, scrolling to the end and painting there, and a
// refresh when the frame says tasks changed (rows unchanged, and one task added).
// The goal is under 200 ms to the first paint.
//
//   build/bin/task_list_bench [--tasks=100000]

#include "app/runtime.hpp"
#include "bench_platform.hpp"
#include "ui/task_list_model.hpp"
#include "ui/task_list_window.hpp"

#include <QApplication>
#include <QPixmap>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace vt;

// The number of tasks the data folder gets; main sets it from --tasks= before any benchmark runs,
// and it must be set before the first ListRun::get(), because the run is built only once.
int g_tasks = 100'000;

// A run on a data folder of g_tasks tasks, made once.
class ListRun {
public:
    // The first call builds the data folder and opens the store, so whichever benchmark calls it
    // first pays that cost once, and later calls reuse the same Runtime.
    static ListRun& get() {
        static ListRun run;
        return run;
    }
    Runtime runtime;

private:
    // The steps run in order: the tasks are written into the data folder, then the store is opened
    // on that file, then the clock is fixed so every window sees the same day and time.
    ListRun()
        : runtime(PlatformServices{m_clock, m_dialogs, m_clipboard, m_account, m_processes, {}},
                  CommandLine{}, folder()) {
        bench::CreateTaskStore(runtime.dataFolder, g_tasks);
        runtime.store = RecordStore::open(runtime.dataFolder / kDatabaseFileName, programSchema());
        m_clock.set(MakeDate(6, 15, 2027), 9 * kOneHour + 1);
    }
    // The process id in the name keeps two runs at the same time from sharing or deleting each
    // other's folder.
    static std::filesystem::path folder() {
        return std::filesystem::temp_directory_path() /
               ("vt_task_list_bench_" + std::to_string(::getpid()));
    }

    bench::StillClock m_clock;
    bench::SilentDialogs m_dialogs;
    bench::HeldClipboard m_clipboard;
    bench::PlainAccount m_account;
    bench::NoProcesses m_processes;
};

// The window is shown before the view is switched, and both happen before any grab, so the time
// counted includes loading the view's rows.
std::unique_ptr<TaskListWindow> OpenOnAllByDate() {
    auto window = std::make_unique<TaskListWindow>(ListRun::get().runtime);
    window->show();
    window->showView(TaskListView::AllByDate);
    return window;
}

void OpenToFirstPaint(benchmark::State& state) {
    // Building the run here, before the loop, keeps the one-time creation of the tasks out of the
    // timed iterations.
    auto& run = ListRun::get();
    (void)run;
    for (auto _ : state) {
        auto window = OpenOnAllByDate();
        // Rendering the window reads and draws the visible rows, as the first paint does.
        QPixmap painted = window->grab();
        benchmark::DoNotOptimize(painted);
        // Closing the window is left out of the timing, and processEvents handles the events it
        // leaves queued so they are not counted in the next iteration.
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = g_tasks;
}
BENCHMARK(OpenToFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each iteration opens a new window and paints it while the timer is paused, so only the scroll
// and the repaint at the end are timed; records_read keeps the count from the last iteration only.
void ScrollToEndAndPaint(benchmark::State& state) {
    std::size_t read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = OpenOnAllByDate();
        window->grab();
        // The source's read count before the scroll is the baseline, so the difference is what
        // scrolling to the end had to read.
        const std::size_t before = window->model()->source().recordsRead();
        state.ResumeTiming();
        window->table()->scrollToBottom();
        QPixmap painted = window->table()->viewport()->grab();
        benchmark::DoNotOptimize(painted);
        state.PauseTiming();
        read = window->model()->source().recordsRead() - before;
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["records_read"] = static_cast<double>(read);
}
BENCHMARK(ScrollToEndAndPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One window serves every iteration, and the store never changes here, so each refresh finds the
// same rows.
void RefreshWithRowsUnchanged(benchmark::State& state) {
    auto window = OpenOnAllByDate();
    window->grab();
    for (auto _ : state) {
        window->refresh();
        QPixmap painted = window->table()->viewport()->grab();
        benchmark::DoNotOptimize(painted);
    }
}
BENCHMARK(RefreshWithRowsUnchanged)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each iteration adds one task while the timer is paused, so the store and the list grow by one
// row per iteration, and only the refresh and repaint are timed.
void RefreshAfterATaskWasAdded(benchmark::State& state) {
    auto& run = ListRun::get();
    auto window = OpenOnAllByDate();
    window->grab();
    Table<ScheduleRecord> tasks(*run.runtime.store);
    for (auto _ : state) {
        state.PauseTiming();
        ScheduleRecord task;
        task.TaskType = "Display Message";
        task.Category = "Bench";
        task.Description = "added";
        task.ScheduleType = "Once";
        task.Date = MakeDate(6, 15, 2027);
        task.Time = 9 * kOneHour + 1;
        tasks.add(task);
        state.ResumeTiming();
        window->refresh();
        QPixmap painted = window->table()->viewport()->grab();
        benchmark::DoNotOptimize(painted);
    }
}
BENCHMARK(RefreshAfterATaskWasAdded)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--tasks=", 0) == 0) {
            // 8 is the length of "--tasks="; std::stoi throws on a value that is not a number.
            g_tasks = std::stoi(argument.substr(8));
        }
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The QApplication must exist before benchmark::Initialize and the benchmarks, which create
    // widgets; the setenv just before it passes 0, so a platform already in the environment is
    // kept.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    // Errors are ignored, so a folder that cannot be removed does not change the exit code.
    std::filesystem::remove_all(ListRun::get().runtime.dataFolder, ignored);
    return 0;
}
