#pragma once
// The run queue: every script plays from this one list of timed entries, kept in memory for the
// whole run. Entry 1 is the current item; a second script waits behind the first one's
// "**End**" entry.

#include "core/calendar.hpp"
#include "platform/processes.hpp"
#include "store/scripting_record.hpp"

#include <cstddef>
#include <deque>

namespace vt {

struct RunQueueEntry {
    ScriptingRecord item; // a copy of the item, after the load-time conversions
    DayNumber dueDate = kNoDate;
    TimeOfDay dueTime = kNoTime;
    // The start that loaded the script: the process of the task's program, when it has one;
    // Close Program falls back on it.
    ProcessHandle launchHandle = kNoProcess;

    Moment due() const { return {dueDate, dueTime}; }
};

class RunQueue {
public:
    using Entries = std::deque<RunQueueEntry>;

    // Whether the queue holds no entry.
    bool isEmpty() const { return m_entries.empty(); }
    // How many entries it holds.
    std::size_t size() const { return m_entries.size(); }
    // Removes every entry ("Stop Active Scripts").
    void clear() { m_entries.clear(); }

    // The entries in due order; entry 1 is front().
    const Entries& entries() const { return m_entries; }
    Entries& entries() { return m_entries; }

    // Appends `entry` after the last one.
    void append(RunQueueEntry entry) { m_entries.push_back(std::move(entry)); }
    // Replaces every entry by `entries` (the script loaders build a new list).
    void replace(Entries entries) { m_entries = std::move(entries); }

private:
    Entries m_entries;
};

} // namespace vt
