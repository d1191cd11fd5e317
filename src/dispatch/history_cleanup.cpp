/*
 * Runs the once-a-day housekeeping. RemoveExpiredHistory checks the CHECKEDHISTORY day, then lets
 * removeExpired delete expired schedule records in batched transactions. The store errors
 * collected are shown only afterwards, one box for each distinct text. It then trims the event
 * log, flushes the store and rolls the holidays. Those last two steps are reported to or resolved
 * in BackgroundFailures under fixed texts, so a later success clears an earlier report.
 */
#include "dispatch/history_cleanup.hpp"

#include "dispatch/dispatch_limits.hpp"
#include "dispatch/dispatch_texts.hpp"
#include "dispatch/event_log_trim.hpp"
#include "schedule/holidays.hpp"
#include "script/script_items.hpp"
#include "store/data_folder_files.hpp"
#include "store/schedule_record.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace vt {
namespace {

namespace t = dispatch_texts;

void showRemovalError(DispatchServices& services, const StoreError& error) {
    services.dialogs.notify(std::string(t::kRemoveHistoryTitle),
                            error.text() + std::string(t::kRemoveHistoryError), MessageIcon::Error);
}

// Removes the expired records; store errors are collected in `errors` and shown by the caller
// once no transaction is open.
void removeExpired(DispatchServices& services, DayNumber today, std::vector<StoreError>& errors) {
    auto& store = *services.store;
    const auto& settings = services.settings;
    Table<ScheduleRecord> schedule(store);
    ScriptItems items(store);
    // The search key has only Disabled set, so the walk starts at the first disabled record in
    // KEYDATEENABLED order.
    auto cursor = schedule.cursor("KEYDATEENABLED");
    ScheduleRecord firstDisabled;
    firstDisabled.Disabled = 1;
    cursor.setAtKey(firstDisabled);

    std::size_t read = 0;
    bool done = false;
    // Each outer pass is one batch transaction; read counts the records read over all batches and
    // caps the whole walk at kLongPassLimit.
    while (!done && read < kLongPassLimit) {
        Transaction batch(store);
        std::size_t inBatch = 0;
        // inBatch counts removals only, so records that are skipped do not fill a batch.
        while (inBatch < kHistoryRemovalBatch && read < kLongPassLimit) {
            std::optional<ScheduleRecord> record;
            try {
                record = cursor.next();
            } catch (const StoreError& error) {
                errors.push_back(error);
                done = true;
                break;
            }
            if (!record) {
                done = true;
                break;
            }
            ++read;
            // Records come in date order: once one has not expired, no later one has.
            if (today < record->Date + settings.HistoryExpires) {
                done = true;
                break;
            }
            if (record->Completed == 0 && !settings.RemoveUncompleted) {
                continue;
            }
            // The record and its script items are removed in a nested transaction of their own; a
            // store error is collected and the walk goes on with the next record.
            try {
                Transaction one(store);
                if (settings.SaveScripts) {
                    items.deleteItems(record->ID);
                }
                schedule.remove(*record);
                one.commit();
                ++inBatch;
            } catch (const StoreError& error) {
                errors.push_back(error);
            }
        }
        batch.commit();
    }
}

} // namespace

bool RemoveExpiredHistory(DispatchServices& services, DayNumber& checkedHistory,
                          BackgroundFailures& failures) {
    const DayNumber today = services.clock.today();
    // kNoDate means it has never run; otherwise it runs once per new day and does nothing without
    // a store.
    if (!services.store || (checkedHistory != kNoDate && checkedHistory >= today)) {
        return false;
    }
    // Today is recorded before any work, so a failing clean-up is not retried on the same day.
    checkedHistory = today;
    const auto& settings = services.settings;

    bool checked = false;
    if (settings.HistoryExpires != 0) {
        checked = true;
        std::vector<StoreError> errors;
        try {
            // Errors that escape removeExpired's own catches, such as those from the batch
            // transaction, are collected here too.
            removeExpired(services, today, errors);
        } catch (const StoreError& error) {
            errors.push_back(error);
        }
        // One box per distinct error: a failing store must not bury the user in boxes.
        std::vector<std::string> shown;
        // Errors are compared by text, so fifty identical failures show a single box.
        for (const auto& error : errors) {
            if (std::find(shown.begin(), shown.end(), error.text()) == shown.end()) {
                shown.push_back(error.text());
                showRemovalError(services, error);
            }
        }
    }
    const std::string trimFailure = "The event log could not be trimmed";
    // Runs every day whatever HistoryExpires is; only a Failed outcome is reported, and any other
    // outcome resolves an earlier report.
    if (TrimEventLog(services.eventLog, settings, services.dataFolder) == TrimOutcome::Failed) {
        failures.report(trimFailure, "the reason is noted in " + std::string(kDebugIniFile));
    } else {
        failures.resolve(trimFailure);
    }
    if (checked) {
        services.eventLog.LogEvent(t::kHistoryEvent, t::kHistoryChecked);
    }
    const std::string rollFailure = "The daily holiday roll failed";
    try {
        // A flush error is reported as a roll failure as well, and the roll is skipped without a
        // config.
        services.store->flush();
        if (services.config) {
            RollHolidays(*services.store, *services.config, today);
        }
        failures.resolve(rollFailure);
    } catch (const StoreError& error) {
        failures.report(rollFailure, error.what());
    }
    return checked;
}

} // namespace vt
