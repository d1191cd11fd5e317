/*
 * Checks how numeric results from the mail library become user-facing texts, and how large results
 * count as success. Any code without its own text falls back to "Unknown error".
 */
#include "mail/mail_results.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(MailResults, EveryCodeHasItsText) {
    const struct {
        std::uint32_t code;
        const char* text;
    } cases[] = {
        {1, "Bad arguments from form"},
        {2, "Unable to open temporary mailfile for read"},
        {3, "Failed to start sockets"},
        {4, "Failed to resolve host"},
        {5, "Failed to obtain socket handle"},
        {6, "Failed to connect. Mail Server not found!"},
        {7, "Failed to send"},
        {8, "Failed to receive"},
        {10, "Failed to resolve the host IP name"},
        {11, "Out of memory"},
        {12, "Failed to open temporary file"},
        {13, "Unknown error"},
        {14, "User Cancel"},
        {15, "No recipiens specified"},
        {16, "Unknown error"},
        {999, "Unknown error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MailResultText(c.code), c.text) << c.code;
    }
    // Code 9 carries the server's reply: trailing blanks are cut and the reply follows "Mail
    // Server Error:" and a carriage return.
    EXPECT_EQ(MailResultText(9, "550 No such user   "), "Mail Server Error:\r550 No such user");
}

TEST(MailResults, ResultsAbove1000CountAsSuccess) {
    EXPECT_EQ(EffectiveMailResult(1200), 0u);
    // The bound is strict: 1,000 itself stays an error code, and only values above it become 0.
    EXPECT_EQ(EffectiveMailResult(1000), 1000u);
    EXPECT_EQ(EffectiveMailResult(9), 9u);
}

} // namespace
} // namespace vt
