#pragma once
// PENDSTART: a task occurrence that was committed as performed but whose message, program or
// script has not yet been started. Written in the occurrence's own transaction and removed once
// the work has started, so a run lost to a crash (or to an end of the program in between) is
// found at the next start-up.

#include "store/record_layout.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct PendingStartRecord : StoredRecord {
    std::int32_t ID = 0;     // one more than the highest in the file
    std::int32_t TaskID = 0; // the task performed
    // The record that tells of the run (the history copy, or the completed task kept as its own
    // history); 0 when the task keeps no history.
    std::int32_t MarkID = 0;
    std::string Description; // the task's description
    std::string UserName;    // who ran the task
    std::int32_t Date = 0;   // the occurrence
    std::int32_t Time = 0;
};

template <> struct RecordLayout<PendingStartRecord> {
    // The 116-byte layout, keyed by ID and by user.
    static const TableLayout<PendingStartRecord>& get();
};

} // namespace vt
