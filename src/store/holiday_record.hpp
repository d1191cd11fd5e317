#pragma once
// HOLIDAYS: one holiday, the days a task can be told to avoid.

#include "core/day_number.hpp"
#include "store/record_layout.hpp"

#include <string>

namespace vt {

struct HolidayRecord : StoredRecord {
    DayNumber HolidayDate = kNoDate;
    std::string Holiday;     // description, e.g. "Christmas Day"
    std::string HolidayType; // "Annual", "Day of Month", "Easter" or "Once"
};

template <> struct RecordLayout<HolidayRecord> {
    // The 54-byte holiday layout, keyed by date (several holidays may share one).
    static const TableLayout<HolidayRecord>& get();
};

} // namespace vt
