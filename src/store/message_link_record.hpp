#pragma once
// MSGLINK: the hand-over of one message to the external message program, 4435 bytes.

#include "store/record_layout.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct MessageLinkRecord : StoredRecord {
    std::int32_t ID = 0;     // one more than the highest in the file
    std::string Description; // the task description, values expanded
    std::string Message;     // the message text (in the record, not a memo), values expanded
    std::string AlarmFile;   // blank when the task has no alarm
};

template <> struct RecordLayout<MessageLinkRecord> {
    // The hand-over layout, keyed by ID.
    static const TableLayout<MessageLinkRecord>& get();
};

} // namespace vt
