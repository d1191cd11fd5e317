/*
 * Turns a DateFormat code into a pattern and writes a day number through it. The code is
 * normalised first; d17 and d18 then take the locale's short and long forms, and the rest come
 * from a fixed table. DateFields splits the day number into fields and FormatPattern renders them.
 */
#include "core/date_format.hpp"

#include "core/calendar.hpp"

#include <array>

namespace vt {
namespace {

// One table row; Upper writes month names in capitals, so d3 gives "OCT 31,1959".
struct FixedForm {
    std::string_view code;
    std::string_view pattern;
    NameCase names;
};

// The forms the Options window offers, as patterns; d17 and d18 come from the locale.
constexpr std::array<FixedForm, 17> kFixedForms = {{
    {"d1", "MM/dd/yy", NameCase::AsWritten},
    {"d2", "MM/dd/yyyy", NameCase::AsWritten},
    {"d3", "MMM dd,yyyy", NameCase::Upper},
    {"d4", "MMMM d, yyyy", NameCase::AsWritten},
    {"d5", "dd/MM/yy", NameCase::AsWritten},
    {"d6", "dd/MM/yyyy", NameCase::AsWritten},
    {"d7", "dd MMM yy", NameCase::Upper},
    {"d8", "dd MMM yyyy", NameCase::Upper},
    {"d9", "yy/MM/dd", NameCase::AsWritten},
    {"d10", "yyyy/MM/dd", NameCase::AsWritten},
    {"d11", "yyMMdd", NameCase::AsWritten},
    {"d12", "yyyyMMdd", NameCase::AsWritten},
    {"d13", "MM/yy", NameCase::AsWritten},
    {"d14", "MM/yyyy", NameCase::AsWritten},
    {"d15", "yy/MM", NameCase::AsWritten},
    {"d16", "yyyy/MM", NameCase::AsWritten},
    {"n4b", "yyyy", NameCase::AsWritten},
}};

// Only spaces and tabs are trimmed: " @D3 " becomes "d3", and an all-blank code becomes empty
// text, which matches no form.
std::string normalisedCode(std::string_view code) {
    const auto first = code.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    code = code.substr(first, code.find_last_not_of(" \t") - first + 1);
    if (!code.empty() && code.front() == '@') {
        code.remove_prefix(1);
    }
    std::string lower(code);
    for (auto& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

} // namespace

std::optional<DateForm> DateFormFor(std::string_view code, const LocaleForms& locale) {
    const std::string key = normalisedCode(code);
    // The locale forms are checked first and never upper-case their names.
    if (key == "d17") {
        return DateForm{locale.shortDate, NameCase::AsWritten};
    }
    if (key == "d18") {
        return DateForm{locale.longDate, NameCase::AsWritten};
    }
    // The first of the 17 rows whose code equals the key wins.
    for (const auto& form : kFixedForms) {
        if (form.code == key) {
            return DateForm{std::string(form.pattern), form.names};
        }
    }
    return std::nullopt;
}

PatternFields DateFields(DayNumber date) {
    PatternFields fields;
    fields.year = YEAR(date);
    fields.month = MONTH(date);
    fields.day = DAY(date);
    fields.weekday = Weekday(date);
    return fields;
}

std::string FMTDATE(DayNumber date, const DateStyle& style) {
    // Checked before the code, so 0 is blank even under an unknown code.
    if (date == kNoDate) {
        return {};
    }
    const auto form = DateFormFor(style.code, style.locale);
    // The code comes back as given, not normalised: " x9" shows as " x9".
    if (!form) {
        return style.code;
    }
    return FormatPattern(form->pattern, DateFields(date), form->names);
}

std::string FMTYYYYMMDD(DayNumber date) {
    // "No date" has no digits; eight digits would name 28 December 1800.
    if (date == kNoDate) {
        return {};
    }
    return FormatPattern("yyyyMMdd", DateFields(date));
}

} // namespace vt
