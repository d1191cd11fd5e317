/*
 * Deals with the runs a session of this user left pending. RecoverPendingStarts collects the
 * user's PENDSTART records through KEYPENDUSER. Inside one transaction it marks the linked
 * schedule records, deletes the script items of tasks that are gone, and removes the pending
 * records. Only after the commit does it log each run and show one combined notice.
 */
#include "dispatch/pending_starts.hpp"

#include "core/fixed_text.hpp"
#include "dispatch/dispatch_texts.hpp"
#include "script/script_items.hpp"
#include "store/schedule_record.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

namespace vt {
namespace {

namespace t = dispatch_texts;

std::optional<ScheduleRecord> taskWithId(Table<ScheduleRecord>& schedule, std::int32_t id) {
    ScheduleRecord probe;
    probe.ID = id;
    // Only ID is set on the probe; nullopt when no record has that ID.
    return schedule.getByKey("KEYID", probe);
}

} // namespace

std::vector<PendingStartRecord> RecoverPendingStarts(RecordStore& store, EventLog& eventLog,
                                                     Dialogs& dialogs,
                                                     const std::string& userName) {
    Table<PendingStartRecord> pending(store);
    Table<ScheduleRecord> schedule(store);
    std::vector<PendingStartRecord> lost;
    {
        Transaction transaction(store);
        PendingStartRecord mine;
        mine.UserName = userName;
        auto cursor = pending.cursor("KEYPENDUSER");
        cursor.setAtKey(mine);
        // The cursor starts at the first key for this user; the walk ends at the first record of
        // another user, with trailing blanks ignored on both names.
        while (auto record = cursor.next()) {
            if (clipTrailingBlanks(record->UserName) != clipTrailingBlanks(userName)) {
                break;
            }
            lost.push_back(*record);
        }
        // Changes begin only after the cursor walk has ended, so removals are not made during it.
        for (const auto& run : lost) {
            // A MarkID of 0 means there is no record to mark.
            if (run.MarkID != 0) {
                if (auto mark = taskWithId(schedule, run.MarkID)) {
                    mark->Description = std::string(t::kNotStartedPrefix) + mark->Description;
                    schedule.put(*mark);
                }
            }
            if (!taskWithId(schedule, run.TaskID)) {
                // A task that kept no history went with its run; its script items were to go
                // once the script had been queued.
                ScriptItems(store).deleteItems(run.TaskID);
            }
            pending.remove(run);
        }
        transaction.commit();
    }
    // With nothing found, nothing is logged or shown.
    if (lost.empty()) {
        return lost;
    }
    std::string text(t::kNotStartedText);
    for (const auto& run : lost) {
        const auto description = std::string(clipTrailingBlanks(run.Description));
        eventLog.LogEvent(t::kNotStartedEvent, description);
        // One line per run goes under the fixed text, with CRLF between lines.
        text += "\r\n" + description;
    }
    dialogs.notify(std::string(t::kNotStartedTitle), text, MessageIcon::Warning);
    return lost;
}

} // namespace vt
