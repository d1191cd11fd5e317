#pragma once
// The texts of holidays and exceptions: shift types, holiday types, the default holiday list's
// descriptions, and the titles and labels of the holiday and exception windows.

#include <array>
#include <string_view>

namespace vt {

// SCHEDULE ShiftType values (only the first letter counts: "P", "N", anything else = skip).
inline constexpr std::string_view kShiftSkip = "Skip (to next valid day)";
inline constexpr std::string_view kShiftPreviousDay = "Previous day";
inline constexpr std::string_view kShiftNextDay = "Next day";

// The mark of an excluded weekday in ExceptDays (characters 1-7: Sunday ... Saturday).
inline constexpr char kExcludedDayMark = 'Y';

// HOLIDAYS HolidayType values.
inline constexpr std::string_view kHolidayAnnual = "Annual";
inline constexpr std::string_view kHolidayDayOfMonth = "Day of Month";
inline constexpr std::string_view kHolidayEaster = "Easter";
inline constexpr std::string_view kHolidayOnce = "Once";
inline constexpr std::array<std::string_view, 4> kHolidayTypes{kHolidayAnnual, kHolidayDayOfMonth,
                                                               kHolidayEaster, kHolidayOnce};

// Descriptions the holiday form's Easter rule recognises (upper-cased).
inline constexpr std::string_view kEasterUpper = "EASTER";
inline constexpr std::string_view kGoodFridayUpper = "GOOD FRIDAY";
inline constexpr std::string_view kEasterMondayUpper = "EASTER MONDAY";

// The setting that records that the default holidays were loaded ("Y"), and its value.
inline constexpr std::string_view kDefaultHolidaysKey = "DEFHOL";
inline constexpr std::string_view kDefaultHolidaysLoaded = "Y";

// Windows.
inline constexpr std::string_view kHolidayListTitle = "Holidays";
inline constexpr std::string_view kNewHolidayTitle = "New Holiday";
inline constexpr std::string_view kEditHolidayTitle = "Edit Holiday";
inline constexpr std::string_view kMissingInformationTitle = "Missing Information";
inline constexpr std::string_view kMustBeEntered = " must be entered.";
inline constexpr std::string_view kHolidayDatePrompt = "Date";
inline constexpr std::string_view kInvalidDateTitle = "Invalid Date";
// Followed by today's date in the user's date form and ".".
inline constexpr std::string_view kInvalidDateText = "Write the date as in ";
inline constexpr std::string_view kInvalidTimeTitle = "Invalid Time";
// Followed by an example time and ".".
inline constexpr std::string_view kInvalidTimeText = "Write the time as in ";
inline constexpr std::string_view kDeleteHolidayTitle = "Delete Holiday";
// Followed by the holiday's description and "?".
inline constexpr std::string_view kDeleteHolidayText = "Delete the holiday ";

inline constexpr std::string_view kExceptionsTitle = "Exceptions";
inline constexpr std::string_view kStandardTab = "Standard";
inline constexpr std::string_view kOverridesByDayTab = "Overrides By Day";
inline constexpr std::string_view kExceptionActionLabel = "E&xception Action";
inline constexpr std::string_view kExceptWeekendsLabel = "Except &weekends";
inline constexpr std::string_view kExceptWeekdaysLabel = "Except week&days";
inline constexpr std::string_view kExceptHolidaysLabel = "Except &holidays";
inline constexpr std::string_view kExceptTimeLabel = "Except &time range:";
inline constexpr std::string_view kBeginLabel = "&Begin:";
inline constexpr std::string_view kEndLabel = "&End:";
inline constexpr std::string_view kHolidaysButton = "Ho&lidays...";
inline constexpr std::string_view kCloseButton = "Cl&ose";
inline constexpr std::string_view kOverridesByDayNote =
    "Days checked here are excluded in addition to the exceptions on the Standard tab.";
inline constexpr std::array<std::string_view, 7> kWeekdayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

} // namespace vt
