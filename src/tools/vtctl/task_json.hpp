#pragma once
// A task written as a JSON object: its keys are the SCHEDULE field names (without the prefix),
// dates "YYYY-MM-DD", times "HH:MM" or "HH:MM:SS", flags 0/1 or true/false, numbers as
// numbers, texts as strings (cut to the field's width); a missing field is blank or 0.

#include "core/calendar.hpp"
#include "store/schedule_record.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// Bad input: not JSON, an unknown field, a value of the wrong kind, a bad date or time. The
// text says what and where, in one line.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The task the JSON text `text` describes. Throws InputError.
ScheduleRecord TaskFromJson(std::string_view text);

// `task` as a JSON object in the form TaskFromJson reads (every field; a blank date or time as
// ""), indented by two blanks.
std::string TaskToJson(const ScheduleRecord& task);

// `tasks` as a JSON array of such objects.
std::string TasksToJson(const std::vector<ScheduleRecord>& tasks);

// The day number of "YYYY-MM-DD" (a real date, 1801 to 9999); nullopt otherwise.
std::optional<DayNumber> ParseIsoDate(std::string_view text);

// The time of "HH:MM" or "HH:MM:SS" (00:00 to 23:59:59); nullopt otherwise.
std::optional<TimeOfDay> ParseIsoTime(std::string_view text);

// "YYYY-MM-DD HH:MM:SS" for a date and time (a missing time shows as 00:00:00).
std::string FormatIsoMoment(DayNumber date, TimeOfDay time);

} // namespace vt
