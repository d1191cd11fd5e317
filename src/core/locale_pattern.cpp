/*
 * Formats and parses dates and times by locale-style patterns. tokenize turns a pattern into
 * tokens (literal text, day, month, weekday, year, hour, minute, second and AM/PM) and notes
 * whether an AM/PM marker makes 'h' a 12-hour field. FormatPattern writes each token from a
 * PatternFields; ParsePattern reads text back token by token through a Reader that skips blanks
 * before every read, and checks field ranges only after the whole text is read. Month and weekday
 * names come from fixed English tables, whatever the process locale.
 */
#include "core/locale_pattern.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace vt {
namespace {

// Index 0 is January; month numbers are offset by one against it.
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Index 0 is Sunday, as in Weekday.
constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Short names are the first three letters of the long ones.
constexpr std::size_t kShortNameLength = 3;

// Two-digit years below this read as 20xx, the others as 19xx.
constexpr int kTwoDigitYearPivot = 50;

// What a token stands for; only Literal carries text.
enum class Part {
    Literal,
    Day,
    WeekdayShort,
    WeekdayLong,
    Month,
    MonthShort,
    MonthLong,
    Year2,
    Year4,
    Hour,   // 'h': 12-hour when the pattern has an AM/PM marker
    Hour24, // 'H'
    Minute,
    Second,
    AmPm,
};

// One piece of a pattern; literal is used only by Literal tokens and lowerCase only by AmPm.
struct Token {
    Part part = Part::Literal;
    int width = 1; // digits a number is padded to
    std::string literal;
    bool lowerCase = false; // AM/PM written as "am"/"pm"
};

// twelveHour is set by an AM/PM marker anywhere in the pattern, so an 'h' before the marker is
// 12-hour too.
struct Pattern {
    std::vector<Token> tokens;
    bool twelveHour = false;
};

// How often the character at pos repeats from pos on: "MMMMM" at 0 gives 5. pos must lie inside
// the text.
std::size_t runLength(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && text[end] == text[pos]) {
        ++end;
    }
    return end - pos;
}

// Extends a literal that is already last, so neighbouring literal characters form one token.
void addLiteral(std::vector<Token>& tokens, std::string_view text) {
    if (tokens.empty() || tokens.back().part != Part::Literal) {
        tokens.push_back(Token{Part::Literal, 1, {}, false});
    }
    tokens.back().literal.append(text);
}

