/*
 * Tests for the value store and the number helpers. Names and texts are cut to fixed widths, and
 * names compare without case. Each stored text also keeps a numeric reading. ParseNumber and
 * FormatNumber fix which texts count as numbers and how numbers are written.
 */
#include "script/value_number.hpp"
#include "script/value_store.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vt {
namespace {

// The second set replaces the first entry instead of adding one, and the name is kept upper-cased.
TEST(ValueStore, NamesAreCaseInsensitiveAndKeptInUpperCase) {
    ValueStore values;
    values.set("Mail", "Sent");
    values.set("MAIL", "Error");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values.find("mail")->name, "MAIL");
    EXPECT_EQ(values.text("mAiL"), "Error");
    EXPECT_EQ(values.text("Other"), "") << "a name never stored reads as empty";
    EXPECT_EQ(values.find("Other"), nullptr);
}

TEST(ValueStore, CutsNamesAndTextsToTheirWidthsAndClipsTrailingBlanks) {
    ValueStore values;
    const std::string longName(40, 'n');
    values.set(longName, std::string(300, 'x') + "tail");
    // Only the first 32 characters of a name count, so any name sharing that prefix finds the same
    // entry.
    const StoredValue* stored = values.find(longName.substr(0, 32) + "ignored");
    ASSERT_NE(stored, nullptr) << "names differing after 32 characters are one name";
    EXPECT_EQ(stored->name.size(), 32u);
    EXPECT_EQ(stored->text.size(), 255u);

    values.set("padded  ", "value   ");
    EXPECT_EQ(values.text("PADDED"), "value") << "the stored text keeps its blanks, reading clips";
    EXPECT_EQ(values.find("padded")->text, "value   ");
}

// Rounding to two decimals turns 12.345 into 12.35, and surrounding blanks are allowed.
TEST(ValueStore, KeepsTheNumericReadingOfTheText) {
    ValueStore values;
    values.set("size", " 12.345 ");
    values.set("word", "12 apples");
    EXPECT_DOUBLE_EQ(values.find("size")->number, 12.35) << "two decimal places, rounded";
    EXPECT_DOUBLE_EQ(values.find("word")->number, 0) << "a text that is not a number reads 0";
}

// Only an optional sign, digits and at most one point parse, with at least one digit and optional
// blanks around them.
TEST(ValueNumber, ParsesPlainDecimalsOnly) {
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-3.5", -3.5},
        {"+7", 7},
        {" .25 ", .25},
        {"10.", 10},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1e5", std::nullopt},
        {"inf", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber(c.text), c.number) << '"' << c.text << '"';
    }
}

// Rounding to six decimals and dropping trailing zeros makes 0.1+0.2 read 0.3 and -0 read 0.
TEST(ValueNumber, WritesNumbersWithoutNeedlessDecimals) {
    const struct {
        double number;
        const char* text;
    } cases[] = {{2, "2"},
                 {1.5, "1.5"},
                 {-0.25, "-0.25"},
                 {0.1 + 0.2, "0.3"},
                 {-0.0, "0"},
                 {1e12, "1000000000000"},
                 {1.0 / 3, "0.333333"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.number), c.text) << c.number;
    }
}

} // namespace
} // namespace vt
