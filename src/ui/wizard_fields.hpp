#pragma once
// Date and time fields of the task editor and the wizard windows: a day number or a time of day
// shown in the user's form, and typed text read back (times also as 24-hour text with or without
// seconds, or with AM/PM).

#include "core/date_format.hpp"
#include "core/day_number.hpp"

#include <QString>
#include <optional>

namespace vt {

// `date` in the user's date form; blank for no date.
QString ShownDate(DayNumber date, const DateStyle& style);
// The date `text` shows in the user's date form; kNoDate for blank text; nullopt when unreadable.
std::optional<DayNumber> ReadDate(const QString& text, const DateStyle& style);

// `time` in the user's time form; blank for no time.
QString ShownTime(TimeOfDay time, const DateStyle& style);
// The time `text` shows; kNoTime for blank text; nullopt when unreadable.
std::optional<TimeOfDay> ReadTime(const QString& text, const DateStyle& style);

} // namespace vt