// Reads a quoted literal starting after the opening quote; '' inside stands for one quote.
std::size_t readQuoted(std::string_view pattern, std::size_t pos, std::vector<Token>& tokens) {
    std::string text;
    while (pos < pattern.size()) {
        if (pattern[pos] == '\'') {
            // E.g. 'o''clock' gives o'clock; an unclosed quote takes the rest of the pattern as
            // literal.
            if (pos + 1 < pattern.size() && pattern[pos + 1] == '\'') {
                text += '\'';
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        text += pattern[pos++];
    }
    addLiteral(tokens, text);
    return pos;
}

Pattern tokenize(std::string_view pattern) {
    Pattern result;
    auto& tokens = result.tokens;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        const std::size_t run = runLength(pattern, pos);
        switch (c) {
        case '\'':
            // Two quotes outside a quoted part are one literal quote; only two are consumed, so
            // four quotes give two.
            if (run >= 2) {
                addLiteral(tokens, "'");
                pos += 2;
            } else {
                pos = readQuoted(pattern, pos + 1, tokens);
            }
            continue;
        case 'd':
        case 'M': {
            // A run longer than four is read four letters at a time: "ddddd" is a long weekday,
            // then a one-digit day.
            const std::size_t used = std::min<std::size_t>(run, 4);
            const bool day = c == 'd';
            Token token;
            // Width matters only for numbers: d and M write one digit or more, dd and MM at least
            // two.
            token.width = used >= 2 ? 2 : 1;
            if (used == 4) {
                token.part = day ? Part::WeekdayLong : Part::MonthLong;
            } else if (used == 3) {
                token.part = day ? Part::WeekdayShort : Part::MonthShort;
            } else {
                token.part = day ? Part::Day : Part::Month;
            }
            tokens.push_back(token);
            pos += used;
            continue;
        }
        case 'y':
            // yyy is a two-digit year followed by a literal y; one y alone is literal.
            if (run >= 4) {
                tokens.push_back(Token{Part::Year4, 4, {}, false});
                pos += 4;
            } else if (run >= 2) {
                tokens.push_back(Token{Part::Year2, 2, {}, false});
                pos += 2;
            } else {
                addLiteral(tokens, "y");
                ++pos;
            }
            continue;
        case 'h':
        case 'H':
        case 'm':
        case 's': {
            const Part part = c == 'h'   ? Part::Hour
                              : c == 'H' ? Part::Hour24
                              : c == 'm' ? Part::Minute
                                         : Part::Second;
            // At most two letters are consumed, so "hhh" is a two-digit hour then a one-digit
            // hour; lower-case m is always minutes, months being M.
            const int width = run >= 2 ? 2 : 1;
            tokens.push_back(Token{part, width, {}, false});
            pos += static_cast<std::size_t>(width);
            continue;
        }
        case 'A':
        case 'a': {
            // A or a, with or without a following P or p, is one marker; the case of its first
            // letter decides between AM and am.
            const bool withP =
                pos + 1 < pattern.size() && (pattern[pos + 1] == 'P' || pattern[pos + 1] == 'p');
            tokens.push_back(Token{Part::AmPm, 1, {}, c == 'a'});
            result.twelveHour = true;
            pos += withP ? 2 : 1;
            continue;
        }
        case 't':
            // tt is a marker; a single t falls through to literal text.
            if (run >= 2) {
                tokens.push_back(Token{Part::AmPm, 1, {}, false});
                result.twelveHour = true;
                pos += 2;
                continue;
            }
            break;
        default:
            break;
        }
        // Any character no case consumed is copied as one literal character.
        addLiteral(tokens, pattern.substr(pos, 1));
        ++pos;
    }
    return result;
}

// Pads the magnitude, then adds the sign: padded(-5, 2) is "-05"; a wider value is not cut, so
// padded(2024, 2) is "2024".
std::string padded(int value, int width) {
    std::string digits = std::to_string(std::abs(value));
    if (digits.size() < static_cast<std::size_t>(width)) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// Short forms take the first three letters; Upper changes only ASCII letters; an empty name stays
// empty.
std::string named(std::string_view name, Part part, NameCase names) {
    const bool isShort = part == Part::WeekdayShort || part == Part::MonthShort;
    std::string text(isShort ? name.substr(0, kShortNameLength) : name);
    if (names == NameCase::Upper) {
        for (auto& ch : text) {
            if (ch >= 'a' && ch <= 'z') {
                ch = static_cast<char>(ch - 'a' + 'A');
            }
        }
    }
    return text;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Case is compared for ASCII letters only, so "mar" matches the start of "March".
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(text[i]) != lowerAscii(prefix[i])) {
            return false;
        }
    }
    return true;
}

