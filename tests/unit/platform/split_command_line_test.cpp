#include "platform/split_command_line.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

struct SplitCase {
    std::string line;
    std::vector<std::string> words;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, SplitsAsTheOriginalPlatformDoes) {
    EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().words) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandLineTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   ", {}}, SplitCase{"prog", {"prog"}},
                      SplitCase{"  prog  a   b ", {"prog", "a", "b"}},
                      SplitCase{"prog\ta\tb", {"prog", "a", "b"}},
                      SplitCase{"\"/opt/my app/run\" x", {"/opt/my app/run", "x"}},
                      // The program's name has no escapes; a quote in the middle belongs to it.
                      SplitCase{"C:\\dir\\ \"a b\"", {"C:\\dir\\", "a b"}},
                      SplitCase{"p a\"b c\"d", {"p", "ab cd"}}, SplitCase{"p \"\"", {"p", ""}},
                      SplitCase{"p \"a \"\"q\"\" b\"", {"p", "a \"q\" b"}},
                      SplitCase{"p a\\\\\"b c\"", {"p", "a\\b c"}},
                      SplitCase{"p a\\\"b", {"p", "a\"b"}},
                      SplitCase{"p a\\\\b\\", {"p", "a\\\\b\\"}},
                      // An unclosed quote runs to the end of the line.
                      SplitCase{"p \"a b", {"p", "a b"}}, SplitCase{"\"my prog", {"my prog"}}));

} // namespace
} // namespace vt
