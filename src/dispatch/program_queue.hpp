#pragma once
// The program queue: the programs started while exit codes are logged, kept until their exit
// codes have been read.

#include "platform/processes.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// How much of a command an entry keeps, in bytes.
inline constexpr std::size_t kProgramQueueCommandWidth = 80;

// The exit code of a process whose code cannot be read (all bits set).
inline constexpr std::uint32_t kUnreadableExitCode = 4294967295U;

struct ProgramQueueEntry {
    ProcessHandle process = kNoProcess;
    std::string command;        // the first 80 bytes of the command
    std::uint32_t exitCode = 0; // the last code read; 0 when added
};

class ProgramQueue {
public:
    // Adds the started `process` with its `command`.
    void add(ProcessHandle process, std::string_view command);

    // The entries, oldest first.
    const std::vector<ProgramQueueEntry>& entries() const { return m_entries; }
    std::vector<ProgramQueueEntry>& entries() { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }

    // Removes the entry of `process`; returns whether there was one.
    bool remove(ProcessHandle process);

    // Reads the exit code of `entry`'s process into the entry and returns it: kStillRunning
    // while the program runs, kUnreadableExitCode when it cannot be read.
    static std::uint32_t readExitCode(ProgramQueueEntry& entry, Processes& processes);

private:
    std::vector<ProgramQueueEntry> m_entries;
};

} // namespace vt
