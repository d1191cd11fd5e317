/*
 * Turns _SendMail result codes into the texts shown for them by indexing a sixteen-entry table
 * with the code, and folds results above kSuccessAbove into success.
 */
#include "mail/mail_results.hpp"

#include "core/fixed_text.hpp"

#include <array>

namespace vt {

namespace {

// Entries sit at the index of their mail_codes value, so the order must match that numbering.
constexpr std::array<std::string_view, 16> kTexts{
    "success",
    "Bad arguments from form",
    "Unable to open temporary mailfile for read",
    "Failed to start sockets",
    "Failed to resolve host",
    "Failed to obtain socket handle",
    "Failed to connect. Mail Server not found!",
    "Failed to send",
    "Failed to receive",
    "Mail Server Error:",
    "Failed to resolve the host IP name",
    "Out of memory",
    "Failed to open temporary file",
    "Unknown error",
    "User Cancel",
    "No recipiens specified",
};

} // namespace

std::string MailResultText(std::uint32_t code, std::string_view serverReply) {
    // A code past the table, such as 16 or 1000, shows the "Unknown error" text.
    if (code >= kTexts.size()) {
        return std::string(kTexts[mail_codes::kUnknownError]);
    }
    std::string text(kTexts[code]);
    if (code == mail_codes::kServerError) {
        text += "\r";
        text += clipTrailingBlanks(serverReply);
    }
    return text;
}

std::uint32_t EffectiveMailResult(std::uint32_t code) {
    // For example, 1001 becomes 0, while 1000 stays 1000 and later reads as "Unknown error".
    return code > mail_codes::kSuccessAbove ? mail_codes::kSuccess : code;
}

} // namespace vt
