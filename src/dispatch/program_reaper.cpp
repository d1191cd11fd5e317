/*
 * Logs and drops the queue entries whose programs have ended, then has the detached programs
 * collected, once per call.
 */
#include "dispatch/program_reaper.hpp"

#include "dispatch/dispatch_texts.hpp"

#include <string>

namespace vt {

namespace t = dispatch_texts;

int ReapFinishedPrograms(ProgramQueue& queue, Processes& processes, const Settings& settings,
                         EventLog& eventLog) {
    auto& entries = queue.entries();
    int removed = 0;
    // Walking from the back lets an entry be erased without shifting the entries still to be
    // visited; at-- > 0 also ends at once on an empty queue.
    for (auto at = entries.size(); at-- > 0;) {
        auto& entry = entries[at];
        const auto code = ProgramQueue::readExitCode(entry, processes);
        if (code == kStillRunning) {
            continue;
        }
        if (settings.LogEvents && settings.LogExitCodes) {
            eventLog.LogEvent(t::kProgramExitEvent,
                              std::string(t::kExitCodePrefix) + std::to_string(code) +
                                  std::string(t::kExitCodeFor) + entry.command);
        }
        // An entry without a process has no handle to close, but it is still logged and removed.
        if (entry.process != kNoProcess) {
            processes.closeHandle(entry.process);
        }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        ++removed;
    }
    // The programs nobody holds a handle of are collected on the same tick.
    processes.reapDetached();
    return removed;
}

} // namespace vt
