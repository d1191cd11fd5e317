/*
 * Tests FormatPattern and ParsePattern on locale-style date and time pictures. d, M, y, H, h, m
 * and s take meaning from how often they repeat. AP, ap and tt are day-half markers. Quoted text
 * is literal, and '' stands for one quote. Formatting and then parsing gives the same fields back.
 * Parsing accepts any case and extra blanks, but rejects trailing text, other separators, wrong
 * widths, fields out of range and missing markers.
 */
#include "core/locale_pattern.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

PatternFields sampleMoment() {
    // Wednesday 5 March 2003, 17:04:09.
    PatternFields fields;
    fields.year = 2003;
    fields.month = 3;
    fields.day = 5;
    // Weekday 3 is Wednesday, counting Sunday as 0 as the calendar's Weekday does.
    fields.weekday = 3;
    fields.hour = 17;
    fields.minute = 4;
    fields.second = 9;
    return fields;
}

TEST(LocalePattern, WritesEveryPart) {
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"d dd ddd dddd", "5 05 Wed Wednesday"},
        {"M MM MMM MMMM", "3 03 Mar March"},
        {"yy yyyy", "03 2003"},
        {"H HH m mm s ss", "17 17 4 04 9 09"},
        {"h:mm AP", "5:04 PM"}, // h is 12-hour beside an AM/PM marker
        {"hh:mm ap", "05:04 pm"},
        {"h:mm:ss tt", "5:04:09 PM"},
        {"h:mm", "17:04"},       // and 24-hour without one
        {"H:mm AP", "17:04 PM"}, // H stays 24-hour
        {"'Day' d 'of' MMMM", "Day 5 of March"},
        {"HH'h'mm 'o''clock' ''", "17h04 o'clock '"},
        {"yyyy-MM-ddTHH:mm", "2003-03-05T17:04"}, // letters that are not parts stay as written
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPattern(c.pattern, sampleMoment()), c.text) << c.pattern;
    }
    // NameCase::Upper affects only the month and day names.
    EXPECT_EQ(FormatPattern("dd MMM yyyy, ddd", sampleMoment(), NameCase::Upper),
              "05 MAR 2003, WED");
}

TEST(LocalePattern, MidnightAndNoonInTwelveHourForm) {
    PatternFields fields;
    fields.minute = 5;
    fields.hour = 0;
    // In the twelve-hour form, hour 0 shows as 12 AM and hour 12 as 12 PM.
    EXPECT_EQ(FormatPattern("h:mmAP", fields), "12:05AM");
    fields.hour = 12;
    EXPECT_EQ(FormatPattern("h:mmAP", fields), "12:05PM");
}

TEST(LocalePattern, ReadsWhatItWrites) {
    const char* patterns[] = {"d/M/yyyy",   "dddd, MMMM d, yyyy", "dd MMM yy", "yyyyMMddHHmmss",
                              "h:mm:ss AP", "hh.mm 'Uhr'",        "HH'h'mm"};
    for (const char* pattern : patterns) {
        const std::string text = FormatPattern(pattern, sampleMoment());
        // The fields read back must format to exactly the same text.
        const auto parsed = ParsePattern(text, pattern);
        ASSERT_TRUE(parsed) << pattern << " / " << text;
        EXPECT_EQ(FormatPattern(pattern, *parsed), text) << pattern;
    }
}

TEST(LocalePattern, ReadsLenientlyButRejectsWhatDoesNotFit) {
    // The month name is matched regardless of case, blanks around parts are skipped, and the
    // two-digit year 59 reads as 1959.
    const auto parsed = ParsePattern("  oct 31 , 59 ", "MMM dd, yy");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->month, 10);
    EXPECT_EQ(parsed->day, 31);
    EXPECT_EQ(parsed->year, 1959);

    const auto noon = ParsePattern("12:00 am", "h:mm AP");
    ASSERT_TRUE(noon);
    // "12 am" reads as hour 0, the reverse of how midnight is written.
    EXPECT_EQ(noon->hour, 0);

    const struct {
        const char* text;
        const char* pattern;
    } rejected[] = {
        {"10/31/1959x", "MM/dd/yyyy"}, // trailing text
        {"10-31-1959", "MM/dd/yyyy"},  // other separators
        {"10/31/59", "MM/dd/yyyy"},    // a two-digit year for a four-digit one
        {"13/01/1959", "MM/dd/yyyy"},  // month 13
        {"10/32/1959", "MM/dd/yyyy"},  // day 32
        {"Foo 31,1959", "MMM dd,yyyy"},
        {"24:00", "HH:mm"},
        {"13:00 PM", "h:mm AP"},
        {"5:00", "h:mm AP"}, // marker missing
        {"", "HH:mm"},
    };
    for (const auto& r : rejected) {
        // Each rejected text yields an empty optional.
        EXPECT_FALSE(ParsePattern(r.text, r.pattern)) << r.text << " / " << r.pattern;
    }
}

} // namespace
} // namespace vt
