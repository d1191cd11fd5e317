#pragma once
// The work the one-second heartbeat hands out: the due-task scan and what follows it, reaping of
// finished programs, the history clean-up, the clipboard check and the script runner. Each part
// implements its piece; the heartbeat decides when each is called.

#include "core/day_number.hpp"

#include <optional>
#include <string>

namespace vt {

// The run-queue entry a running script is at, as the status bar shows it.
struct ScriptStepStatus {
    std::string action; // the action's name
    std::string text;   // the entry's text; may be empty
    TimeOfDay due = kNoTime;
};

class HeartbeatWork {
public:
    virtual ~HeartbeatWork() = default;

    // Captures the clipboard's text when it changed since the last check.
    virtual void CheckClipboard() = 0;
    // Scans for due tasks and performs them; sets the next-check moment and the next-task text.
    virtual void ScanDueTasks() = 0;
    // Shows the advance warnings that have come due (run after each scan).
    virtual void CheckAdvanceWarnings() = 0;
    // Collects the exit codes of finished programs and logs them.
    virtual void ReapPrograms() = 0;
    // Removes expired history copies; returns whether the clean-up ran.
    virtual bool CleanUpHistory() = 0;
    // Whether the run queue holds no entries.
    virtual bool RunQueueEmpty() const = 0;
    // The entry the running script is at; nullopt when the run queue is empty.
    virtual std::optional<ScriptStepStatus> CurrentScriptEntry() const = 0;
    // Performs one due step of the running script.
    virtual void RunScriptStep() = 0;
    // Empties the run queue (stop scripts).
    virtual void StopScripts() = 0;
    // "Next: " and the description of the earliest pending task, or "No tasks pending"; empty
    // while no scan has said.
    virtual std::string NextTaskText() const = 0;
    // The tray tip the last scan chose (the next task with its date and time); empty: the tray
    // tip is the product name and the next-task text.
    virtual std::string NextTaskTrayTip() const { return {}; }
    // Exchanges change stamps and the clock with the installed service edition.
    virtual void CoordinateWithService() = 0;
};

} // namespace vt
