#include "script/compare_value.hpp"
#include "support/value_fixture.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

class CompareValueTest : public test::ValueFixture {};

TEST_F(CompareValueTest, ComparesAsTheIfValueExamplesSay) {
    m_values.set("FileExists", "1");
    m_values.set("first", "abc");
    m_values.set("ten", "10");
    m_values.set("padded", "ab");
    m_values.set("word#", "abc");
    m_values.set("limit", "9");
    const struct {
        const char* name;
        const char* op;
        const char* compareTo;
        bool result;
    } cases[] = {
        {"FILEEXISTS", "=", "1", true},
        {"FILEEXISTS", "<>", "1", false},
        {"first", "<", "abd", true},
        {"first", "=", "ABC", false}, // texts compare case-sensitively
        {"ten", "<", "9", false},     // numbers, since they are not 0
        {"ten", ">", "9", true},
        {"ten", "=", "10.00", true},
        {"ten", "=>", "10", true},
        {"ten", "<=", "10", true},
        {"ten", ">=", "10", false}, // not an operator of If Value...
        {"ten", "==", "10", false},
        {"padded", "=", "ab  ", true}, // blank-padded
        {"padded", "<", "ab!", true},
        {"word#", "=", "0", true},     // "#" compares numbers: "abc" reads 0
        {"first", "=", "0", false},    // otherwise both 0 means a text comparison
        {"ten", ">", "[limit]", true}, // a compare-to in brackets is translated
        {"ten", "=", "limit", false},  // ... otherwise taken as written
        {"DATE", ">", "19991030", true},
        {"TIME", "<", "140510", true},
        {"missing", "=", "", true},
        {"ten", "=  ", "10", true}, // the operator field may be padded
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareValue(context(), c.name, c.op, c.compareTo), c.result)
            << c.name << ' ' << c.op << ' ' << c.compareTo;
    }
}

TEST_F(CompareValueTest, NumericNamesCompareNumbersEvenWhenBothAreZero) {
    m_values.set("FileSize", "0");
    EXPECT_TRUE(CompareValue(context(), "FILESIZE", "=", "none"));
    m_values.set("plain", "0");
    EXPECT_FALSE(CompareValue(context(), "plain", "=", "none"));
}

} // namespace
} // namespace vt
