#pragma once
// The due-task dispatcher: finds the earliest pending task, shows it as "Next:", and performs it
// when it is due (alarm, skip rules, the missed and confirm questions, message and program),
// stamps it, moves it to its next occurrence and writes its history copy. Around it: the advance
// warnings, reaping of finished programs, the daily history clean-up, running a task now and
// snoozing a copy of it. Everything runs on the frame's thread.
//
// Performing an occurrence happens at most once: the task's advance and its history copy are
// committed in one transaction, after a check that the stored task still stands at the
// occurrence that was found due, and only then is the message shown or the program started. A
// crash before the commit leaves the occurrence due (it runs after the restart); a crash after
// it leaves the occurrence done.
//
// Nothing here waits for a person. The Missed Task and Confirm Task questions open in windows
// of their own and hold only their task: it stays due, the scans pass over it to the others,
// and the occurrence goes on once the question is answered (a question the program ends with
// leaves the occurrence due, with nothing written). What was done for an occurrence (the frame
// brought forward, the alarm, the question) is done once: a scan that comes back to it, after
// the answer or after a failed write, goes on from where it stood. A write that fails is tried
// again ten seconds later, reported once and shown in the status bar meanwhile.

#include "core/calendar.hpp"
#include "dispatch/background_failures.hpp"
#include "dispatch/dispatch_limits.hpp"
#include "dispatch/dispatch_services.hpp"
#include "dispatch/snooze_span.hpp"
#include "dispatch/task_messenger.hpp"
#include "schedule/recurrence.hpp"
#include "store/pending_start_record.hpp"
#include "store/schedule_record.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vt {

// What became of one due occurrence.
enum class PerformOutcome {
    Performed, // the message was shown and/or the program started
    Skipped,   // a skip rule or the user skipped it (stamped, advanced, "(Skipped) " copy)
    Consumed,  // SkipNextTime used it up silently
    Abandoned, // the stored task had changed meanwhile; nothing was done (the next scan looks
               // again)
    Waiting,   // its question is open; nothing is written until it is answered
    Retrying,  // the write failed; the next scan after the retry moment tries again
};

class Dispatcher {
public:
    explicit Dispatcher(DispatchServices services);

    // Finds the earliest pending task (KEYDATEENABLED), makes it the next task, and performs it
    // when its minute has come; sets the next-check moment.
    void ScanDueTasks();

    // Performs (or skips) the due occurrence of `task`, as read from the store, and moves the
    // task on. Returns what became of the occurrence.
    PerformOutcome PerformTask(const ScheduleRecord& task);

    // Gives the advance warnings whose moment has come, once per occurrence.
    void CheckAdvanceWarnings();

    // The daily clean-up (at most once a day): expired history copies removed, the event log
    // trimmed and the holidays rolled forward. Returns whether history copies were looked at
    // (task lists then refresh).
    bool RemoveExpiredHistory();

    // Plays the alarm, shows the message and starts the program of `task` now; nothing is
    // stamped, moved or copied to history.
    void RunTaskNow(const ScheduleRecord& task);

    // Inserts a "Once" copy of `task` due `span` (and one second) from now, with its script
    // items; returns the copy. Throws StoreError (nothing is inserted then).
    ScheduleRecord SnoozeTask(const ScheduleRecord& task, SnoozeSpan span);

    // Shows `task`'s message as the settings choose (ShowTaskMessage).
    void ShowTaskMessage(const ScheduleRecord& task);

    // "Next: " and the description of the earliest pending task, or "No tasks pending"; empty
    // before the first scan.
    const std::string& nextTaskText() const { return m_nextTaskText; }
    // What the status bar shows: the background failure that stands, else the next-task text.
    const std::string& statusText() const {
        return m_failures.text().empty() ? m_nextTaskText : m_failures.text();
    }
    // The tray tip the last scan chose; empty before the first scan.
    const std::string& trayTip() const { return m_trayTip; }
    // The task shown as next, as the last scan read it.
    const std::optional<ScheduleRecord>& currentTask() const { return m_currentTask; }
    // The day the daily clean-up last ran (CHECKEDHISTORY).
    DayNumber checkedHistory() const { return m_checkedHistory; }

private:
    // What the commit of one occurrence wrote, for the work that follows the start.
    struct Occurrence {
        std::int32_t taskId = 0;
        // The record an error of the start is marked on: the history copy, or the completed task
        // kept as its own history; nullopt when there is none (NoHistory).
        std::optional<std::int64_t> markRowId;
        std::optional<std::int32_t> markId;
        // The task's script items go once its program has started (a completed task's).
        bool deleteScripts = false;
        // The pending start written with the occurrence; nullopt when nothing is to start.
        std::optional<PendingStartRecord> pendingStart;
        RecurrenceOutcome outcome = RecurrenceOutcome::Done;
    };

    // One due occurrence under way, and what was already done for it.
    struct DueOccurrence {
        ScheduleRecord due;   // the task as the scan found it due
        bool begun = false;   // the frame was brought forward and the alarm played
        bool decided = false; // the skip rules (and any question) have spoken
        // When decided: the event logged once the skip is written; empty = it runs.
        std::string_view skipEvent;
        // The open question, and the event logged when it is answered No.
        std::shared_ptr<const PendingAnswer> question;
        std::string_view declinedEvent;
        // After a failed write: the moment the next try may come.
        std::optional<Moment> retryAt;
    };

    DueOccurrence& dueOccurrenceOf(const ScheduleRecord& due);
    bool heldByQuestion(const ScheduleRecord& task) const;
    bool decide(DueOccurrence& occurrence);
    void askFor(DueOccurrence& occurrence, std::string_view title, std::string_view question,
                std::string_view declinedEvent);
    bool isMissed(const ScheduleRecord& task) const;
    bool questionsOpen() const;
    void log(std::string_view event, std::string_view subject);
    std::optional<Occurrence> commitOccurrence(const ScheduleRecord& due, ScheduleRecord task,
                                               bool skipped, bool consumed);
    std::int32_t startWork(const ScheduleRecord& task);
    void finishOccurrence(const Occurrence& occurrence, std::int32_t error);
    void finishLeftovers();
    void noTaskPending();
    void scanWentThrough();
    void recheckIn(TimeOfDay hundredths);
    void playAlarmOf(const ScheduleRecord& task);

    DispatchServices m_services;
    TaskMessenger m_messenger;
    BackgroundFailures m_failures;
    // The due occurrences under way (a question open, a write to retry), by store position.
    std::map<std::int64_t, DueOccurrence> m_dueOccurrences;
    // Started occurrences whose closing write failed, with their start's error: tried again.
    std::vector<std::pair<Occurrence, std::int32_t>> m_unfinished;
    std::string m_nextTaskText;
    std::string m_trayTip;
    std::optional<ScheduleRecord> m_currentTask;
    DayNumber m_checkedHistory = kNoDate;
};

} // namespace vt
