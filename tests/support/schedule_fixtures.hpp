#pragma once
// Small helpers for schedule tests: times written as hours and minutes, tasks of each schedule
// type, and a fresh program database in a temporary folder.

#include "core/calendar.hpp"
#include "core/day_number.hpp"
#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"
#include "support/temp_folder.hpp"

#include <memory>
#include <string>

namespace vt::test {

// The time of day h:m:s.
inline TimeOfDay Hm(int hours, int minutes, int seconds = 0) {
    return hours * kOneHour + minutes * kOneMinute + seconds * kOneSecond + 1;
}

inline ScheduleRecord TaskOf(std::string scheduleType, DayNumber date, TimeOfDay time) {
    ScheduleRecord task;
    task.TaskType = "Display Message";
    task.Description = "sample";
    task.ScheduleType = std::move(scheduleType);
    task.Date = date;
    task.Time = time;
    return task;
}

inline ScheduleRecord CustomTask(int every, std::string unit, DayNumber date, TimeOfDay time) {
    ScheduleRecord task = TaskOf("Custom", date, time);
    task.Every = every;
    task.EveryType = std::move(unit);
    return task;
}

// Sets the weekday flags from "SMTWTFS"-style text: any letter but '.' or '-' sets that day.
inline void SetWeekdays(ScheduleRecord& task, const std::string& days) {
    std::uint8_t* flags[] = {&task.Sunday,   &task.Monday, &task.Tuesday, &task.Wednesday,
                             &task.Thursday, &task.Friday, &task.Saturday};
    for (std::size_t i = 0; i < 7; ++i) {
        *flags[i] = (i < days.size() && days[i] != '.' && days[i] != '-') ? 1 : 0;
    }
}

// A new, empty program database (every table) in a temporary folder.
class ProgramDatabase {
public:
    ProgramDatabase() {
        RecordStore::createFile(m_folder / "VT97.TPS", programSchema());
        m_store = RecordStore::open(m_folder / "VT97.TPS", programSchema());
    }
    RecordStore& store() { return *m_store; }
    const TempFolder& folder() const { return m_folder; }

private:
    TempFolder m_folder;
    std::unique_ptr<RecordStore> m_store;
};

} // namespace vt::test
