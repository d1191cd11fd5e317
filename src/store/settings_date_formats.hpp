#pragma once
// The date forms the Options window offers for the DateFormat setting, in the order offered.

#include <array>
#include <string_view>

namespace vt {

struct DateFormatChoice {
    std::string_view code;    // stored in DateFormat
    std::string_view caption; // shown in the Options window
};

inline constexpr std::array<DateFormatChoice, 15> kDateFormatChoices{{
    {"d4", "October 31, 1959"},
    {"d3", "OCT 31,1959"},
    {"d1", "10/31/59"},
    {"d2", "10/31/1959"},
    {"d7", "31 OCT 59"},
    {"d8", "31 OCT 1959"},
    {"d5", "31/10/59"},
    {"d6", "31/10/1959"},
    {"d15", "59/10"},
    {"d16", "1959/10"},
    {"d13", "10/59"},
    {"d14", "10/1959"},
    {"d17", "Windows Default"},
    {"d18", "Windows Default 2"},
    {"n4b", "Year Only"},
}};

// Shown after the date form was changed.
inline constexpr std::string_view kDateFormatChangedTitle = "Information";
inline constexpr std::string_view kDateFormatChanged =
    "Date format changes will not affect currently open windows.  You can close and re-open "
    "windows, or exit and restart Vantoric to view information using the new date format.";

// The caption of the date form `code`; a code not offered is shown as itself.
std::string_view DateFormatCaption(std::string_view code);

} // namespace vt
