#include "store/record_layout.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(CutToWidth, NeverSplitsACharacter) {
    // "é" is two bytes: a cut after its first byte steps back before it.
    EXPECT_EQ(cutToWidth("caf\xC3\xA9", 4), "caf");
    EXPECT_EQ(cutToWidth("caf\xC3\xA9", 5), "caf\xC3\xA9");
    EXPECT_EQ(cutToWidth("abc", 10), "abc");
}

TEST(ClipTrailingBlanks, ClipsOnlyTrailingSpaces) {
    EXPECT_EQ(clipTrailingBlanks("  a b  "), "  a b");
    EXPECT_EQ(clipTrailingBlanks("   "), "");
}

} // namespace
} // namespace vt
