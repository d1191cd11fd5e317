/*
 * Tests the argument layer of the script text format. WriteArgument trims surrounding blanks and
 * quotes a value only when it would not read back as a single word, and SplitArguments breaks a
 * line on spaces and commas outside quotes and brackets. ReadArgument removes one pair of quotes
 * and replaces <n> escapes, and LeadingWholeNumber reads a clamped leading integer.
 */
#include "scripttext/script_text_arguments.hpp"
#include "scripttext/value_escapes.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

struct WriteCase {
    std::string value;
    std::string written;
};

TEST(WriteArgumentTest, QuotesOnlyWhatWouldNotReadBack) {
    // Backslashes, slashes, commas, inner blanks and an unbalanced bracket force quotes, while a
    // balanced token like [TODAY] stays bare. An empty or blank value becomes "", a fully quoted
    // value loses its quotes, and CR, LF and tab become <13>, <10> and <9>.
    const WriteCase cases[] = {
        {"notepad", "notepad"},
        {"notepad   ", "notepad"},
        {"", "\"\""},
        {"   ", "\"\""},
        {"\"\"", "\"\""},
        {"\"quoted\"", "quoted"},
        {"two words", "\"two words\""},
        {"  padded words  ", "\"padded words\""},
        {"C:\\Tools\\run.exe", "\"C:\\Tools\\run.exe\""},
        {"/usr/bin/xterm", "\"/usr/bin/xterm\""},
        {"a,b", "\"a,b\""},
        {"[TODAY]", "[TODAY]"},
        {"half[open", "\"half[open\""},
        {"line\r\nbreak", "line<13><10>break"},
        {"tab\there", "tab<9>here"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteArgument(c.value), c.written) << c.value;
    }
}

TEST(SplitArgumentsTest, SpacesAndCommasSeparateOutsideQuotesAndBrackets) {
    using Args = std::vector<std::string>;
    EXPECT_EQ(SplitArguments(""), Args{});
    EXPECT_EQ(SplitArguments("a b"), (Args{"a", "b"}));
    EXPECT_EQ(SplitArguments("a,b"), (Args{"a", "b"}));
    // A run of spaces counts as one separator.
    EXPECT_EQ(SplitArguments("a    b"), (Args{"a", "b"}));
    // A comma with spaces around it yields an empty argument between them.
    EXPECT_EQ(SplitArguments("a , b"), (Args{"a", "", "b"}));
    EXPECT_EQ(SplitArguments("\"a b\" c"), (Args{"\"a b\"", "c"}));
    // Brackets nest: the inner [N] does not close the outer bracket.
    EXPECT_EQ(SplitArguments("[CONTACT [N] x] y"), (Args{"[CONTACT [N] x]", "y"}));
    // Inside quotes a [ opens no bracket, so the quote still ends the argument.
    EXPECT_EQ(SplitArguments("\"open [\" b"), (Args{"\"open [\"", "b"}));
    EXPECT_EQ(SplitArguments("\"\" b"), (Args{"\"\"", "b"}));
    // A trailing blank yields a trailing empty argument.
    EXPECT_EQ(SplitArguments("a "), (Args{"a", ""}));
}

TEST(ReadArgumentTest, DropsOnePairOfQuotesAndReplacesEscapes) {
    EXPECT_EQ(ReadArgument("\"\""), "");
    EXPECT_EQ(ReadArgument("\"a b\""), "a b");
    // Only the outermost pair is removed, so doubled quotes leave one pair behind.
    EXPECT_EQ(ReadArgument("\"\"a\"\""), "\"a\"");
    EXPECT_EQ(ReadArgument("one<13><10>two<9>"), "one\r\ntwo\t");
    // Only a complete <digits> escape is replaced; an unclosed one, or one with a leading zero,
    // stays as text.
    EXPECT_EQ(ReadArgument("<9"), "<9");
    EXPECT_EQ(ReadArgument("<09>"), "<09>");
}

TEST(ValueEscapesTest, EscapesRoundTripAndLiteralEscapesBecomeCharacters) {
    const std::string value = "a\rb\nc\td<x>";
    // Only CR, LF and tab are escaped; "<x>" is no escape, is left as it is and still round-trips.
    EXPECT_EQ(EscapeValue(value), "a<13>b<10>c<9>d<x>");
    EXPECT_EQ(UnescapeValue(EscapeValue(value)), value);
    // UnescapeValue turns any "<9>" text into a tab, whether or not EscapeValue produced it.
    EXPECT_EQ(UnescapeValue("<9>"), "\t");
}

TEST(LeadingWholeNumberTest, ReadsTheNumberTheTextBeginsWith) {
    EXPECT_EQ(LeadingWholeNumber("30"), 30);
    EXPECT_EQ(LeadingWholeNumber("30 MO"), 30);
    // Leading blanks are skipped, a sign is read, and reading stops at the first non-digit.
    EXPECT_EQ(LeadingWholeNumber(" -5x"), -5);
    EXPECT_EQ(LeadingWholeNumber("window"), 0);
    EXPECT_EQ(LeadingWholeNumber(""), 0);
    // Values outside the 32-bit range clamp to the int32 limits instead of wrapping.
    EXPECT_EQ(LeadingWholeNumber("99999999999999"), 2147483647);
    EXPECT_EQ(LeadingWholeNumber("-99999999999999"), -2147483648LL);
}

} // namespace
} // namespace vt
