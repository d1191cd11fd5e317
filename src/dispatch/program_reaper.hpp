#pragma once
// Reaping the program queue: the exit codes of programs that have ended are logged and their
// entries dropped.

#include "dispatch/program_queue.hpp"
#include "platform/processes.hpp"
#include "store/event_log.hpp"
#include "store/settings.hpp"

namespace vt {

// Walks `queue` from the last entry to the first: an entry whose program still runs (259) stays;
// for every other one "Program Exit" with "Code ", the code (4294967295 when it cannot be read),
// " for " and the command is logged (when LogEvents and LogExitCodes are on), the handle closed
// and the entry removed; then the programs nobody holds a handle of are reaped. Returns how many
// entries were removed.
int ReapFinishedPrograms(ProgramQueue& queue, Processes& processes, const Settings& settings,
                         EventLog& eventLog);

} // namespace vt
