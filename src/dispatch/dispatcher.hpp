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

#include "core/calendar.hpp"
#include "dispatch/dispatch_limits.hpp"
#include "dispatch/dispatch_services.hpp"
#include "dispatch/snooze_span.hpp"
#include "dispatch/task_messenger.hpp"
#include "store/schedule_record.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace vt {

// What became of one due occurrence.
enum class PerformOutcome {
    Performed, // the message was shown and/or the program started
    Skipped,   // a skip rule or the user skipped it (stamped, advanced, "(Skipped) " copy)
    Consumed,  // SkipNextTime used it up silently
    Abandoned, // the stored task had changed meanwhile; nothing was done (the next scan looks
               // again)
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
    // The tray tip the last scan chose; empty before the first scan.
    const std::string& trayTip() const { return m_trayTip; }
    // The task shown as next, as the last scan read it.
    const std::optional<ScheduleRecord>& currentTask() const { return m_currentTask; }
    // The day the daily clean-up last ran (CHECKEDHISTORY).
    DayNumber checkedHistory() const { return m_checkedHistory; }

private:
    struct Occurrence;

    bool skipRulesSkip(const ScheduleRecord& task);
    bool isMissed(const ScheduleRecord& task) const;
    bool ask(const std::string& title, const std::string& text);
    void log(std::string_view event, std::string_view subject);
    std::optional<Occurrence> commitOccurrence(const ScheduleRecord& due, ScheduleRecord task,
                                               bool skipped, bool consumed);
    std::int32_t startWork(const ScheduleRecord& task);
    void finishOccurrence(const Occurrence& occurrence, std::int32_t error);
    void noTaskPending();
    void recheckIn(TimeOfDay hundredths);
    void playAlarmOf(const ScheduleRecord& task);

    DispatchServices m_services;
    TaskMessenger m_messenger;
    std::string m_nextTaskText;
    std::string m_trayTip;
    std::optional<ScheduleRecord> m_currentTask;
    DayNumber m_checkedHistory = kNoDate;
};

} // namespace vt
