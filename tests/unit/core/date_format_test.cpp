/*
 * Tests FMTDATE's date codes on two dates: 31 October 1959 has two-digit month and day, and 5
 * March 2003 has single digits, which shows where padding applies. Codes are read in any case,
 * with or without a leading "@", and unknown codes come back unchanged. d17 and d18 follow the
 * locale's short and long patterns when these are set, and FMTYYYYMMDD writes eight digits.
 */
#include "core/calendar.hpp"
#include "core/date_format.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

struct FormatCase {
    const char* code;
    const char* halloween1959; // 31 October 1959, a Saturday
    const char* march2003;     // 5 March 2003, a Wednesday
};

TEST(FmtDate, WritesEveryDateForm) {
    const FormatCase cases[] = {
        {"d1", "10/31/59", "03/05/03"},
        {"d2", "10/31/1959", "03/05/2003"},
        {"d3", "OCT 31,1959", "MAR 05,2003"},
        {"d4", "October 31, 1959", "March 5, 2003"},
        {"d5", "31/10/59", "05/03/03"},
        {"d6", "31/10/1959", "05/03/2003"},
        {"d7", "31 OCT 59", "05 MAR 03"},
        {"d8", "31 OCT 1959", "05 MAR 2003"},
        {"d9", "59/10/31", "03/03/05"},
        {"d10", "1959/10/31", "2003/03/05"},
        {"d11", "591031", "030305"},
        {"d12", "19591031", "20030305"},
        {"d13", "10/59", "03/03"},
        {"d14", "10/1959", "03/2003"},
        {"d15", "59/10", "03/03"},
        {"d16", "1959/10", "2003/03"},
        {"d17", "10/31/1959", "3/5/2003"},                                 // M/d/yyyy
        {"d18", "Saturday, October 31, 1959", "Wednesday, March 5, 2003"}, // long form
        {"n4b", "1959", "2003"},
        // Codes in any case, with or without "@".
        {"D3", "OCT 31,1959", "MAR 05,2003"},
        {"@d17", "10/31/1959", "3/5/2003"},
        {"@N4B", "1959", "2003"},
        // An unknown code is shown as itself.
        {"d19", "d19", "d19"},
        {"XYZ", "XYZ", "XYZ"},
    };
    for (const auto& c : cases) {
        DateStyle style;
        style.code = c.code;
        EXPECT_EQ(FMTDATE(MakeDate(10, 31, 1959), style), c.halloween1959) << c.code;
        EXPECT_EQ(FMTDATE(MakeDate(3, 5, 2003), style), c.march2003) << c.code;
        // kNoDate gives empty text for every code, including unknown ones.
        EXPECT_EQ(FMTDATE(kNoDate, style), "") << c.code;
    }
}

TEST(FmtDate, WindowsDefaultFormsFollowTheLocale) {
    DateStyle style;
    // These locale patterns replace the default forms of d17 and d18. Month names still come out
    // in English, as "March" below shows.
    style.locale.shortDate = "dd.MM.yyyy";
    style.locale.longDate = "d 'de' MMMM 'de' yyyy";
    style.code = "d17";
    EXPECT_EQ(FMTDATE(MakeDate(3, 5, 2003), style), "05.03.2003");
    style.code = "d18";
    EXPECT_EQ(FMTDATE(MakeDate(3, 5, 2003), style), "5 de March de 2003");
}

TEST(FmtYyyyMmDd, WritesEightDigitsAndNothingForNoDate) {
    EXPECT_EQ(FMTYYYYMMDD(MakeDate(10, 31, 1959)), "19591031");
    EXPECT_EQ(FMTYYYYMMDD(MakeDate(1, 1, 1801)), "18010101");
    EXPECT_EQ(FMTYYYYMMDD(MakeDate(3, 5, 2003)), "20030305");
    // As with FMTDATE, no date gives empty text rather than zeros.
    EXPECT_EQ(FMTYYYYMMDD(kNoDate), "");
}

} // namespace
} // namespace vt
