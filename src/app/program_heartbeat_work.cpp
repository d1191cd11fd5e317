#include "app/program_heartbeat_work.hpp"

#include "app/runtime.hpp"

namespace vt {

ProgramHeartbeatWork::ProgramHeartbeatWork(Runtime& runtime)
    : m_runtime(runtime) {}

void ProgramHeartbeatWork::CheckClipboard() {
    // Filled by the clipboard saver's capture.
}

void ProgramHeartbeatWork::ScanDueTasks() {
    // Filled by the due-task dispatcher's scan.
}

void ProgramHeartbeatWork::CheckAdvanceWarnings() {
    // Filled by the dispatcher's advance-warning pass.
}

void ProgramHeartbeatWork::ReapPrograms() {
    // Filled by the dispatcher's reaping of the program queue.
}

bool ProgramHeartbeatWork::CleanUpHistory() {
    // Filled by the dispatcher's history clean-up.
    return false;
}

bool ProgramHeartbeatWork::RunQueueEmpty() const {
    return m_runtime.runQueue.isEmpty();
}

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

void ProgramHeartbeatWork::StopScripts() {
    m_runtime.runQueue.clear();
}

std::string ProgramHeartbeatWork::NextTaskText() const {
    // Filled by the dispatcher's scan, which finds the earliest pending task.
    return {};
}

std::string ProgramHeartbeatWork::TakeMailProgress() {
    // Filled by the mail sender.
    return {};
}

void ProgramHeartbeatWork::CoordinateWithService() {
    // Filled by the service edition coordination.
}

} // namespace vt
