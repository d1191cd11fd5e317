#pragma once
// Dates and times as text: the user's chosen date form (setting DateFormat) and the desktop's
// own forms for the "Windows Default" choices.

#include "core/day_number.hpp"
#include "core/locale_pattern.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vt {

// The desktop locale's forms, as patterns: d dd ddd dddd, M MM MMM MMMM, yy yyyy, h hh H HH,
// m mm, s ss, AP ap (or tt) for AM/PM; anything in single quotes is literal.
struct LocaleForms {
    std::string shortDate = "M/d/yyyy";
    std::string longDate = "dddd, MMMM d, yyyy";
    std::string time = "HH:mm:ss";
};

// The user's date form: a DateFormat code ("d1" ... "d18", "n4b") and the locale behind
// "Windows Default" (d17) and "Windows Default 2" (d18).
struct DateStyle {
    std::string code = "d3";
    LocaleForms locale;
};

// The date in the user's date form; an unknown code is shown as the code itself; 0 is blank.
std::string FMTDATE(DayNumber date, const DateStyle& style);

// The date as eight digits: year, month, day ("19591031").
std::string FMTYYYYMMDD(DayNumber date);

// How one date form writes a date: its pattern and the case of its month names.
struct DateForm {
    std::string pattern;
    NameCase names = NameCase::AsWritten;
};

// The form of a DateFormat code ("d1" ... "d18", "n4b"; any case, a leading "@" allowed);
// nullopt for an unknown code.
std::optional<DateForm> DateFormFor(std::string_view code, const LocaleForms& locale);

// The year, month, day and weekday of `date`, ready for a pattern.
PatternFields DateFields(DayNumber date);

} // namespace vt
