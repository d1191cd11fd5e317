#pragma once
// TODO: one to-do item, 152 bytes, with notes and resolution memos.

#include "core/day_number.hpp"
#include "store/record_layout.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct TodoRecord : StoredRecord {
    std::uint8_t Done = 0;
    std::uint8_t Priority = 0;
    std::string Category;
    std::string ToDo;
    DayNumber CompletionDate = kNoDate;
    TimeOfDay CompletionTime = kNoTime;
    std::string ChangedBy;
    DayNumber ChangedDate = kNoDate;
    TimeOfDay ChangedTime = kNoTime;
    std::int32_t FirstID = 0; // the number of to-do records when the item was first saved

    std::string Notes;      // memo, at most 4096 bytes
    std::string Resolution; // memo, at most 1000 bytes
};

template <> struct RecordLayout<TodoRecord> {
    // The to-do layout with its two memos and its keys.
    static const TableLayout<TodoRecord>& get();
};

} // namespace vt
