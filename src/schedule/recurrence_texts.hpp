#pragma once
// The texts of the recurrence rules: schedule type names, month repetitions, Custom units, the
// "Invalid Units" message and the pieces of a schedule summary.

#include <array>
#include <string_view>

namespace vt {

// SCHEDULE ScheduleType values.
inline constexpr std::string_view kScheduleOnce = "Once";
inline constexpr std::string_view kScheduleDayOfWeek = "Day of Week";
inline constexpr std::string_view kScheduleDayOfMonth = "Day of Month";
inline constexpr std::string_view kScheduleMonthly = "Monthly";
inline constexpr std::string_view kScheduleYearly = "Yearly";
inline constexpr std::string_view kScheduleCustom = "Custom";
// Older names of the Custom type, still summarised as Custom.
inline constexpr std::string_view kScheduleOther = "Other";
inline constexpr std::string_view kScheduleEvery = "Every";

// SCHEDULE MonthRepeat values.
inline constexpr std::string_view kMonthRepeatOnce = "Once";
inline constexpr std::string_view kMonthRepeatFirstAndFifteenth = "Twice - 1st, 15th";
inline constexpr std::string_view kMonthRepeatFifteenthAndLast = "Twice - 15th, Last";

// SCHEDULE EveryType values.
inline constexpr std::array<std::string_view, 6> kEveryTypes{"minute(s)", "hour(s)",  "day(s)",
                                                             "week(s)",   "month(s)", "year(s)"};

// Shown when a Custom schedule has no unit the engine knows.
inline constexpr std::string_view kInvalidUnitsTitle = "Invalid Units";
inline constexpr std::string_view kInvalidUnitsText =
    "Custom repetition is not set up properly.  Select units.";

// Schedule summaries.
inline constexpr std::string_view kSummaryTwiceMonthly = "Twice Monthly";
inline constexpr std::string_view kSummaryDays = "Days: ";
inline constexpr std::array<std::string_view, 7> kSummaryWeekdays{
    "Sun, ", "Mon, ", "Tue, ", "Wed, ", "Thu, ", "Fri, ", "Sat, "};
inline constexpr std::array<std::string_view, 5> kSummaryOccurrences{"1st, ", "2nd, ", "3rd, ",
                                                                     "4th, ", "Last,"};
inline constexpr std::string_view kSummaryMonthEnd = "Month End";
inline constexpr std::string_view kSummaryEvery = "Every ";
inline constexpr std::string_view kSummaryExceptionsExist = " (exceptions exist)";
// A summary is cut to this many bytes.
inline constexpr std::size_t kSummaryWidth = 80;

} // namespace vt
