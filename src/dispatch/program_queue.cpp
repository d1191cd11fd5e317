/*
 * Keeps the started programs with their commands until their exit codes are read; entries are only
 * appended, so the vector stays oldest first.
 */
#include "dispatch/program_queue.hpp"

#include "core/fixed_text.hpp"

#include <algorithm>

namespace vt {

void ProgramQueue::add(ProcessHandle process, std::string_view command) {
    // Only the first 80 bytes of the command are kept, and the exit code is 0 until it is first
    // read.
    m_entries.push_back(
        ProgramQueueEntry{process, std::string(cutToWidth(command, kProgramQueueCommandWidth)), 0});
}

bool ProgramQueue::remove(ProcessHandle process) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const auto& entry) { return entry.process == process; });
    if (found == m_entries.end()) {
        return false;
    }
    m_entries.erase(found);
    return true;
}

std::uint32_t ProgramQueue::readExitCode(ProgramQueueEntry& entry, Processes& processes) {
    // An entry with no process is never asked about; like a failed read, it gets
    // kUnreadableExitCode.
    const auto code =
        entry.process == kNoProcess ? std::nullopt : processes.exitCode(entry.process);
    entry.exitCode = code.value_or(kUnreadableExitCode);
    return entry.exitCode;
}

} // namespace vt
