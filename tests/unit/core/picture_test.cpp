/*
 * Checks how values of up to 32 bits turn into text and back under "@" pictures: @n numbers, @d
 * dates, @t times and @s strings. One table of rows must format to exact text and parse back to
 * the same value. A second table covers what parsing accepts and refuses: blank text, two-digit
 * years, lower case and malformed text. Two exhaustive loops then send every day of the two-digit
 * year window and every minute of a day through the date and time forms. LocaleForms patterns
 * replace the built-in layouts of @d17 and @t7.
 */
#include "core/calendar.hpp"
#include "core/picture.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Counts hours, minutes and seconds in kOneSecond units and adds 1, so midnight is 1 and 0 is left
// meaning "no time". For example, at(0, 5) is 300 * kOneSecond + 1, and "12:00AM" parses to 1.
constexpr TimeOfDay at(int hour, int minute, int second = 0) {
    return ((hour * 60 + minute) * 60 + second) * kOneSecond + 1;
}

const DayNumber kHalloween1959 = MakeDate(10, 31, 1959);
const DayNumber kMarch2003 = MakeDate(3, 5, 2003);

// One row that is checked in both directions: the picture, the stored value and the exact text.
struct RoundTrip {
    const char* picture;
    std::int32_t value;
    const char* text;
};

// Each value is written as the text and the text reads back as the value.
TEST(Picture, WritesAndReadsBack) {
    // A trailing "b" on a picture turns a zero value into empty text (@n-2b, @t7b). @d17 and @t7
    // also give empty text for 0 without it. Upper-case pictures such as @D3 give the same result
    // as lower case in these rows.
    const RoundTrip cases[] = {
        {"@n3", 5, "5"},
        {"@n3", 0, "0"},
        {"@n6", 123456, "123456"},
        {"@n3", 1234, "1234"}, // wider than the picture: every digit is kept
        {"@n-2b", -5, "-5"},
        {"@n-2b", 12, "12"},
        {"@n-2b", 0, ""},
        {"@N3B", 0, ""},
        {"@n30.9", 42, "42"},
        {"@d1", kHalloween1959, "10/31/59"},
        {"@d2", kMarch2003, "03/05/2003"},
        {"@d3", kHalloween1959, "OCT 31,1959"},
        {"@D3", kMarch2003, "MAR 05,2003"},
        {"@d4", kMarch2003, "March 5, 2003"},
        {"@d5", kMarch2003, "05/03/03"},
        {"@d7", kMarch2003, "05 MAR 03"},
        {"@d8", kHalloween1959, "31 OCT 1959"},
        {"@d9", kMarch2003, "03/03/05"},
        {"@d11", kMarch2003, "030305"},
        {"@d12", kHalloween1959, "19591031"},
        {"@d13", MakeDate(10, 1, 1959), "10/59"}, // month forms read as the 1st
        {"@d16", MakeDate(3, 1, 2003), "2003/03"},
        {"@d17", kMarch2003, "3/5/2003"},
        {"@D17", kHalloween1959, "10/31/1959"},
        {"@d17b", 0, ""},
        {"@d17", 0, ""}, // no date has no text
        {"@d18", kHalloween1959, "Saturday, October 31, 1959"},
        {"@t1", at(17, 30), "17:30"},
        {"@t1", 1, "00:00"},
        {"@t2", at(9, 5), "0905"},
        {"@t3", at(17, 30), "5:30PM"},
        {"@t3", at(0, 5), "12:05AM"},
        {"@t3", at(12, 0), "12:00PM"},
        {"@T3", at(9, 59), "9:59AM"},
        {"@t4", at(17, 30, 15), "17:30:15"},
        {"@t5", at(7, 3, 9), "070309"},
        {"@t6", at(17, 30, 15), "5:30:15PM"},
        {"@t7", at(17, 30, 15), "17:30:15"}, // locale "HH:mm:ss"
        {"@T7", at(23, 59, 59), "23:59:59"},
        {"@t8", at(8, 0, 0), "08:00:00"},
        {"@t7b", 0, ""},
        {"@t7", 0, ""},    // no time is not midnight
        {"@x5", 77, "77"}, // an unknown picture shows the plain number
        {"@d19", 77, "77"},
    };
    // The picture and value are streamed into each failure message, so a failing row can be told
    // apart from the rest of the table.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPicture(c.value, c.picture), c.text) << c.picture << " " << c.value;
        EXPECT_EQ(ParsePicture(c.text, c.picture), c.value) << c.picture << " '" << c.text << "'";
    }
}

// The locale's shortDate and time patterns take over @d17 and @t7. @t7b reads "5:30 PM" through
// the same time pattern that @t7 writes.
TEST(Picture, LocaleFormsDriveD17AndT7) {
    LocaleForms locale;
    locale.shortDate = "dd.MM.yyyy";
    locale.time = "h:mm AP";
    EXPECT_EQ(FormatPicture(kMarch2003, "@d17", locale), "05.03.2003");
    EXPECT_EQ(ParsePicture("05.03.2003", "@d17", locale), kMarch2003);
    EXPECT_EQ(FormatPicture(at(17, 30), "@t7", locale), "5:30 PM");
    EXPECT_EQ(ParsePicture("5:30 PM", "@t7b", locale), at(17, 30));
}

