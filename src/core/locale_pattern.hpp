#pragma once
// Date and time patterns in the desktop locale's notation, written and read back:
//   d dd        day of the month (dd two digits)       ddd dddd  weekday name, short or long
//   M MM        month number (MM two digits)           MMM MMMM  month name, short or long
//   yy yyyy     year, two or four digits
//   h hh        hour, 1..12 when the pattern has an AM/PM marker, else 0..23 (hh two digits)
//   H HH        hour 0..23 (HH two digits)
//   m mm s ss   minute, second (two digits when doubled)
//   AP A tt     "AM"/"PM"; ap a the same in lower case
//   'text'      literal text; '' is one quote; any other character is itself.
// Names are English.

#include <optional>
#include <string>
#include <string_view>

namespace vt {

// The parts of a date and a time that a pattern shows or reads; a part a parsed text did not
// carry stays empty.
struct PatternFields {
    std::optional<int> year;
    std::optional<int> month;   // 1..12
    std::optional<int> day;     // 1..31
    std::optional<int> weekday; // 0 = Sunday ... 6 = Saturday
    std::optional<int> hour;    // 0..23
    std::optional<int> minute;  // 0..59
    std::optional<int> second;  // 0..59
};

// How month and weekday names are written.
enum class NameCase { AsWritten, Upper };

// `fields` written through `pattern`; returns the text (a missing part is written as 0).
std::string FormatPattern(std::string_view pattern, const PatternFields& fields,
                          NameCase names = NameCase::AsWritten);

// The parts that `text` shows through `pattern`, or nullopt when it does not follow the pattern
// or a part is out of range. Names match in any case; blanks around parts are allowed; a
// two-digit year 00-49 reads as 20xx and 50-99 as 19xx.
std::optional<PatternFields> ParsePattern(std::string_view text, std::string_view pattern);

// The English name of `month` (1..12), "January"; empty when out of range.
std::string_view MonthName(int month);

// The English name of `weekday` (0 = Sunday ... 6), "Sunday"; empty when out of range.
std::string_view WeekdayName(int weekday);

} // namespace vt
