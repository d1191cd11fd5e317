#pragma once
// SCHEDULE: one scheduled task (or a history copy of a performed one), 1173 bytes, with the
// message memo beside it. The same layout is carried by the synchronisation file's task table.

#include "core/day_number.hpp"
#include "store/record_layout.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct ScheduleRecord : StoredRecord {
    std::int32_t ID = 0; // assigned by the store on insert
    std::string TaskType;
    std::string Category;
    std::string Description;
    std::string Command;
    std::string Path;
    std::string ScheduleType;
    std::uint8_t Sunday = 0;
    std::uint8_t Monday = 0;
    std::uint8_t Tuesday = 0;
    std::uint8_t Wednesday = 0;
    std::uint8_t Thursday = 0;
    std::uint8_t Friday = 0;
    std::uint8_t Saturday = 0;
    std::string MonthRepeat;
    std::int32_t Offset = 0;
    std::int32_t Every = 0;
    std::uint8_t Every1st = 0;
    std::uint8_t Every2nd = 0;
    std::uint8_t Every3rd = 0;
    std::uint8_t Every4th = 0;
    std::uint8_t EveryLast = 0;
    std::uint8_t LastDayofMonth = 0;
    std::string EveryType;
    DayNumber Date = kNoDate;
    TimeOfDay Time = kNoTime;
    DayNumber LastRunDate = kNoDate;
    TimeOfDay LastRunTime = kNoTime;
    std::uint8_t SkipNextTime = 0;
    std::uint8_t Alarm = 0;
    std::string AlarmFile; // zero terminated in the layout: at most 254 bytes
    DayNumber AdvanceWarnDate = kNoDate;
    TimeOfDay AdvanceWarnTime = kNoTime;
    std::uint8_t AdvanceWarned = 0;
    std::uint8_t Warn = 0;
    std::uint8_t SkipIfMissed = 0;
    std::uint8_t SkipIfScriptActive = 0;
    std::uint8_t NoHistory = 0;
    std::uint8_t UserSkip = 0;
    std::uint8_t Disabled = 0;
    std::uint8_t Completed = 0;
    std::uint8_t Skipped = 0;
    DayNumber ExpiryDate = kNoDate;
    TimeOfDay ExpiryTime = kNoTime;
    std::string ShiftType;
    std::uint8_t ExceptWeekends = 0;
    std::uint8_t ExceptWeekdays = 0;
    std::uint8_t ExceptHolidays = 0;
    std::uint8_t ExceptTime = 0;
    TimeOfDay ExceptTimeBegin = kNoTime;
    TimeOfDay ExceptTimeEnd = kNoTime;
    std::string ExceptDays;
    std::int32_t ShiftedID = 0;
    std::string ChangedBy;
    DayNumber ChangedDate = kNoDate;
    TimeOfDay ChangedTime = kNoTime;
    std::int32_t FirstID = 0;
    std::string Email;

    std::string Message; // memo, at most 4096 bytes
};

template <> struct RecordLayout<ScheduleRecord> {
    // The 1173-byte task layout, the message memo and the task keys.
    static const TableLayout<ScheduleRecord>& get();
};

} // namespace vt
