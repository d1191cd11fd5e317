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
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <iostream>

namespace vt {
namespace {

namespace t = dispatch_texts;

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
    while (time < 1) {
        time += kEndOfDay;
        --date;
    }
    return FIXDATE(date, time);
}

// Whether the stored task still stands at the occurrence the scan found due, unchanged: not
// performed meanwhile by another user of the folder, not edited, not disabled.
bool sameOccurrence(const ScheduleRecord& stored, const ScheduleRecord& due) {
    return stored.Date == due.Date && stored.Time == due.Time && stored.Disabled == due.Disabled &&
           stored.Completed == due.Completed && stored.SkipNextTime == due.SkipNextTime &&
           stored.ChangedDate == due.ChangedDate && stored.ChangedTime == due.ChangedTime;
}

std::string errorPrefix(std::int32_t error) {
    return std::string(t::kErrorPrefix) + std::to_string(error) + std::string(t::kErrorPrefixEnd);
}

} // namespace

// What the commit of one occurrence wrote, for the work that follows the start.
struct Dispatcher::Occurrence {
    std::int32_t taskId = 0;
    // The record an error of the start is marked on: the history copy, or the completed task
    // kept as its own history; nullopt when there is none (NoHistory).
    std::optional<std::int64_t> markRowId;
    // The task's script items go once its program has started (a completed task's).
    bool deleteScripts = false;
    RecurrenceOutcome outcome = RecurrenceOutcome::Done;
};

Dispatcher::Dispatcher(DispatchServices services)
    : m_services(std::move(services))
    , m_messenger(m_services) {}

void Dispatcher::log(std::string_view event, std::string_view subject) {
    m_services.eventLog.LogEvent(event, subject);
}

void Dispatcher::recheckIn(TimeOfDay hundredths) {
    const auto& clock = m_services.clock;
    m_services.nextCheck = FIXDATE(clock.today(), clock.now() + hundredths);
}

void Dispatcher::noTaskPending() {
    m_nextTaskText = std::string(t::kNoTasksPending);
    m_trayTip = m_services.productName;
    m_currentTask.reset();
    recheckIn(kIdleRecheck);
}

