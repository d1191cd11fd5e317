/*
 * Tests EvaluateExpression against a fixed context in which today is 10/31/2024 and dates use the
 * style "d2", so results based on TODAY() and DATETEXT never change. One table pairs valid
 * expressions with their exact text results. A second list holds malformed or uncomputable
 * expressions that must yield no result at all, including very deep nesting.
 */
#include "core/calendar.hpp"
#include "script/expression.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vt {
namespace {

// Fixing today's date makes TODAY() - DATE(10, 30, 2024) equal 1 and AGE(..., today()) equal 65
// years.
const ExpressionContext kContext{MakeDate(10, 31, 2024), DateStyle{"d2", {}}};

std::optional<std::string> eval(const std::string& expression) {
    return EvaluateExpression(expression, kContext);
}

TEST(Expression, ComputesNumbersTextsAndComparisons) {
    const struct {
        const char* expression;
        std::string result;
    } cases[] = {
        {"1+2*3", "7"},
        {"(1+2)*3", "9"},
        {"10/4", "2.5"},
        {"7%3", "1"},
        {"2^10", "1024"},
        {"-2^2", "-4"},
        {"- -3", "3"},
        {" 5 - 2 - 1 ", "2"},
        {"'Hello' & ' ' & \"World\"", "Hello World"},
        {"'It''s'", "It's"},
        {"'Total: ' + 5", "Total: 5"},
        {"'5' + 5", "10"},
        {"3 > 2", "1"},
        {"3 < 2", "0"},
        {"2 => 2", "1"},
        {"2 >= 3", "0"},
        {"'abc' < 'abd'", "1"},
        {"'10' < '9'", "0"},
        {"'a' <> 'A'", "1"},
        {"1+1 = 2", "1"},
        {"DATE(10, 31, 1959)", std::to_string(MakeDate(10, 31, 1959))},
        {"TODAY() - DATE(10, 30, 2024)", "1"},
        {"AGE(DATE(10,31,1959), DATE(10,31,2024))", "65 years"},
        {"AGE(DATE(11,1,1959), DATE(10,31,2024))", "64 years"},
        {"AGE(DATE(2,29,2000), DATE(2,28,2001))", "0 years"},
        {"AGE(DATE(2,29,2000), DATE(3,1,2001))", "1 year"},
        {"age(date(10,31,1959), today())", "65 years"},
        {"YEAR(TODAY()) & '-' & MONTH(TODAY()) & '-' & DAY(TODAY())", "2024-10-31"},
        {"DATETEXT(TODAY()+1)", "11/01/2024"},
        {"YYYYMMDD(DATE(1,2,2003))", "20030102"},
        {"INT(7.9)", "7"},
        {"ROUND(2.345, 2)", "2.35"},
        {"ROUND(2.5)", "3"},
        {"ABS(-4)", "4"},
        {"LEN('abcd')", "4"},
        {"UPPER('MiXed') & LOWER('MiXed')", "MIXEDmixed"},
        {"TRIM('  x  ')", "x"},
    };
    // The cases show how the results are worked out. "-2^2" gives -4, so the power applies before
    // the unary minus. "+" adds when both sides read as numbers ("'5' + 5" gives 10) and joins
    // text otherwise. AGE counts only full years, so 2/29/2000 to 2/28/2001 is 0 years and "1
    // year" uses the singular.
    for (const auto& c : cases) {
        EXPECT_EQ(eval(c.expression), c.result) << c.expression;
    }
}

TEST(Expression, MalformedOrUncomputableExpressionsGiveNoResult) {
    const std::string deep(5000, '(');
    const char* cases[] = {
        "",
        "1+",
        "(1",
        "1)",
        "1 2",
        "1/0",
        "5%0",
        "FOO()",
        "'abc",
        "abc",
        "DATE(1,2)",
        "AGE(5)",
        "AGE(TODAY(), DATE(1,1,1990))",
        "DATE(13.5,1,2000)",
        "'a' - 1",
        "10^400",
        "@",
        "=1",
        "ROUND(1, 9)",
        "DATE(1,1,1700)",
        "TODAY(1)",
    };
    // Each of these must yield an empty optional, not a partial or error text.
    for (const auto* expression : cases) {
        EXPECT_EQ(eval(expression), std::nullopt) << expression;
    }
    EXPECT_EQ(eval(deep + "1"), std::nullopt) << "deep nesting stops instead of overflowing";
    // A chain of 5000 unary minuses must likewise stop with no result.
    EXPECT_EQ(eval(std::string(5000, '-') + "1"), std::nullopt);
}

} // namespace
} // namespace vt
