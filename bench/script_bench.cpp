// Script items: loading a long script into the run queue, moving an item from the top to the
// bottom of a long script, the orphan check over a large SCRIPTING file, and descriptions.

#include "bench_platform.hpp"
#include "script/script_item_description.hpp"
#include "script/script_item_order.hpp"
#include "script/script_loader.hpp"
#include "script/verify_links.hpp"
#include "store/event_log.hpp"
#include "store/scripting_record.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace vt::bench {
namespace {

namespace fs = std::filesystem;

// A data file with `tasks` tasks of `itemsPerTask` script items each.
std::unique_ptr<RecordStore> ScriptStore(const fs::path& folder, int tasks, int itemsPerTask) {
    // The task store is created first, then reopened to add the script items. Each item's ID is
    // set to its task number, 1 to `tasks`, and its Sequence runs 1 to `itemsPerTask`.
    CreateTaskStore(folder, tasks);
    auto store = RecordStore::open(folder / kDatabaseFileName, programSchema());
    Table<ScriptingRecord> items(*store);
    Transaction transaction(*store);
    for (int task = 1; task <= tasks; ++task) {
        for (int i = 1; i <= itemsPerTask; ++i) {
            ScriptingRecord item;
            item.ID = task;
            item.Sequence = i;
            // Every fifth item is a Wait, so a script of 200 items holds 40 waits.
            item.Action = i % 5 == 0 ? "Wait" : "Send Keys";
            item.SecondsToWait = 2;
            item.Keystrokes = "some keys [ENTER]";
            items.add(item);
        }
    }
    // All items go in through this one transaction.
    transaction.commit();
    return store;
}

// The folder name depends only on `name`, so a folder left over from an earlier run is reused.
fs::path BenchFolder(const char* name) {
    return fs::temp_directory_path() / (std::string("vantoric-bench-") + name);
}

void BM_LoadTaskScript(benchmark::State& state) {
    const auto folder = BenchFolder("load");
    const auto count = static_cast<int>(state.range(0));
    // One task, whose script holds `count` items.
    auto store = ScriptStore(folder, 1, count);
    StillClock clock;
    SilentDialogs dialogs;
    EventLog log(folder, clock, [](const LogFileError&) {});
    Settings settings;
    ScriptLoader loader(*store, clock, dialogs, log);
    for (auto _ : state) {
        // A new queue each iteration keeps items from piling up across iterations.
        RunQueue queue;
        benchmark::DoNotOptimize(loader.LoadTaskScript(queue, 1, settings));
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The store is released before its folder is removed.
    store.reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_LoadTaskScript)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_MoveFirstItemToBottom(benchmark::State& state) {
    const auto folder = BenchFolder("move");
    auto store = ScriptStore(folder, 1, static_cast<int>(state.range(0)));
    SilentDialogs dialogs;
    ScriptItemOrder order(*store, dialogs);
    for (auto _ : state) {
        // The store is not rebuilt between iterations, so each call works on the order left by the
        // previous one.
        benchmark::DoNotOptimize(order.move(1, 1, ItemMove::ToBottom));
    }
    store.reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_MoveFirstItemToBottom)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_VerifyLinks(benchmark::State& state) {
    const auto folder = BenchFolder("verify");
    // 1,000 tasks of 10 items each give the 10,000 items counted below.
    auto store = ScriptStore(folder, 1000, 10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(VerifyLinks(*store));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    store.reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_VerifyLinks)->Unit(benchmark::kMillisecond);

// Works only on an in-memory item, with no store or folder.
void BM_DescribeScriptItem(benchmark::State& state) {
    ScriptItemBody item;
    item.Action = "Wait";
    item.SecondsToWait = 180;
    item.DDEApplicationName = "Both";
    item.WaitForWindow = "Untitled - Editor";
    for (auto _ : state) {
        benchmark::DoNotOptimize(DescribeScriptItem(item));
    }
}
BENCHMARK(BM_DescribeScriptItem);

} // namespace
} // namespace vt::bench

BENCHMARK_MAIN();
