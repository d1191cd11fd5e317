#pragma once
// The HOLIDAYS file's own rules: the default list it is seeded with once, the daily roll that
// moves past holidays to their next date, and the date an "Easter" holiday takes in the form.

#include "core/day_number.hpp"
#include "store/config_access.hpp"
#include "store/holiday_record.hpp"
#include "store/record_store.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace vt {

// The default holidays for `year`: Christmas, New Year, the national days and the Easter days,
// some dated in earlier years (the roll brings them forward).
std::vector<HolidayRecord> DefaultHolidays(int year);

// The holiday moved on by one step of its type: "Day of Month" to the same weekday in the same
// seven-day block of the month a year later, "Easter" to the same distance from next year's
// Easter, any other type to the same day a year later as "Annual" (29 February runs on into
// 1 March). nullopt for a "Once" holiday, which is deleted instead.
std::optional<HolidayRecord> RolledHoliday(HolidayRecord holiday);

// Moves every holiday dated before `today` on (repeatedly, until it is today or later) and
// deletes past "Once" holidays, in one transaction. Returns how many records were changed or
// deleted. Throws StoreError.
int RollHolidaysForward(RecordStore& store, DayNumber today);

// The daily holiday job: loads the default holidays the first time (setting DEFHOL blank; it is
// then set to "Y", in the same transaction), then rolls past holidays forward. Throws StoreError
// (nothing is changed then).
void RollHolidays(RecordStore& store, ConfigAccess& config, DayNumber today);

// The date the holiday form gives a holiday whose type becomes "Easter": with P this year's
// Easter (next year's when this year's is past), P when `date` lies more than 30 days before P
// or the description is "Easter", P - 2 for "Good Friday", P + 1 for "Easter Monday" (any case);
// otherwise `date` unchanged.
DayNumber EasterHolidayDate(std::string_view description, DayNumber date, DayNumber today);

} // namespace vt
