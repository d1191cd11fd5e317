/*
 * Tests the text helpers. Clipped removes trailing blanks but keeps leading ones. Case changes and
 * case-insensitive comparisons touch only ASCII letters, so the UTF-8 letters é and É stay
 * different.
 */
#include "core/fixed_text.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(FixedText, ClipsTrailingBlanksOnly) {
    EXPECT_EQ(Clipped("  Backup   "), "  Backup");
    EXPECT_EQ(Clipped("    "), "");
    EXPECT_EQ(Clipped(""), "");
}

TEST(FixedText, ChangesTheCaseOfAsciiLettersAndLeavesUtf8Alone) {
    EXPECT_EQ(UpperCased("mail ß é 9"), "MAIL ß é 9");
    EXPECT_EQ(LowerCased("OPEN É 9"), "open É 9");
}

TEST(FixedText, ComparesWithoutCase) {
    struct Case {
        std::string_view a;
        std::string_view b;
        bool equal;
        bool startsWith;
    };
    const Case cases[] = {
        {"Sound=X", "SOUND=", false, true},
        {"BEEP", "beep", true, true},
        {"beep", "beeps", false, false},
        {"é", "É", false, false},
        {"", "", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(StartsWithIgnoringCase(c.a, c.b), c.startsWith) << c.a << " / " << c.b;
    }
}

} // namespace
} // namespace vt
