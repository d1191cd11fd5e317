// Rescheduling all tasks of a 100,000-task file: every task is read in ID order, moved to its
// first occurrence after the chosen moment and written, in transactions of kRescheduleBatchSize
// tasks. Each iteration alternates between two moments a month apart, so every task moves each
// time. The argument is the number of tasks per transaction (the program uses
// kRescheduleBatchSize).

#include "bench_platform.hpp"
#include "schedule/reschedule_all_tasks.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

constexpr int kTasks = 100000;

// Daily, weekly, weekday and monthly tasks, and one in ten a history copy (not moved).
void FillSchedule(vt::RecordStore& store) {
    vt::Table<vt::ScheduleRecord> tasks(store);
    vt::Transaction transaction(store);
    for (int i = 0; i < kTasks; ++i) {
        vt::ScheduleRecord task;
        task.TaskType = "Display Message";
        task.Category = "Bench";
        task.Description = "Reminder number " + std::to_string(i);
        task.Message = "A message of a few words for task " + std::to_string(i);
        task.Date = vt::MakeDate(6, 1, 2026) + i % 60;
        task.Time = 1 + (i % 1440) * vt::kOneMinute;
        switch (i % 4) {
        case 0:
            task.ScheduleType = "Custom";
            task.Every = 1;
            task.EveryType = "day(s)";
            break;
        case 1:
            task.ScheduleType = "Custom";
            task.Every = 2;
            task.EveryType = "week(s)";
            break;
        case 2:
            task.ScheduleType = "Day of Week";
            task.Monday = task.Wednesday = task.Friday = 1;
            break;
        default:
            task.ScheduleType = "Monthly";
            task.MonthRepeat = "Once";
            break;
        }
        if (i % 10 == 9) {
            task.Completed = 1;
            task.Disabled = 1;
        }
        tasks.add(task);
    }
    transaction.commit();
}

void BM_RescheduleAllTasks(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "vt_reschedule_all_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / std::string(vt::kDatabaseFileName);
    vt::RecordStore::createFile(file, vt::programSchema());
    auto store = vt::RecordStore::open(file, vt::programSchema());
    FillSchedule(*store);
    vt::bench::SilentDialogs dialogs;

    bool later = false;
    std::int64_t moved = 0;
    for (auto _ : state) {
        const vt::Moment moment{vt::MakeDate(7, later ? 20 : 1, 2026), 12 * vt::kOneHour + 1};
        later = !later;
        const auto result = vt::RescheduleAllTasks(*store, moment, dialogs, {},
                                                   static_cast<std::size_t>(state.range(0)));
        if (result.error) {
            state.SkipWithError(result.error->what());
            break;
        }
        moved = result.moved;
    }
    state.counters["tasks"] = kTasks;
    state.counters["moved"] = static_cast<double>(moved);
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RescheduleAllTasks)
    ->Arg(1000)
    ->Arg(vt::kRescheduleBatchSize)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

} // namespace

BENCHMARK_MAIN();
