#pragma once
// VTUSD: the schedule state of one task for one user (next occurrence and flags).

#include "core/day_number.hpp"
#include "store/record_layout.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct VtusdRecord : StoredRecord {
    std::string User;
    std::int32_t ID = 0; // the task's SCHEDULE ID
    DayNumber Date = kNoDate;
    TimeOfDay Time = kNoTime;
    std::uint8_t SkipNextTime = 0;
    DayNumber AdvanceWarnDate = kNoDate;
    TimeOfDay AdvanceWarnTime = kNoTime;
    std::uint8_t AdvanceWarned = 0;
    std::uint8_t Disabled = 0;
    std::uint8_t Completed = 0;
    std::uint8_t Skipped = 0;
};

template <> struct RecordLayout<VtusdRecord> {
    // The 73-byte user state layout, keyed by task ID and by user.
    static const TableLayout<VtusdRecord>& get();
};

} // namespace vt
