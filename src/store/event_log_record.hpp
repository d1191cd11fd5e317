#pragma once
// VT_LOG: one logged event, 182 bytes, appended to the flat event log file (not a table).

#include "store/record_layout.hpp"

#include <string>

namespace vt {

struct EventLogRecord : StoredRecord {
    std::string Date;    // the event's date as text in the user's date form
    std::string Time;    // the event's time as text (@t7)
    std::string Event;   // e.g. "Overdue task skipped"
    std::string Subject; // as a rule the task's description
};

template <> struct RecordLayout<EventLogRecord> {
    // The fixed 182-byte layout of a log line; no keys, no memos.
    static const TableLayout<EventLogRecord>& get();
};

} // namespace vt
