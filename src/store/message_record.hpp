#pragma once
// MESSAGES: one stored mail or news message, 1574 bytes, with the message text as a memo.

#include "core/day_number.hpp"
#include "store/record_layout.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct MessageRecord : StoredRecord {
    std::int32_t EmailID = 0;   // assigned by the store on insert
    std::string MessageType;    // "Email", "Mass Mailing" or "News"
    std::int32_t ContactID = 0; // the addressed contact's ClientID
    std::string EmailTo;
    std::string EmailToName;
    std::string ContactCategory; // the category of a "Mass Mailing"
    std::string CC;
    std::string BCC;
    std::string Subject;
    std::string Attachment;
    DayNumber LastDateSent = kNoDate;

    std::string MESSAGE; // memo, at most 10000 bytes
};

template <> struct RecordLayout<MessageRecord> {
    // The stored message layout with its text memo and its keys.
    static const TableLayout<MessageRecord>& get();
};

} // namespace vt
