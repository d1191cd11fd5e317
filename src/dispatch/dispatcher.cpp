/*
 * Implements the dispatcher: a scan walks the schedule on KEYDATEENABLED, picks the first enabled,
 * dated task that no open question holds, sets the status and tray texts and the next-check
 * moment, and performs the task once its minute has come. Performing goes through a DueOccurrence
 * kept per store position, so a scan that comes back continues where the last one stopped.
 * commitOccurrence writes the advance, the history copy and a pending-start record in one
 * transaction; only then does startWork show or launch, and finishOccurrence closes up in a second
 * transaction, parking itself in m_unfinished on failure until the next scan's finishLeftovers.
 */
#include "dispatch/dispatcher.hpp"

#include "core/fixed_text.hpp"
#include "core/picture.hpp"
#include "dispatch/advance_warnings.hpp"
#include "dispatch/alarm_sound.hpp"
#include "dispatch/dispatch_texts.hpp"
#include "dispatch/history_cleanup.hpp"
#include "schedule/exceptions.hpp"
#include "schedule/recurrence.hpp"
#include "schedule/save_task.hpp"
#include "schedule/task_texts.hpp"
#include "script/script_items.hpp"
#include "store/pending_start_record.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

namespace vt {
namespace {

namespace t = dispatch_texts;

// Trailing blanks are clipped before comparing, so a padded stored type still matches; a Both task
// counts here and in startsProgram.
bool showsMessage(const ScheduleRecord& task) {
    const auto type = clipTrailingBlanks(task.TaskType);
    return type == kTaskTypeDisplayMessage || type == kTaskTypeBoth;
}

bool startsProgram(const ScheduleRecord& task) {
    const auto type = clipTrailingBlanks(task.TaskType);
    return type == kTaskTypeRunProgram || type == kTaskTypeBoth;
}

// A moment whose time may have left the day on either side, brought back into it.
Moment normalisedMoment(DayNumber date, TimeOfDay time) {
    // Only times below 1 are handled here, one day's length at a time: with a lead of -100 and a
    // new due time of 50 the sum is -50, which becomes kEndOfDay - 50 on the day before.
    while (time < 1) {
        time += kEndOfDay;
        --date;
    }
    return FIXDATE(date, time);
}

// Whether the stored task still stands at the occurrence the scan found due, unchanged: not
// performed meanwhile by another user of the folder, not edited, not disabled.
bool sameOccurrence(const ScheduleRecord& stored, const ScheduleRecord& due) {
    // The description and other fields are not compared; an edit is noticed through ChangedDate
    // and ChangedTime or through the listed fields.
    return stored.Date == due.Date && stored.Time == due.Time && stored.Disabled == due.Disabled &&
           stored.Completed == due.Completed && stored.SkipNextTime == due.SkipNextTime &&
           stored.ChangedDate == due.ChangedDate && stored.ChangedTime == due.ChangedTime;
}

// What the background failures of the dispatcher are reported as.
constexpr std::string_view kScanFailure = "The due-task scan failed";
// The save-failure key gets the task's description appended, so each task's failure is reported
// and later resolved on its own.
constexpr std::string_view kSaveFailure = "Cannot save the run of the task ";
constexpr std::string_view kFinishFailure = "Cannot finish the record of a performed task";

// For an error of 2 this gives "(Error 2!) ", which is put in front of the history record's
// description.
std::string errorPrefix(std::int32_t error) {
    return std::string(t::kErrorPrefix) + std::to_string(error) + std::string(t::kErrorPrefixEnd);
}

} // namespace

// m_messenger and m_failures are built from m_services, which works because m_services is declared
// before them and members are initialised in declaration order.
Dispatcher::Dispatcher(DispatchServices services)
    : m_services(std::move(services))
    , m_messenger(m_services)
    , m_failures(m_services.eventLog) {}

void Dispatcher::log(std::string_view event, std::string_view subject) {
    m_services.eventLog.LogEvent(event, subject);
}

// The sum may pass the end of the day; FIXDATE carries it into the following date, as it does for
// stored times.
void Dispatcher::recheckIn(TimeOfDay hundredths) {
    const auto& clock = m_services.clock;
    m_services.nextCheck = FIXDATE(clock.today(), clock.now() + hundredths);
}

// Clears the current task and resets the tray tip to the bare product name before scheduling the
// idle recheck.
void Dispatcher::noTaskPending() {
    m_nextTaskText = std::string(t::kNoTasksPending);
    m_trayTip = m_services.productName;
    m_currentTask.reset();
    recheckIn(kIdleRecheck);
}

// A task is held only while its question is unanswered and the record is still that occurrence; an
// edited task is picked again, and dueOccurrenceOf then drops the old entry.
bool Dispatcher::heldByQuestion(const ScheduleRecord& task) const {
    const auto found = m_dueOccurrences.find(task.RowId);
    return found != m_dueOccurrences.end() && found->second.question &&
           !found->second.question->answer() && sameOccurrence(task, found->second.due);
}

bool Dispatcher::questionsOpen() const {
    for (const auto& [position, occurrence] : m_dueOccurrences) {
        if (occurrence.question && !occurrence.question->answer()) {
            return true;
        }
    }
    return false;
}

// Without a store there is nothing to read; the scan only schedules another look.
void Dispatcher::ScanDueTasks() {
    if (!m_services.store) {
        recheckIn(kIdleRecheck);
        return;
    }
    // Close-up writes left from earlier performances are retried before anything new is read or
    // started.
    finishLeftovers();
    auto& store = *m_services.store;
    std::optional<ScheduleRecord> next;
    try {
        Table<ScheduleRecord> schedule(store);
        // Only the first qualifying record matters, so the cursor reads one at a time.
        auto cursor = schedule.cursor("KEYDATEENABLED", 1);
        // Enabled records without a date or a time come first and are passed over: start
        // behind them.
        ScheduleRecord firstDated;
        firstDated.Disabled = 0;
        firstDated.Date = kNoDate;
        firstDated.Time = 1;
        cursor.setAtKey(firstDated);
        // The read is capped at kScanLimit; if every record read is passed over, next stays empty
        // and the scan reports no task pending.
        for (std::size_t read = 0; read < kScanLimit; ++read) {
            auto record = cursor.next();
            // Reaching a disabled record ends the walk: on this key the enabled records come
            // first.
            if (!record || record->Disabled != 0) {
                break;
            }
            // A task whose question is open waits for its answer; the others go on meanwhile.
            if ((record->Date == kNoDate && record->Time == kNoTime) ||
                clipTrailingBlanks(record->TaskType) == kTaskTypeHotKey ||
                heldByQuestion(*record)) {
                continue;
            }
            next = std::move(record);
            break;
        }
    } catch (const StoreError& error) {
        m_failures.report(std::string(kScanFailure), error.what());
        recheckIn(kIdleRecheck);
        return;
    }
    // The scan read through, so a standing scan failure is cleared from the status bar.
    m_failures.resolve(std::string(kScanFailure));
    const bool waitingForAnswers = questionsOpen();
    if (!next) {
        noTaskPending();
        if (waitingForAnswers) {
            // With a question open, an empty next-check moment makes the next tick scan again, so
            // an answer is picked up promptly.
            m_services.nextCheck = {};
        }
        scanWentThrough();
        return;
    }

    // A stored time past the end of the day is folded into the date and written back before it is
    // shown or compared; a failed write retries after kRetryRecheck.
    if (next->Time > kEndOfDay) {
        const auto fixed = FIXDATE(next->Date, next->Time);
        next->Date = fixed.date;
        next->Time = fixed.time;
        try {
            Table<ScheduleRecord>(store).put(*next);
        } catch (const StoreError& error) {
            m_failures.report("Cannot correct the time of the task " + Clipped(next->Description),
                              error.what());
            recheckIn(kRetryRecheck);
            return;
        }
    }

    const std::string description = Clipped(next->Description);
    m_nextTaskText =
        std::string(cutToWidth(std::string(t::kNextPrefix) + description, kNextTaskTextWidth));
    m_trayTip = m_services.productName + " - " + description + " " +
                FMTDATE(next->Date, m_services.settings.dateStyle(m_services.locale)) + " " +
                FormatPicture(next->Time, "@t7", m_services.locale);
    m_currentTask = next;

    const auto& clock = m_services.clock;
    // The comparison is by minute: a task due at 09:00 is performed on the first scan from 09:00
    // on, not before.
    if (COMPAREDATEMINUTE(clock.today(), clock.now(), next->Date, next->Time) < 0) {
        // An open question is looked at on every tick until it is answered.
        m_services.nextCheck = waitingForAnswers ? Moment{} : Moment{next->Date, next->Time};
        scanWentThrough();
        return;
    }
    // Retrying is returned only while the entry is kept with retryAt set, which the at() and the
    // dereference rely on; scanWentThrough is then skipped so the failure keeps standing.
    switch (PerformTask(*next)) {
    case PerformOutcome::Retrying:
        // The retry moment holds: nothing else runs before the write goes through.
        m_services.nextCheck = *m_dueOccurrences.at(next->RowId).retryAt;
        break;
    default:
        m_services.nextCheck = {};
        scanWentThrough();
        break;
    }
}

// The scan counts as fully successful only when no close-up writes are left over.
void Dispatcher::scanWentThrough() {
    if (m_unfinished.empty()) {
        m_failures.scanSucceeded();
    }
}

// Only tasks with Warn set that are not plain messages can be missed.
bool Dispatcher::isMissed(const ScheduleRecord& task) const {
    if (task.Warn == 0 || clipTrailingBlanks(task.TaskType) == kTaskTypeDisplayMessage) {
        return false;
    }
    const auto& clock = m_services.clock;
    const auto daysPassed = m_services.settings.SkipIfDaysPassed;
    // With SkipIfDaysPassed = 2 and a task due on day 100 at 09:00, it counts as missed only after
    // day 102 at 09:00, compared by minute.
    if (daysPassed != 0) {
        return COMPAREDATEMINUTE(clock.today(), clock.now(), task.Date + daysPassed, task.Time) > 0;
    }
    // Without that setting a task due on day 100 counts as missed from day 102 on; on day 101 it
    // is not.
    return task.Date + 1 < clock.today();
}

// Entries are keyed by RowId; a stale entry belongs to an earlier occurrence, so it is replaced
// and the alarm and question happen anew for the new one.
Dispatcher::DueOccurrence& Dispatcher::dueOccurrenceOf(const ScheduleRecord& due) {
    auto found = m_dueOccurrences.find(due.RowId);
    if (found != m_dueOccurrences.end() && !sameOccurrence(due, found->second.due)) {
        // The task moved on or was changed: what was under way belongs to another occurrence.
        m_dueOccurrences.erase(found);
        found = m_dueOccurrences.end();
    }
    if (found == m_dueOccurrences.end()) {
        found = m_dueOccurrences.emplace(due.RowId, DueOccurrence{}).first;
        found->second.due = due;
    }
    return found->second;
}

void Dispatcher::askFor(DueOccurrence& occurrence, std::string_view title,
                        std::string_view question, std::string_view declinedEvent) {
    // The question opens without waiting and defaults to No; its answer is polled through the
    // returned handle.
    occurrence.question = m_services.dialogs.askWithoutWaiting(
        std::string(title), Clipped(occurrence.due.Description) + std::string(question),
        Choice::YesNo, Answer::No);
    occurrence.declinedEvent = declinedEvent;
}

// Returns true once the occurrence is decided, false while its question is unanswered. The rules
// run in order: overdue, script running, missed question, confirm question.
bool Dispatcher::decide(DueOccurrence& occurrence) {
    if (occurrence.decided) {
        return true;
    }
    if (occurrence.question) {
        const auto& answer = occurrence.question->answer();
        if (!answer) {
            return false;
        }
        // Yes leaves skipEvent empty so the task runs; No makes the skip log the declined event.
        occurrence.skipEvent =
            *answer == Answer::Yes ? std::string_view() : occurrence.declinedEvent;
        occurrence.question.reset();
        occurrence.decided = true;
        return true;
    }

    const auto& task = occurrence.due;
    const auto& clock = m_services.clock;
    // Set before the rules so each early return leaves a final decision.
    occurrence.decided = true;
    if (task.SkipIfMissed != 0) {
        // Overdue means the due moment plus kOverdueAfter, folded by FIXDATE, lies before now.
        const auto late = FIXDATE(task.Date, task.Time + kOverdueAfter);
        if (COMPAREDATE(late.date, late.time, clock.today(), clock.now()) < 0) {
            occurrence.skipEvent = t::kOverdueSkippedEvent;
            return true;
        }
    }
    if (task.SkipIfScriptActive != 0 && !m_services.runQueue.isEmpty()) {
        occurrence.skipEvent = t::kSkippedDuringScriptEvent;
        return true;
    }
    if (isMissed(task)) {
        m_services.windows.bringFrameForward();
        askFor(occurrence, t::kMissedTaskTitle, t::kMissedTaskQuestion, t::kMissedSkippedEvent);
    } else if (task.UserSkip != 0) {
        askFor(occurrence, t::kConfirmTaskTitle, t::kConfirmTaskQuestion, t::kTaskSkippedEvent);
    } else {
        return true;
    }
    // Reset so the recursive call takes the question branch: it returns true if the answer is
    // already there, otherwise false, and later scans poll it.
    occurrence.decided = false;
    // The answer may be there at once (a scripted answer); otherwise a later scan looks.
    return decide(occurrence);
}

void Dispatcher::playAlarmOf(const ScheduleRecord& task) {
    PlayAlarm(m_services.sound, task.AlarmFile);
}

// A SkipNextTime occurrence is consumed: no alarm, no question, no stamp, no history copy and
// nothing started, only the advance.
PerformOutcome Dispatcher::PerformTask(const ScheduleRecord& due) {
    if (!m_services.store) {
        return PerformOutcome::Abandoned;
    }
    const auto& settings = m_services.settings;
    const auto& clock = m_services.clock;
    auto& pending = dueOccurrenceOf(due);
    const bool consumed = due.SkipNextTime != 0;
    if (!consumed) {
        if (!pending.begun) {
            pending.begun = true;
            // The frame comes forward when MaximizeOnRun is on, or when neither the modal nor the
            // VTMsg message setting is on and the task shows a message.
            if (((!settings.UseModalMessage && !settings.UseVTMsg) || settings.MaximizeOnRun) &&
                (showsMessage(due) || settings.MaximizeOnRun)) {
                m_services.windows.bringFrameForward();
            }
            if (due.Alarm != 0) {
                playAlarmOf(due);
            }
        }
        if (!decide(pending)) {
            return PerformOutcome::Waiting;
        }
    }
    // Before the retry moment nothing is written and the occurrence stays in its waiting state.
    if (pending.retryAt &&
        COMPAREDATE(clock.today(), clock.now(), pending.retryAt->date, pending.retryAt->time) < 0) {
        return PerformOutcome::Retrying;
    }

    const bool skipped = !pending.skipEvent.empty();
    ScheduleRecord task = due;
    // A skipped run is stamped with the current moment too; only a consumed one is not.
    if (!consumed) {
        task.LastRunDate = clock.today();
        task.LastRunTime = clock.now();
    }
    std::optional<Occurrence> occurrence;
    try {
        occurrence = commitOccurrence(due, task, skipped, consumed);
    } catch (const StoreError& error) {
        // Nothing was written: the occurrence is still due, and what was done for it so far
        // (alarm, question, answer) is kept for the next try.
        m_failures.report(std::string(kSaveFailure) + Clipped(due.Description), error.what());
        pending.retryAt = FIXDATE(clock.today(), clock.now() + kRetryRecheck);
        return PerformOutcome::Retrying;
    }
    m_failures.resolve(std::string(kSaveFailure) + Clipped(due.Description));
    // The skip event is read before the entry is erased, since the entry goes with it.
    const auto skipEvent = pending.skipEvent;
    // The entry goes whether the write succeeded or the task had changed; an Abandoned task is
    // simply read again by the next scan.
    m_dueOccurrences.erase(due.RowId);
    if (!occurrence) {
        return PerformOutcome::Abandoned;
    }
    if (skipped) {
        log(skipEvent, Clipped(due.Description));
    }
    ReportRecurrenceOutcome(occurrence->outcome, m_services.dialogs, BoxMode::Modeless);

    std::int32_t error = 0;
    // Only a run that was neither skipped nor consumed starts work; its launch error is kept for
    // the history record.
    if (!skipped && !consumed) {
        error = startWork(task);
    }
    finishOccurrence(*occurrence, error);
    m_services.windows.refreshTaskLists();
    if (consumed) {
        return PerformOutcome::Consumed;
    }
    return skipped ? PerformOutcome::Skipped : PerformOutcome::Performed;
}

// Returns nullopt when the stored record is gone or no longer the occurrence found due; nothing
// has been written at that point.
std::optional<Dispatcher::Occurrence> Dispatcher::commitOccurrence(const ScheduleRecord& due,
                                                                   ScheduleRecord task,
                                                                   bool skipped, bool consumed) {
    auto& store = *m_services.store;
    const auto& settings = m_services.settings;
    const auto& clock = m_services.clock;
    Table<ScheduleRecord> schedule(store);
    Transaction transaction(store);
    const auto stored = schedule.getByPosition(due.RowId);
    if (!stored || !sameOccurrence(*stored, due)) {
        return std::nullopt;
    }

    Occurrence occurrence;
    occurrence.taskId = task.ID;
    const Moment dueMoment{task.Date, task.Time};
    const Moment warning{task.AdvanceWarnDate, task.AdvanceWarnTime};
    // The warning keeps its lead on the occurrence: it moves as a distance from it.
    const bool relativeDate = task.AdvanceWarnDate != kNoDate;
    const bool relativeTime = task.AdvanceWarnTime != kNoTime;
    if (relativeDate) {
        task.AdvanceWarnDate -= task.Date;
    }
    if (relativeTime) {
        task.AdvanceWarnTime -= task.Time;
    }
    const auto today = clock.today();
    // A past-dated task that skips misses gets kNoTime instead of the current time when its next
    // occurrence is computed.
    if (task.Date < today && task.SkipIfMissed != 0) {
        occurrence.outcome = NextOccurrence(task, today, kNoTime);
    } else {
        occurrence.outcome = NextOccurrence(task, today, clock.now());
    }
    // Still recurring: the used-up SkipNextTime is cleared, the warning moved, AdvanceWarned
    // reset, and an InvalidUnits from the exceptions overrides the recurrence outcome.
    if (task.Completed == 0) {
        task.SkipNextTime = 0;
        if (relativeDate || relativeTime) {
            const auto moved =
                normalisedMoment(relativeDate ? task.AdvanceWarnDate + task.Date : kNoDate,
                                 relativeTime ? task.AdvanceWarnTime + task.Time : kNoTime);
            task.AdvanceWarnDate = relativeDate ? moved.date : kNoDate;
            task.AdvanceWarnTime = relativeTime ? moved.time : kNoTime;
        }
        task.AdvanceWarned = 0;
        if (ApplyExceptions(task, store, ExceptionsFor::AdvancedTask) ==
            RecurrenceOutcome::InvalidUnits) {
            occurrence.outcome = RecurrenceOutcome::InvalidUnits;
        }
    }

    // The record as it was when it fell due, frozen: completed and disabled, never warned about
    // again, owning no one-time copy.
    const auto frozen = [&](ScheduleRecord record) {
        record.Date = dueMoment.date;
        record.Time = dueMoment.time;
        record.AdvanceWarnDate = warning.date;
        record.AdvanceWarnTime = warning.time;
        record.Completed = 1;
        record.Disabled = 1;
        record.AdvanceWarned = 1;
        if (skipped) {
            record.Description = std::string(t::kSkippedPrefix) + record.Description;
            record.Skipped = 1;
        }
        return record;
    };

    // No further occurrence: with NoHistory the task is removed and its scripts marked for
    // deletion; otherwise the task itself, frozen, becomes its history record and is marked,
    // keeping its scripts only with SaveScripts.
    if (task.Completed != 0) {
        if (task.NoHistory != 0) {
            schedule.remove(task);
            occurrence.deleteScripts = true;
        } else {
            task = frozen(task);
            schedule.put(task);
            occurrence.markRowId = task.RowId;
            occurrence.markId = task.ID;
            occurrence.deleteScripts = !settings.SaveScripts;
        }
    } else {
        schedule.put(task);
        if (task.NoHistory == 0 && !consumed) {
            // The copy is given zeroed IDs before add, and copy.ID and copy.RowId are read after
            // it for the script copy and the mark.
            ScheduleRecord copy = frozen(task);
            copy.SkipNextTime = 0;
            copy.ShiftedID = 0;
            copy.ID = 0;
            copy.RowId = 0;
            schedule.add(copy);
            if (settings.SaveScripts) {
                ScriptItems(store).copyItems(task.ID, copy.ID);
            }
            occurrence.markRowId = copy.RowId;
            occurrence.markId = copy.ID;
        }
    }
    // Skipped or consumed runs delete marked scripts at once, inside this same transaction.
    if (skipped || consumed) {
        // Nothing starts, so nothing needs the script items any longer.
        if (occurrence.deleteScripts) {
            ScriptItems(store).deleteItems(task.ID);
            occurrence.deleteScripts = false;
        }
    } else {
        // Until the work has started, the run is recorded as pending: a run lost before it
        // (a crash, an end of the program) is found at the next start-up.
        PendingStartRecord pendingStart;
        pendingStart.TaskID = task.ID;
        // MarkID is 0 when there is no history record to mark.
        pendingStart.MarkID = occurrence.markId.value_or(0);
        pendingStart.Description = Clipped(due.Description);
        pendingStart.UserName = m_services.userId;
        pendingStart.Date = dueMoment.date;
        pendingStart.Time = dueMoment.time;
        Table<PendingStartRecord>(store).add(pendingStart);
        occurrence.pendingStart = pendingStart;
    }
    // Only here do the advance, the history copy, the script changes and the pending start land,
    // all together.
    transaction.commit();
    return occurrence;
}

// The message is shown before the program is launched; the result is the launcher's error, or 0
// when no program is to start.
std::int32_t Dispatcher::startWork(const ScheduleRecord& task) {
    if (showsMessage(task)) {
        m_messenger.ShowTaskMessage(task);
    }
    if (!startsProgram(task)) {
        return 0;
    }
    return m_services.launcher
        .LaunchProgram(LaunchRequest::forTask(Clipped(task.Command), Clipped(task.Path), task.ID))
        .error;
}

void Dispatcher::finishOccurrence(const Occurrence& occurrence, std::int32_t error) {
    const bool markError = error != 0 && occurrence.markRowId.has_value();
    // With no error to mark, no scripts to delete and no pending start, nothing needs writing.
    if (!markError && !occurrence.deleteScripts && !occurrence.pendingStart) {
        return;
    }
    try {
        auto& store = *m_services.store;
        Table<ScheduleRecord> schedule(store);
        Transaction transaction(store);
        if (markError) {
            // A mark record that is no longer there is passed over; the scripts and pending start
            // are still handled.
            if (auto record = schedule.getByPosition(*occurrence.markRowId)) {
                record->Description = errorPrefix(error) + record->Description;
                schedule.put(*record);
            }
        }
        if (occurrence.deleteScripts) {
            ScriptItems(store).deleteItems(occurrence.taskId);
        }
        if (occurrence.pendingStart) {
            Table<PendingStartRecord>(store).remove(*occurrence.pendingStart);
        }
        transaction.commit();
        m_failures.resolve(std::string(kFinishFailure));
    } catch (const StoreError& failure) {
        // The occurrence itself is recorded, and so is its pending start until this is done:
        // the next scans try again.
        m_failures.report(std::string(kFinishFailure), failure.what());
        // The whole close-up, with the start's error, is queued and retried by finishLeftovers on
        // the next scan.
        m_unfinished.emplace_back(occurrence, error);
    }
}

void Dispatcher::finishLeftovers() {
    // The list is moved out and cleared first, so failures during this pass queue into a fresh
    // list for a later scan instead of growing the one being walked.
    auto leftovers = std::move(m_unfinished);
    m_unfinished.clear();
    for (const auto& [occurrence, error] : leftovers) {
        finishOccurrence(occurrence, error);
    }
}

void Dispatcher::CheckAdvanceWarnings() {
    vt::CheckAdvanceWarnings(m_services, m_messenger, m_failures);
}

bool Dispatcher::RemoveExpiredHistory() {
    return vt::RemoveExpiredHistory(m_services, m_checkedHistory, m_failures);
}

// Nothing here touches the store, and the launch error is dropped.
void Dispatcher::RunTaskNow(const ScheduleRecord& task) {
    if (task.Alarm != 0) {
        playAlarmOf(task);
    }
    startWork(task);
}

ScheduleRecord Dispatcher::SnoozeTask(const ScheduleRecord& task, SnoozeSpan span) {
    auto& store = *m_services.store;
    const auto& clock = m_services.clock;
    ScheduleRecord copy = task;
    // Zeroed IDs make SaveTask insert a new record; FirstID is cleared as well.
    copy.ID = 0;
    copy.RowId = 0;
    copy.FirstID = 0;
    // The extra second is added on top of the snooze length before the sum is folded into a date
    // and time.
    const auto due = FIXDATE(clock.today(), clock.now() + SnoozeLength(span) + kOneSecond);
    copy.Date = due.date;
    copy.Time = due.time;
    copy.ScheduleType = "Once";
    copy.AdvanceWarnDate = kNoDate;
    copy.AdvanceWarnTime = kNoTime;
    copy.AdvanceWarned = 0;
    copy.Disabled = 0;
    copy.Completed = 0;
    copy.Skipped = 0;
    // A copy must run: it skips nothing and owns none of the task's one-time copies.
    copy.SkipNextTime = 0;
    copy.ShiftedID = 0;
    // SaveTask and the script copy share one transaction; if either throws, the commit is never
    // reached.
    Transaction transaction(store);
    SaveTask(store, copy,
             NormaliseContext{m_services.userId, clock,
                              m_services.settings.dateStyle(m_services.locale)},
             m_services.dialogs);
    // copy.ID is read after SaveTask, which the script copy relies on to target the new record.
    ScriptItems(store).copyItems(task.ID, copy.ID);
    transaction.commit();
    // An empty next-check moment makes the next tick scan, so the snoozed copy can become the next
    // task.
    m_services.nextCheck = {};
    m_services.windows.refreshTaskLists();
    return copy;
}

void Dispatcher::ShowTaskMessage(const ScheduleRecord& task) {
    m_messenger.ShowTaskMessage(task);
}

} // namespace vt
