/*
 * Checks that DateFormatCaption names offered date codes and returns any other code, empty
 * included, unchanged.
 */
#include "store/settings_date_formats.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(DateFormatCaption, NamesOfferedCodesAndShowsOthersAsThemselves) {
    EXPECT_EQ(DateFormatCaption("d3"), "OCT 31,1959");
    EXPECT_EQ(DateFormatCaption("n4b"), "Year Only");
    EXPECT_EQ(DateFormatCaption("d9"), "d9");
    EXPECT_EQ(DateFormatCaption(""), "");
}

} // namespace
} // namespace vt
