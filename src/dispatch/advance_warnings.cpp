/*
 * Gives advance warnings for scheduled tasks and builds their text. CheckAdvanceWarnings walks the
 * KEYADVANCED key from the first unwarned record with a warning date. It claims each due task
 * through markWarned in its own transaction before logging and showing it, and stops at the first
 * warning still to come or the first warned record. Store errors caught around the whole pass go
 * to failures, and a pass that gets through resolves them.
 */
#include "dispatch/advance_warnings.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "core/picture.hpp"
#include "dispatch/dispatch_limits.hpp"
#include "dispatch/dispatch_texts.hpp"
#include "schedule/task_texts.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

namespace vt {
namespace {

namespace t = dispatch_texts;

constexpr std::string_view kLineBreaks = "\n\n";
constexpr std::size_t kWarningReadBatch = 4;

// Marks `found` warned in the store, unless it was changed meanwhile (warned by another user of
// the folder, edited, performed). Returns whether this pass marked it.
bool markWarned(RecordStore& store, const ScheduleRecord& found) {
    // The record is read again by position inside a transaction and compared with the copy the
    // cursor gave. The flag is set and committed only when the record is still unwarned with the
    // same warning moment, so a warning claimed by another pass is shown once.
    Table<ScheduleRecord> schedule(store);
    Transaction transaction(store);
    auto stored = schedule.getByPosition(found.RowId);
    if (!stored || stored->AdvanceWarned != 0 || stored->AdvanceWarnDate != found.AdvanceWarnDate ||
        stored->AdvanceWarnTime != found.AdvanceWarnTime) {
        return false;
    }
    stored->AdvanceWarned = 1;
    schedule.put(*stored);
    transaction.commit();
    return true;
}

} // namespace

// A zero date or time writes as empty text through its picture, leaving the leading blank. Display
// Message appends the message unclipped; any other type with a command takes the Both layout.
std::string AdvanceWarningText(const ScheduleRecord& task, const LocaleForms& locale) {
    std::string text = FormatPicture(task.Date, "@d3", locale) + " " +
                       FormatPicture(task.Time, "@t3", locale) + std::string(kLineBreaks);
    const auto type = clipTrailingBlanks(task.TaskType);
    const std::string command(clipTrailingBlanks(task.Command));
    const std::string message(clipTrailingBlanks(task.Message));
    if (type == kTaskTypeDisplayMessage) {
        text += task.Message;
    } else if (type == kTaskTypeRunProgram) {
        text += std::string(t::kWarningRunCommand) + command;
    } else if (type == kTaskTypeBoth || !command.empty()) {
        text += message + std::string(kLineBreaks) + std::string(t::kWarningBothCommand) + command;
    } else {
        text += message;
    }
    return text;
}

namespace {
const std::string kWarningFailure = "The advance-warning pass stopped";
} // namespace

void CheckAdvanceWarnings(DispatchServices& services, TaskMessenger& messenger,
                          BackgroundFailures& failures) {
    // Without open data the pass does nothing, and failures is left untouched.
    if (!services.store) {
        return;
    }
    auto& store = *services.store;
    const auto& clock = services.clock;
    try {
        // The pass usually stops at its first or second record: read a few at a time.
        auto cursor = Table<ScheduleRecord>(store).cursor("KEYADVANCED", kWarningReadBatch);
        // Tasks without a warning (no warning date) come first; start past them.
        ScheduleRecord firstWarning;
        // The seek key sits just past records whose AdvanceWarnDate is 0. The break on
        // AdvanceWarned relies on unwarned records sorting ahead of warned ones.
        firstWarning.AdvanceWarned = 0;
        firstWarning.AdvanceWarnDate = 1;
        cursor.setAtKey(firstWarning);
        // Records passed over count toward kLongPassLimit too.
        for (std::size_t read = 0; read < kLongPassLimit; ++read) {
            const auto task = cursor.next();
            if (!task || task->AdvanceWarned != 0) {
                break;
            }
            // History copies, disabled tasks and records without a schedule are never warned.
            if (task->Disabled != 0 || task->Completed != 0 ||
                clipTrailingBlanks(task->ScheduleType).empty()) {
                continue;
            }
            // The clock is read for each record, so a long pass compares each warning with the
            // current minute.
            const auto today = clock.today();
            const auto now = clock.now();
            if (COMPAREDATEMINUTE(today, now, task->AdvanceWarnDate, task->AdvanceWarnTime) < 0) {
                auto& next = services.nextCheck;
                // The planned check is moved only when this warning's moment is no later than it.
                if (COMPAREDATE(task->AdvanceWarnDate, task->AdvanceWarnTime, next.date,
                                next.time) <= 0) {
                    next = {task->AdvanceWarnDate, task->AdvanceWarnTime};
                }
                // Warnings come in the order of their moments: every later one is later still.
                break;
            }
            // A false result means another pass claimed the record or it changed, so it is passed
            // over.
            if (!markWarned(store, *task)) {
                continue;
            }
            const std::string description(clipTrailingBlanks(task->Description));
            // A skipped occurrence stays marked warned, so it is only logged.
            if (task->SkipNextTime != 0) {
                services.eventLog.LogEvent(t::kAdvancedWarningEvent,
                                           std::string(t::kWarningSkippedPrefix) + description);
                continue;
            }
            services.eventLog.LogEvent(t::kAdvancedWarningEvent, description);
            const auto expand = [&](std::string_view text) {
                return services.expand ? services.expand(text) : std::string(text);
            };
            TaskMessage warning;
            warning.description = std::string(t::kWarningTitlePrefix) + expand(description);
            warning.text = expand(AdvanceWarningText(*task, services.locale));
            if (task->Alarm != 0) {
                warning.alarmFile = expand(clipTrailingBlanks(task->AlarmFile));
            }
            // When UseVTMsg is off, or the message program does not take the warning, a message
            // box shows it instead.
            if (!services.settings.UseVTMsg || !messenger.handToMessageProgram(warning)) {
                services.dialogs.notify(warning.description, warning.text,
                                        MessageIcon::Information);
            }
            services.nextCheck = {};
        }
        // Reached also after the early breaks; only a StoreError skips it.
        failures.resolve(kWarningFailure);
    } catch (const StoreError& error) {
        failures.report(kWarningFailure, error.what());
    }
}

} // namespace vt