// Reads text left to right; every read skips the blanks before it.
class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text) {}

    void skipBlanks() {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos])) {
            ++m_pos;
        }
    }

    // Trailing blanks count as the end, so "10/31/59 " is accepted.
    bool atEnd() {
        skipBlanks();
        return m_pos == m_text.size();
    }

    // A number of minDigits..maxDigits digits.
    std::optional<int> number(int minDigits, int maxDigits) {
        skipBlanks();
        int value = 0;
        int count = 0;
        // Reads greedily up to maxDigits, so number(1, 2) on "123" takes 12 and leaves 3. Fewer
        // than minDigits fails without restoring the position; each caller then ends the parse.
        while (count < maxDigits && m_pos < m_text.size() && m_text[m_pos] >= '0' &&
               m_text[m_pos] <= '9') {
            value = value * 10 + (m_text[m_pos] - '0');
            ++m_pos;
            ++count;
        }
        if (count < minDigits) {
            return std::nullopt;
        }
        return value;
    }

    // The index of the name (long form first, then its short form) that the text continues with.
    template <std::size_t N> std::optional<int> name(const std::array<std::string_view, N>& names) {
        skipBlanks();
        const auto rest = m_text.substr(m_pos);
        for (std::size_t i = 0; i < N; ++i) {
            if (startsWithNoCase(rest, names[i])) {
                m_pos += names[i].size();
                return static_cast<int>(i);
            }
        }
        // All long names are tried before any short one, so "March" is not read as "Mar" with "ch"
        // left over; within each pass the first table entry to match wins.
        for (std::size_t i = 0; i < N; ++i) {
            if (startsWithNoCase(rest, names[i].substr(0, kShortNameLength))) {
                m_pos += kShortNameLength;
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }

    // A literal: blanks in the text around its characters are passed over; other characters
    // match in any case.
    bool literal(std::string_view text) {
        // Blanks in the pattern are optional: ", " matches ",", " , " and ",   ".
        for (const char c : text) {
            skipBlanks();
            if (isBlank(c)) {
                continue;
            }
            if (m_pos >= m_text.size() || lowerAscii(m_text[m_pos]) != lowerAscii(c)) {
                return false;
            }
            ++m_pos;
        }
        return true;
    }

    // "AM" or "PM" in any case: true for PM.
    std::optional<bool> amPm() {
        skipBlanks();
        const auto rest = m_text.substr(m_pos);
        // Only the two-letter forms are read: "A" or "P" alone fails.
        if (startsWithNoCase(rest, "AM") || startsWithNoCase(rest, "PM")) {
            m_pos += 2;
            return lowerAscii(rest[0]) == 'p';
        }
        return std::nullopt;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// A field the pattern did not read stays absent and passes.
bool inRange(const std::optional<int>& value, int low, int high) {
    return !value || (*value >= low && *value <= high);
}

} // namespace

// Outside 1..12 gives empty text.
std::string_view MonthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)]
                                     : std::string_view{};
}

std::string_view WeekdayName(int weekday) {
    return weekday >= 0 && weekday <= 6 ? kWeekdayNames[static_cast<std::size_t>(weekday)]
                                        : std::string_view{};
}

std::string FormatPattern(std::string_view pattern, const PatternFields& fields, NameCase names) {
    const Pattern parsed = tokenize(pattern);
    // A missing hour counts as 0: written as 12 in 12-hour form, and as AM.
    const int hour = fields.hour.value_or(0);
    std::string out;
    for (const auto& token : parsed.tokens) {
        switch (token.part) {
        case Part::Literal:
            out += token.literal;
            break;
        case Part::Day:
            out += padded(fields.day.value_or(0), token.width);
            break;
        case Part::Month:
            out += padded(fields.month.value_or(0), token.width);
            break;
        case Part::WeekdayShort:
        case Part::WeekdayLong:
            out += named(WeekdayName(fields.weekday.value_or(-1)), token.part, names);
            break;
        case Part::MonthShort:
        case Part::MonthLong:
            out += named(MonthName(fields.month.value_or(0)), token.part, names);
            break;
        case Part::Year2:
            // Two digits of the magnitude: 1959 gives 59 and 2005 gives 05.
            out += padded(std::abs(fields.year.value_or(0)) % 100, 2);
            break;
        case Part::Year4:
            out += padded(fields.year.value_or(0), 4);
            break;
        case Part::Hour:
            if (parsed.twelveHour) {
                // 0 and 12 show as 12, 13 as 1.
                out += padded(hour % 12 == 0 ? 12 : hour % 12, token.width);
            } else {
                // Without an AM/PM marker, 'h' writes the 24-hour value, as 'H' does.
                out += padded(hour, token.width);
            }
            break;
        case Part::Hour24:
            out += padded(hour, token.width);
            break;
        case Part::Minute:
            out += padded(fields.minute.value_or(0), token.width);
            break;
        case Part::Second:
            out += padded(fields.second.value_or(0), token.width);
            break;
        case Part::AmPm:
            // Taken modulo 24, so hour 24 reads as AM.
            if (hour % 24 < 12) {
                out += token.lowerCase ? "am" : "AM";
            } else {
                out += token.lowerCase ? "pm" : "PM";
            }
            break;
        }
    }
    return out;
}

