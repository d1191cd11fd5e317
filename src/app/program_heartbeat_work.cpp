/*
 * Carries out each heartbeat step for a Runtime. The due-task scan, advance warnings, history
 * clean-up and status texts go to the optional Dispatcher. Program reaping and the run-queue
 * queries work on the Runtime's own queues, so they still run when there is no dispatcher.
 */
#include "app/program_heartbeat_work.hpp"

#include "app/runtime.hpp"
#include "dispatch/dispatcher.hpp"
#include "dispatch/program_reaper.hpp"

namespace vt {

ProgramHeartbeatWork::ProgramHeartbeatWork(Runtime& runtime, Dispatcher* dispatcher)
    : m_runtime(runtime)
    , m_dispatcher(dispatcher) {}

void ProgramHeartbeatWork::CheckClipboard() {
    // Filled by the clipboard saver's capture.
}

void ProgramHeartbeatWork::ScanDueTasks() {
    if (m_dispatcher) {
        m_dispatcher->ScanDueTasks();
    }
}

void ProgramHeartbeatWork::CheckAdvanceWarnings() {
    if (m_dispatcher) {
        m_dispatcher->CheckAdvanceWarnings();
    }
}

void ProgramHeartbeatWork::ReapPrograms() {
    ReapFinishedPrograms(m_runtime.programQueue, m_runtime.platform.processes, m_runtime.settings(),
                         m_runtime.eventLog);
}

// Returns false without a dispatcher, so no clean-up is reported as done.
bool ProgramHeartbeatWork::CleanUpHistory() {
    return m_dispatcher && m_dispatcher->RemoveExpiredHistory();
}

bool ProgramHeartbeatWork::RunQueueEmpty() const {
    return m_runtime.runQueue.isEmpty();
}

// The front entry of the run queue is the one reported as the current script step; an empty queue
// gives nullopt.
std::optional<ScriptStepStatus> ProgramHeartbeatWork::CurrentScriptEntry() const {
    const auto& entries = m_runtime.runQueue.entries();
    if (entries.empty()) {
        return std::nullopt;
    }
    const auto& entry = entries.front();
    return ScriptStepStatus{entry.item.Action, entry.item.Keystrokes, entry.dueTime};
}

void ProgramHeartbeatWork::RunScriptStep() {
    // Filled by the script runner.
}

// Empties the run queue, so waiting scripts are dropped along with the current one.
void ProgramHeartbeatWork::StopScripts() {
    m_runtime.runQueue.clear();
}

std::string ProgramHeartbeatWork::NextTaskText() const {
    return m_dispatcher ? m_dispatcher->statusText() : std::string();
}

std::string ProgramHeartbeatWork::NextTaskTrayTip() const {
    return m_dispatcher ? m_dispatcher->trayTip() : std::string();
}

void ProgramHeartbeatWork::CoordinateWithService() {
    // Filled by the service edition coordination.
}

} // namespace vt
