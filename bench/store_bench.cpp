// The record store with a large schedule: opening the data file (what start-up does: open,
// check the version and layouts, probe the keys) and reading the first 1,000 tasks in
// KEYDATEENABLED order, the dispatcher's walk. Reading every record is measured beside them: the
// cost of a whole table, which opening must stay far below.

#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr int kScheduleRecords = 100'000;
constexpr int kRecordsRead = 1'000;

// A data folder whose SCHEDULE holds kScheduleRecords tasks, built once and removed at exit.
class LargeDataFolder {
public:
    static const LargeDataFolder& get() {
        static const LargeDataFolder folder;
        return folder;
    }

    const std::filesystem::path& file() const { return m_file; }

    ~LargeDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    LargeDataFolder() {
        std::random_device random;
        m_folder =
            std::filesystem::temp_directory_path() / ("vantoric-bench-" + std::to_string(random()));
        std::filesystem::create_directory(m_folder);
        m_file = m_folder / std::string(vt::kDatabaseFileName);
        vt::RecordStore::createFile(m_file, vt::programSchema());
        auto store = vt::RecordStore::open(m_file, vt::programSchema());
        vt::Table<vt::ScheduleRecord> schedule(*store);
        std::mt19937 numbers(42);
        vt::Transaction transaction(*store);
        for (int i = 0; i < kScheduleRecords; ++i) {
            vt::ScheduleRecord task;
            task.TaskType = i % 3 == 0 ? "Run Program" : "Display Message";
            task.Category = "General";
            task.Description = "Task number " + std::to_string(i);
            task.Command = "/usr/bin/program --option " + std::to_string(i);
            task.ScheduleType = "Day of Week";
            task.Monday = 1;
            // Most records are history copies (disabled); the active ones spread over a year.
            task.Disabled = i % 4 != 0;
            task.Completed = task.Disabled;
            task.Date = 80000 + static_cast<int>(numbers() % 365);
            task.Time = 1 + static_cast<int>(numbers() % 8640000);
            task.Message = "Reminder text of task " + std::to_string(i);
            schedule.add(task);
        }
        transaction.commit();
        store->flush();
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
};

void OpenDataFile(benchmark::State& state) {
    const auto& folder = LargeDataFolder::get();
    for (auto _ : state) {
        auto store = vt::RecordStore::open(folder.file(), vt::programSchema());
        const auto check = store->checkKeys();
        if (check.state != vt::KeyState::Sound) {
            state.SkipWithError("the keys of the benchmark file are damaged");
            break;
        }
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(OpenDataFile)->Unit(benchmark::kMillisecond);

void ReadFirstThousandByKeyDateEnabled(benchmark::State& state) {
    const auto& folder = LargeDataFolder::get();
    auto store = vt::RecordStore::open(folder.file(), vt::programSchema());
    vt::Table<vt::ScheduleRecord> schedule(*store);
    for (auto _ : state) {
        auto cursor = schedule.cursor("KEYDATEENABLED");
        int read = 0;
        while (read < kRecordsRead && cursor.next()) {
            ++read;
        }
        if (read != kRecordsRead) {
            state.SkipWithError("fewer records than expected");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecordsRead);
}
BENCHMARK(ReadFirstThousandByKeyDateEnabled)->Unit(benchmark::kMillisecond);

void ReadWholeScheduleForComparison(benchmark::State& state) {
    const auto& folder = LargeDataFolder::get();
    auto store = vt::RecordStore::open(folder.file(), vt::programSchema());
    vt::Table<vt::ScheduleRecord> schedule(*store);
    for (auto _ : state) {
        auto cursor = schedule.cursor("KEYID");
        int read = 0;
        while (cursor.next()) {
            ++read;
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * kScheduleRecords);
}
BENCHMARK(ReadWholeScheduleForComparison)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
