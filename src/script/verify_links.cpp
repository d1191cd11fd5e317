/*
 * Deletes script items whose ID matches no schedule record. It walks the items in key order inside
 * one transaction, which commits only after the whole walk. It reports each change of the
 * percentage of items seen.
 */
#include "script/verify_links.hpp"

#include "script/script_items.hpp"
#include "store/schedule_record.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <optional>

namespace vt {

int VerifyLinks(RecordStore& store, const ProgressSink& progress) {
    Table<ScriptingRecord> items(store);
    Table<ScheduleRecord> tasks(store);
    const auto total = items.count();
    if (progress) {
        progress(0);
    }
    int deleted = 0;
    std::int64_t seen = 0;
    int lastPercent = 0;
    // The task of the previous item: consecutive items mostly share one.
    std::optional<std::int32_t> checkedId;
    bool checkedExists = false;
    auto cursor = items.cursor(ScriptItems::kKey);
    Transaction transaction(store);
    while (auto item = cursor.next()) {
        // Looks up the task only when the ID changes, so a run of items with one ID costs one
        // lookup.
        if (!checkedId || *checkedId != item->ID) {
            ScheduleRecord probe;
            probe.ID = item->ID;
            checkedId = item->ID;
            checkedExists = tasks.getByKey("KEYID", probe).has_value();
        }
        if (!checkedExists) {
            items.remove(*item);
            ++deleted;
        }
        ++seen;
        // For example, 3 of 8 items seen gives 37; with no items the percentage is 100.
        const int percent = total > 0 ? static_cast<int>(seen * 100 / total) : 100;
        if (progress && percent != lastPercent) {
            lastPercent = percent;
            progress(percent);
        }
    }
    transaction.commit();
    // With no items the loop never runs, so 100 is reported here after the 0.
    if (progress && lastPercent != 100) {
        progress(100);
    }
    return deleted;
}

} // namespace vt
