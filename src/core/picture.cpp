/*
 * Reads picture strings such as "@n6", "@d17b" or "@s20" into a kind, a width or form number and a
 * blank-zero flag, then formats 32-bit values through them and parses text back. Both public
 * directions start with readPicture. Dates go through the locale's date form and the pattern
 * functions, times through a fixed pattern table or the locale's time pattern, and numbers through
 * plain decimal text. A time value is one more than its seconds times kOneSecond, which keeps 0
 * free to mean no time.
 */
#include "core/picture.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "core/locale_pattern.hpp"

#include <array>
#include <charconv>

namespace vt {
namespace {

enum class PictureKind { Text, Number, Date, Time, Unknown };

// Unknown, the default, covers any picture readPicture cannot read; values under it are written
// and read as plain decimal numbers.
struct PictureParts {
    PictureKind kind = PictureKind::Unknown;
    std::optional<std::size_t> width; // @s: bytes of text
    int form = 0;                     // @d, @t: the form number
    // Set from a trailing b on @n, @d and @t pictures; for dates and times it changes nothing,
    // since their 0 is blank anyway.
    bool blankZero = false;
};

// Highest @d form number readPicture accepts; dateForm relies on every number from 1 up to it
// being known.
constexpr int kDateForms = 18;

// The time forms @t1..@t6 as patterns; @t7 and @t8 are the locale's time form.
constexpr std::array<std::string_view, 6> kTimePatterns = {
    "HH:mm", "HHmm", "h:mmAP", "HH:mm:ss", "HHmmss", "h:mm:ssAP",
};
constexpr int kTimeForms = 8;

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

// Only blanks and tabs are cut; all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the digits at the front of `rest` as a number; nullopt when there are none.
std::optional<int> leadingNumber(std::string_view& rest) {
    // rest is shortened only on success. A run of digits too large for int makes from_chars fail
    // with out of range and also leaves rest as it was, so "@s99999999999" reads as Unknown.
    std::size_t count = 0;
    while (count < rest.size() && isDigit(rest[count])) {
        ++count;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + count, value);
    if (count == 0 || error != std::errc{}) {
        return std::nullopt;
    }
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return value;
}

// Takes a trailing "b" (blank when 0) off `rest`.
bool takeBlankSuffix(std::string_view& rest) {
    if (!rest.empty() && lowerAscii(rest.back()) == 'b') {
        rest.remove_suffix(1);
        return true;
    }
    return false;
}

// Lower-cases the trimmed picture, so "@D3 " equals "@d3", and makes the @ optional. The b suffix
// is taken before the number, so "@d17b" leaves "17". Any text left after the parts makes the
// picture Unknown, as do "@d3x" and "@d19".
PictureParts readPicture(std::string_view picture) {
    std::string lower(trimmed(picture));
    for (auto& c : lower) {
        c = lowerAscii(c);
    }
    std::string_view rest = lower;
    if (!rest.empty() && rest.front() == '@') {
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        return {};
    }
    const char kind = rest.front();
    rest.remove_prefix(1);
    PictureParts parts;
    switch (kind) {
    case 's': {
        // A bare "@s" is text without a width, which the text overload passes through whole.
        if (rest.empty()) {
            parts.kind = PictureKind::Text;
            return parts;
        }
        const auto width = leadingNumber(rest);
        if (width && rest.empty()) {
            parts.kind = PictureKind::Text;
            parts.width = static_cast<std::size_t>(*width);
        }
        return parts;
    }
    case 'n': {
        parts.blankZero = takeBlankSuffix(rest);
        if (!rest.empty() && rest.front() == '-') {
            rest.remove_prefix(1);
        }
        if (!leadingNumber(rest)) {
            return parts;
        }
        // Decimal places ("@n30.9") do not change how a whole number is written.
        if (!rest.empty() && rest.front() == '.') {
            rest.remove_prefix(1);
            if (!leadingNumber(rest)) {
                return parts;
            }
        }
        if (rest.empty()) {
            parts.kind = PictureKind::Number;
        }
        return parts;
    }
    case 'd':
    case 't': {
        parts.blankZero = takeBlankSuffix(rest);
        const auto form = leadingNumber(rest);
        const int forms = kind == 'd' ? kDateForms : kTimeForms;
        // Form 0 or a number past the count of forms gives Unknown rather than a clamped form.
        if (form && rest.empty() && *form >= 1 && *form <= forms) {
            parts.kind = kind == 'd' ? PictureKind::Date : PictureKind::Time;
            parts.form = *form;
        }
        return parts;
    }
    default:
        return parts;
    }
}

std::string timePattern(int form, const LocaleForms& locale) {
    // form is 1..8 from readPicture; 1..6 index the table, so 3 gives "h:mmAP".
    if (form <= static_cast<int>(kTimePatterns.size())) {
        return std::string(kTimePatterns[static_cast<std::size_t>(form - 1)]);
    }
    return locale.time;
}

DateForm dateForm(int form, const LocaleForms& locale) {
    // Every form number 1..18 is known, so the lookup cannot fail here.
    return *DateFormFor("d" + std::to_string(form), locale);
}

PatternFields timeFields(TimeOfDay time) {
    // Time 1 is 00:00:00. For example, 1 + 3725 * kOneSecond gives 3725 seconds: hour 1, minute 2,
    // second 5. Zero or negative times read as midnight.
    const int seconds = time > 0 ? (time - 1) / kOneSecond : 0;
    PatternFields fields;
    fields.hour = seconds / kSecondsPerHour;
    fields.minute = seconds % kSecondsPerHour / kSecondsPerMinute;
    fields.second = seconds % kSecondsPerMinute;
    return fields;
}

std::optional<std::int32_t> parseNumber(std::string_view text) {
    std::int32_t value = 0;
    // The whole text must be the number: "12x" fails, and from_chars takes a leading "-" but not
    // "+".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> parseDate(std::string_view text, const DateForm& form) {
    const auto fields = ParsePattern(text, form.pattern);
    // A date needs both year and month; a weekday read from the text is not checked against the
    // date.
    if (!fields || !fields->year || !fields->month) {
        return std::nullopt;
    }
    // Forms without a day (month and year only) stand for the first of the month.
    const int day = fields->day.value_or(1);
    // The day is checked against its own month and year, so 30 February fails.
    if (day > DaysInMonth(*fields->month, *fields->year)) {
        return std::nullopt;
    }
    const DayNumber date = MakeDate(*fields->month, day, *fields->year);
    // Day 0 would read back as "no date".
    if (date == kNoDate) {
        return std::nullopt;
    }
    return date;
}

std::optional<std::int32_t> parseTime(std::string_view text, const std::string& pattern) {
    const auto fields = ParsePattern(text, pattern);
    // Only the hour is required; minute and second default to 0. The +1 mirrors timeFields, so
    // 00:00 parses as 1 rather than 0.
    if (!fields || !fields->hour) {
        return std::nullopt;
    }
    const int seconds = *fields->hour * kSecondsPerHour +
                        fields->minute.value_or(0) * kSecondsPerMinute + fields->second.value_or(0);
    return seconds * kOneSecond + 1;
}

} // namespace

// Dates and times are blank at 0 with or without b, numbers only with b. Text pictures cut the
// decimal text, so "@s2" writes 12345 as "12".
std::string FormatPicture(std::int32_t value, std::string_view picture, const LocaleForms& locale) {
    const PictureParts parts = readPicture(picture);
    switch (parts.kind) {
    case PictureKind::Date:
    case PictureKind::Time: {
        // 0 is "no date" or "no time": it has no text of its own (00:00 is the time 1).
        if (value == 0) {
            return {};
        }
        if (parts.kind == PictureKind::Date) {
            const DateForm form = dateForm(parts.form, locale);
            return FormatPattern(form.pattern, DateFields(value), form.names);
        }
        return FormatPattern(timePattern(parts.form, locale), timeFields(value));
    }
    case PictureKind::Number:
        if (value == 0 && parts.blankZero) {
            return {};
        }
        // All digits and the sign are kept even past the picture's width, so that an export
        // never loses a value.
        return std::to_string(value);
    case PictureKind::Text:
        return FormatPicture(std::to_string(value), picture);
    case PictureKind::Unknown:
        break;
    }
    return std::to_string(value);
}

std::string FormatPicture(std::string_view text, std::string_view picture) {
    const PictureParts parts = readPicture(picture);
    // Any picture but a sized @s leaves the text unchanged.
    if (parts.kind == PictureKind::Text && parts.width) {
        return std::string(cutToWidth(text, *parts.width));
    }
    return std::string(text);
}

std::optional<std::int32_t> ParsePicture(std::string_view text, std::string_view picture,
                                         const LocaleForms& locale) {
    // Blank text is 0 for every picture and is checked before the picture is read, so it never
    // fails.
    const std::string_view value = trimmed(text);
    if (value.empty()) {
        return 0;
    }
    const PictureParts parts = readPicture(picture);
    switch (parts.kind) {
    case PictureKind::Date:
        return parseDate(value, dateForm(parts.form, locale));
    case PictureKind::Time:
        return parseTime(value, timePattern(parts.form, locale));
    // Number, text and unknown pictures all parse as a whole integer, so "3.5" fails.
    case PictureKind::Number:
    case PictureKind::Text:
    case PictureKind::Unknown:
        break;
    }
    return parseNumber(value);
}

} // namespace vt
