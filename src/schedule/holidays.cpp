/*
 * Maintains the HOLIDAYS table: it seeds the defaults once, rolls past holidays forward and works
 * out the dates of Easter holidays. RollHolidays adds DefaultHolidays when the config key is blank
 * and marks the key loaded. It then calls RollHolidaysForward, which repeatedly takes the earliest
 * holiday by date and replaces it with RolledHoliday's result. A Once holiday, for which there is
 * no result, is deleted instead. The form uses EasterHolidayDate on its own.
 */
#include "schedule/holidays.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "schedule/easter.hpp"
#include "schedule/exception_texts.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace vt {
namespace {

// A holiday's date is always moved forward by at least a few months, so even a record dated at
// the start of the calendar reaches today in a few hundred steps; this only guards against a
// store that keeps handing back the same record.
constexpr int kMaxRollSteps = 1'000'000;

// How far before Easter a date may lie and still be left alone when the type becomes "Easter".
constexpr int kEasterWindowDays = 30;

HolidayRecord holiday(std::string_view name, DayNumber date, std::string_view type) {
    HolidayRecord record;
    record.Holiday = name;
    record.HolidayDate = date;
    record.HolidayType = type;
    return record;
}

} // namespace

// Only the Christmas, New Year and Easter entries use `year`; New Year's Day takes year + 1 so it
// follows that year's Christmas. The other entries carry fixed past dates, and the roll brings
// them forward.
std::vector<HolidayRecord> DefaultHolidays(int year) {
    const DayNumber easter = EasterDate(year);
    return {
        holiday("Christmas Day", MakeDate(12, 25, year), kHolidayAnnual),
        holiday("Christmas Eve", MakeDate(12, 24, year), kHolidayAnnual),
        holiday("New Year's Day", MakeDate(1, 1, year + 1), kHolidayAnnual),
        holiday("New Year's Eve", MakeDate(12, 31, year), kHolidayAnnual),
        holiday("Canada Day (Canada)", MakeDate(7, 1, 1999), kHolidayAnnual),
        holiday("Independence Day (U.S.)", MakeDate(7, 4, 1999), kHolidayAnnual),
        holiday("Victoria Day (Canada)", MakeDate(5, 18, 1998), kHolidayDayOfMonth),
        holiday("Memorial Day (U.S.)", MakeDate(5, 25, 1998), kHolidayDayOfMonth),
        holiday("Labor Day/Labour Day)", MakeDate(9, 7, 1998), kHolidayDayOfMonth),
        holiday("Veteran's Day (U.S.)", MakeDate(11, 11, 1998), kHolidayDayOfMonth),
        holiday("Remembrance Day (Canada)", MakeDate(11, 11, 1998), kHolidayDayOfMonth),
        holiday("Thanksgiving (Canada)", MakeDate(10, 12, 1998), kHolidayDayOfMonth),
        holiday("Thanksgiving (U.S.)", MakeDate(11, 27, 1998), kHolidayDayOfMonth),
        holiday("Easter", easter, kHolidayEaster),
        holiday("Palm Sunday", easter - 7, kHolidayEaster),
        holiday("Good Friday", easter - 2, kHolidayEaster),
        holiday("Easter Monday", easter + 1, kHolidayEaster),
    };
}

// Takes the record by value, so the caller's copy is unchanged. The type is compared after its
// trailing blanks are clipped.
std::optional<HolidayRecord> RolledHoliday(HolidayRecord holiday) {
    const DayNumber date = holiday.HolidayDate;
    const int day = DAY(date);
    const int month = MONTH(date);
    const int year = YEAR(date);
    const std::string_view type = clipTrailingBlanks(holiday.HolidayType);
    if (type == kHolidayOnce) {
        return std::nullopt;
    }
    if (type == kHolidayDayOfMonth) {
        // The same weekday in the same seven-day block of the month (1-7, 8-14, ...).
        const int block = (day - 1) / 7;
        const DayNumber start = MakeDate(month, 7 * block + 1, year + 1);
        // Adding 7 keeps the left operand of % non-negative, so the offset is always 0 to 6.
        holiday.HolidayDate = start + (Weekday(date) - Weekday(start) + 7) % 7;
    } else if (type == kHolidayEaster) {
        // Keeps the distance to Easter: a holiday two days before Easter lands two days before
        // next year's Easter.
        holiday.HolidayDate = EasterDate(year + 1) + (date - EasterDate(year));
    } else {
        // An unrecognised type is rewritten as Annual when the record is rolled.
        holiday.HolidayType = kHolidayAnnual;
        holiday.HolidayDate = MakeDate(month, day, year + 1);
    }
    return holiday;
}

// Opens a new cursor on each pass because a rolled record moves in the date order; a holiday still
// in the past after one year comes first again. The loop ends when the table is empty or its
// earliest date is today or later. Each put or remove counts, so a record rolled three times adds
// 3.
int RollHolidaysForward(RecordStore& store, DayNumber today) {
    Table<HolidayRecord> holidays(store);
    Transaction transaction(store);
    int changed = 0;
    // Always the earliest holiday afresh: a moved holiday that is still past comes round again.
    for (int step = 0; step < kMaxRollSteps; ++step) {
        auto cursor = holidays.cursor("KEYHOLIDAYDATE", 1);
        const auto earliest = cursor.next();
        if (!earliest || earliest->HolidayDate >= today) {
            break;
        }
        if (const auto rolled = RolledHoliday(*earliest)) {
            holidays.put(*rolled);
        } else {
            holidays.remove(*earliest);
        }
        ++changed;
    }
    transaction.commit();
    return changed;
}

// Defaults are loaded only while the config value is blank after clipping, and the marker written
// next stops a second load. The adds, the marker and the roll are committed by the same outer
// transaction.
void RollHolidays(RecordStore& store, ConfigAccess& config, DayNumber today) {
    Transaction transaction(store);
    const std::string key(kDefaultHolidaysKey);
    if (clipTrailingBlanks(config.GETCONFIG(key)).empty()) {
        Table<HolidayRecord> holidays(store);
        for (auto& record : DefaultHolidays(YEAR(today))) {
            holidays.add(record);
        }
        config.PUTCONFIG(key, std::string(kDefaultHolidaysLoaded));
    }
    RollHolidaysForward(store, today);
    transaction.commit();
}

DayNumber EasterHolidayDate(std::string_view description, DayNumber date, DayNumber today) {
    // P is the coming Easter: this year's, or next year's once this year's is before today.
    DayNumber easter = EasterDate(YEAR(today));
    if (easter < today) {
        easter = EasterDate(YEAR(today) + 1);
    }
    const std::string name = UpperCased(clipTrailingBlanks(description));
    DayNumber result = date;
    // The later checks override this one, so Good Friday and Easter Monday get their fixed offsets
    // whatever `date` is. Example: a date 40 days before P becomes P; a date 10 days before P
    // stays.
    if (date < easter - kEasterWindowDays || name == kEasterUpper) {
        result = easter;
    }
    if (name == kGoodFridayUpper) {
        result = easter - 2;
    }
    if (name == kEasterMondayUpper) {
        result = easter + 1;
    }
    return result;
}

} // namespace vt