// The tokens read the text in order; the first one that fails ends the parse with nullopt.
std::optional<PatternFields> ParsePattern(std::string_view text, std::string_view pattern) {
    const Pattern parsed = tokenize(pattern);
    Reader reader(text);
    PatternFields fields;
    // The 12-hour value and its marker are held apart until the end, since the marker may come
    // after the hour.
    std::optional<int> hour12;
    std::optional<bool> pm;
    for (const auto& token : parsed.tokens) {
        switch (token.part) {
        case Part::Literal:
            if (!reader.literal(token.literal)) {
                return std::nullopt;
            }
            continue;
        case Part::Day:
            // One or two digits whether the pattern says d or dd, so MM/dd/yyyy reads "7/4/2024".
            fields.day = reader.number(1, 2);
            if (!fields.day) {
                return std::nullopt;
            }
            continue;
        case Part::Month:
            fields.month = reader.number(1, 2);
            if (!fields.month) {
                return std::nullopt;
            }
            continue;
        case Part::WeekdayShort:
        case Part::WeekdayLong:
            // The weekday is kept but never checked against the date.
            fields.weekday = reader.name(kWeekdayNames);
            if (!fields.weekday) {
                return std::nullopt;
            }
            continue;
        case Part::MonthShort:
        case Part::MonthLong: {
            const auto index = reader.name(kMonthNames);
            if (!index) {
                return std::nullopt;
            }
            fields.month = *index + 1;
            continue;
        }
        case Part::Year2: {
            // Exactly two digits: "59" gives 1959 and "05" gives 2005.
            const auto year = reader.number(2, 2);
            if (!year) {
                return std::nullopt;
            }
            fields.year = *year + (*year < kTwoDigitYearPivot ? 2000 : 1900);
            continue;
        }
        case Part::Year4:
            // Exactly four digits, so "59" fails here.
            fields.year = reader.number(4, 4);
            if (!fields.year) {
                return std::nullopt;
            }
            continue;
        case Part::Hour:
        case Part::Hour24: {
            const auto value = reader.number(1, 2);
            if (!value) {
                return std::nullopt;
            }
            // Only 'h' in a pattern with a marker is held as 12-hour; 'H' and a marker-less 'h'
            // are stored as read.
            if (token.part == Part::Hour && parsed.twelveHour) {
                hour12 = value;
            } else {
                fields.hour = value;
            }
            continue;
        }
        case Part::Minute:
            fields.minute = reader.number(1, 2);
            if (!fields.minute) {
                return std::nullopt;
            }
            continue;
        case Part::Second:
            fields.second = reader.number(1, 2);
            if (!fields.second) {
                return std::nullopt;
            }
            continue;
        case Part::AmPm:
            pm = reader.amPm();
            if (!pm) {
                return std::nullopt;
            }
            continue;
        }
    }
    // Text left after the last token, blanks aside, fails the whole parse.
    if (!reader.atEnd()) {
        return std::nullopt;
    }
    if (hour12) {
        // An AmPm token must have been read to get here, so pm is set; 0 reads as 0 or 12, and 13
        // or more fails.
        if (*hour12 > 12) {
            return std::nullopt;
        }
        // 12 AM is midnight and 12 PM noon.
        fields.hour = *hour12 % 12 + (pm.value_or(false) ? 12 : 0);
    }
    // A day is checked only against 1..31, not its month, so 31 February passes.
    if (!inRange(fields.month, 1, 12) || !inRange(fields.day, 1, 31) ||
        !inRange(fields.hour, 0, 23) || !inRange(fields.minute, 0, 59) ||
        !inRange(fields.second, 0, 59)) {
        return std::nullopt;
    }
    return fields;
}

} // namespace vt