void Dispatcher::ScanDueTasks() {
    if (!m_services.store) {
        recheckIn(kIdleRecheck);
        return;
    }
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
        for (std::size_t read = 0; read < kScanLimit; ++read) {
            auto record = cursor.next();
            if (!record || record->Disabled != 0) {
                break;
            }
            if ((record->Date == kNoDate && record->Time == kNoTime) ||
                clipTrailingBlanks(record->TaskType) == kTaskTypeHotKey) {
                continue;
            }
            next = std::move(record);
            break;
        }
    } catch (const StoreError& error) {
        std::cerr << "vantoric: the due-task scan failed: " << error.what() << '\n';
        recheckIn(kIdleRecheck);
        return;
    }
    if (!next) {
        noTaskPending();
        return;
    }

    if (next->Time > kEndOfDay) {
        const auto fixed = FIXDATE(next->Date, next->Time);
        next->Date = fixed.date;
        next->Time = fixed.time;
        try {
            Table<ScheduleRecord>(store).put(*next);
        } catch (const StoreError& error) {
            std::cerr << "vantoric: cannot correct the time of a task: " << error.what() << '\n';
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
    if (COMPAREDATEMINUTE(clock.today(), clock.now(), next->Date, next->Time) < 0) {
        m_services.nextCheck = {next->Date, next->Time};
        return;
    }
    PerformTask(*next);
    m_services.nextCheck = {};
}

bool Dispatcher::isMissed(const ScheduleRecord& task) const {
    if (task.Warn == 0 || clipTrailingBlanks(task.TaskType) == kTaskTypeDisplayMessage) {
        return false;
    }
    const auto& clock = m_services.clock;
    const auto daysPassed = m_services.settings.SkipIfDaysPassed;
    if (daysPassed != 0) {
        return COMPAREDATEMINUTE(clock.today(), clock.now(), task.Date + daysPassed, task.Time) > 0;
    }
    return task.Date + 1 < clock.today();
}

bool Dispatcher::ask(const std::string& title, const std::string& text) {
    return m_services.dialogs.ask(title, text, Choice::YesNo, Answer::No) == Answer::Yes;
}

bool Dispatcher::skipRulesSkip(const ScheduleRecord& task) {
    const auto& clock = m_services.clock;
    const std::string description = Clipped(task.Description);
    if (task.SkipIfMissed != 0) {
        const auto late = FIXDATE(task.Date, task.Time + kOverdueAfter);
        if (COMPAREDATE(late.date, late.time, clock.today(), clock.now()) < 0) {
            log(t::kOverdueSkippedEvent, description);
            return true;
        }
    }
    if (task.SkipIfScriptActive != 0 && !m_services.runQueue.isEmpty()) {
        log(t::kSkippedDuringScriptEvent, description);
        return true;
    }
    if (isMissed(task)) {
        m_services.windows.bringFrameForward();
        if (!ask(std::string(t::kMissedTaskTitle),
                 description + std::string(t::kMissedTaskQuestion))) {
            log(t::kMissedSkippedEvent, description);
            return true;
        }
        return false;
    }
    if (task.UserSkip != 0 && !ask(std::string(t::kConfirmTaskTitle),
                                   description + std::string(t::kConfirmTaskQuestion))) {
        log(t::kTaskSkippedEvent, description);
        return true;
    }
    return false;
}

void Dispatcher::playAlarmOf(const ScheduleRecord& task) {
    PlayAlarm(m_services.sound, task.AlarmFile);
}

PerformOutcome Dispatcher::PerformTask(const ScheduleRecord& due) {
    if (!m_services.store) {
        return PerformOutcome::Abandoned;
    }
    const auto& settings = m_services.settings;
    const auto& clock = m_services.clock;
    ScheduleRecord task = due;
    const bool consumed = task.SkipNextTime != 0;
    bool skipped = false;
    if (!consumed) {
        if (((!settings.UseModalMessage && !settings.UseVTMsg) || settings.MaximizeOnRun) &&
            (showsMessage(task) || settings.MaximizeOnRun)) {
            m_services.windows.bringFrameForward();
        }
        if (task.Alarm != 0) {
            playAlarmOf(task);
        }
        skipped = skipRulesSkip(task);
        task.LastRunDate = clock.today();
        task.LastRunTime = clock.now();
    }

    std::optional<Occurrence> occurrence;
    try {
        occurrence = commitOccurrence(due, task, skipped, consumed);
    } catch (const StoreError& error) {
        // Nothing was written: the occurrence is still due and the next scan tries again.
        std::cerr << "vantoric: cannot move on the task " << Clipped(due.Description) << ": "
                  << error.what() << '\n';
        recheckIn(kRetryRecheck);
        return PerformOutcome::Abandoned;
    }
    if (!occurrence) {
        return PerformOutcome::Abandoned;
    }
    ReportRecurrenceOutcome(occurrence->outcome, m_services.dialogs);

    std::int32_t error = 0;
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
    if (task.Date < today && task.SkipIfMissed != 0) {
        occurrence.outcome = NextOccurrence(task, today, kNoTime);
    } else {
        occurrence.outcome = NextOccurrence(task, today, clock.now());
    }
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

    if (task.Completed != 0) {
        if (task.NoHistory != 0) {
            schedule.remove(task);
            occurrence.deleteScripts = true;
        } else {
            task = frozen(task);
            schedule.put(task);
            occurrence.markRowId = task.RowId;
            occurrence.deleteScripts = !settings.SaveScripts;
        }
    } else {
        schedule.put(task);
        if (task.NoHistory == 0 && !consumed) {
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
        }
    }
    transaction.commit();
    return occurrence;
}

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
    if (!markError && !occurrence.deleteScripts) {
        return;
    }
    try {
        auto& store = *m_services.store;
        Table<ScheduleRecord> schedule(store);
        Transaction transaction(store);
        if (markError) {
            if (auto record = schedule.getByPosition(*occurrence.markRowId)) {
                record->Description = errorPrefix(error) + record->Description;
                schedule.put(*record);
            }
        }
        if (occurrence.deleteScripts) {
            ScriptItems(store).deleteItems(occurrence.taskId);
        }
        transaction.commit();
    } catch (const StoreError& failure) {
        // The occurrence itself is recorded; only its error mark or the clean-up is missing.
        std::cerr << "vantoric: cannot finish the record of a performed task: " << failure.what()
                  << '\n';
    }
}

void Dispatcher::CheckAdvanceWarnings() {
    vt::CheckAdvanceWarnings(m_services, m_messenger);
}

bool Dispatcher::RemoveExpiredHistory() {
    return vt::RemoveExpiredHistory(m_services, m_checkedHistory);
}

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
    copy.ID = 0;
    copy.RowId = 0;
    copy.FirstID = 0;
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
    Transaction transaction(store);
    SaveTask(store, copy,
             NormaliseContext{m_services.userId, clock,
                              m_services.settings.dateStyle(m_services.locale)},
             m_services.dialogs);
    ScriptItems(store).copyItems(task.ID, copy.ID);
    transaction.commit();
    m_services.nextCheck = {};
    m_services.windows.refreshTaskLists();
    return copy;
}

void Dispatcher::ShowTaskMessage(const ScheduleRecord& task) {
    m_messenger.ShowTaskMessage(task);
}

} // namespace vt