// A value of nullopt means parsing must refuse the text.
struct ParseCase {
    const char* text;
    const char* picture;
    std::optional<std::int32_t> value;
};

TEST(Picture, ReadsBlanksOldDataAndRejectsGarbage) {
    // The leap-year rows: 2004 accepts 29 February and 2003 refuses it. "2147483648" is one more
    // than the largest int32 value, so it must overflow into a refusal. "3/5/03" shows that @d1
    // reads numbers without leading zeros, but it refuses a four-digit year. "5:30" is refused by
    // @t3 because it has no AM or PM.
    const ParseCase cases[] = {
        // Blank text is 0 for every picture.
        {"", "@d17", 0},
        {"   ", "@t7b", 0},
        {"", "@n3", 0},
        {" 42 ", "@n3", 42},
        // Two-digit years: 00-49 are 20xx, 50-99 are 19xx.
        {"01/01/49", "@d1", MakeDate(1, 1, 2049)},
        {"01/01/50", "@d1", MakeDate(1, 1, 1950)},
        {"3/5/03", "@d1", kMarch2003},
        {"991231", "@d11", MakeDate(12, 31, 1999)},
        {"oct 31, 1959", "@d3", kHalloween1959},
        {"02/29/2004", "@d2", MakeDate(2, 29, 2004)},
        {"5:30 pm", "@t3", at(17, 30)},
        {"12:00AM", "@t3", 1},
        // Garbage.
        {"abc", "@n3", std::nullopt},
        {"12x", "@n6", std::nullopt},
        {"2147483648", "@n6", std::nullopt},
        {"13/01/03", "@d1", std::nullopt},
        {"02/30/2003", "@d2", std::nullopt}, // no 30 February, not counted on to March
        {"02/29/2003", "@d2", std::nullopt},
        {"10/31/1959", "@d1", std::nullopt},
        {"OCT 31,1959 noon", "@d3", std::nullopt},
        {"Humpday, March 5, 2003", "@d18", std::nullopt},
        {"25:00", "@t1", std::nullopt},
        {"17:60", "@t1", std::nullopt},
        {"13:00PM", "@t3", std::nullopt},
        {"5:30", "@t3", std::nullopt},
        {"noon", "@t7", std::nullopt},
    };
    // Only parsing is checked here, because most of these texts are not what formatting would
    // write.
    for (const auto& c : cases) {
        EXPECT_EQ(ParsePicture(c.text, c.picture), c.value) << c.picture << " '" << c.text << "'";
    }
}

// Loops from 1 Jan 1950 to 31 Dec 2049, exactly the range that two-digit years map to. That is
// 36,525 days, with 25 leap years including 2000, each checked through 14 pictures. @d13 and @d16
// are left out because month forms read back as the 1st of the month.
TEST(Picture, EveryDayOfTheTwoDigitWindowRoundTripsThroughEveryDateForm) {
    const char* pictures[] = {"@d1", "@d2", "@d3",  "@d4",  "@d5",  "@d6",  "@d7",
                              "@d8", "@d9", "@d10", "@d11", "@d12", "@d17", "@d18"};
    for (DayNumber date = MakeDate(1, 1, 1950); date <= MakeDate(12, 31, 2049); ++date) {
        for (const char* picture : pictures) {
            // ASSERT stops at the first day that fails instead of reporting thousands of repeats.
            ASSERT_EQ(ParsePicture(FormatPicture(date, picture), picture), date)
                << picture << " " << FormatPicture(date, picture);
        }
    }
}

TEST(Picture, EveryMinuteRoundTripsThroughEveryTimeForm) {
    const struct {
        const char* picture;
        bool showsSeconds;
    } forms[] = {{"@t1", false}, {"@t2", false}, {"@t3", false}, {"@t4", true},
                 {"@t5", true},  {"@t6", true},  {"@t7", true},  {"@t8", true}};
    // Covers all 1,440 minutes of a day. The seconds are set equal to the minute of the hour, so
    // for minute 605 the time is 10:05:05.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const TimeOfDay time = at(minute / 60, minute % 60, minute % 60);
        const TimeOfDay toMinute = at(minute / 60, minute % 60);
        for (const auto& form : forms) {
            const std::string text = FormatPicture(time, form.picture);
            // Forms that show seconds must give the exact time back. The other forms give the time
            // rounded down to its minute.
            ASSERT_EQ(ParsePicture(text, form.picture), form.showsSeconds ? time : toMinute)
                << form.picture << " " << text;
        }
    }
}

// @s cuts text to a width in bytes. "caf" followed by a two-byte character is 5 bytes, so width 4
// would end inside that character and drops it whole, while width 5 keeps it. @s with no width
// keeps any length.
TEST(Picture, TextIsCutToItsWidthWithoutSplittingACharacter) {
    EXPECT_EQ(FormatPicture(std::string_view("hello world"), "@s5"), "hello");
    EXPECT_EQ(FormatPicture(std::string_view("caf\xC3\xA9"), "@S4"), "caf");
    EXPECT_EQ(FormatPicture(std::string_view("caf\xC3\xA9"), "@s5"), "caf\xC3\xA9");
    EXPECT_EQ(FormatPicture(std::string_view("short"), "@s20"), "short");
    EXPECT_EQ(FormatPicture(std::string_view("any length at all"), "@s"), "any length at all");
}

} // namespace
} // namespace vt
