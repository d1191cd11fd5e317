#pragma once
// The result codes of _SendMail and the texts the program shows for them.

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

namespace mail_codes {
inline constexpr std::uint32_t kSuccess = 0;
inline constexpr std::uint32_t kBadArguments = 1;
inline constexpr std::uint32_t kCannotReadMailFile = 2;
inline constexpr std::uint32_t kSocketsFailed = 3;
inline constexpr std::uint32_t kResolveFailed = 4;
inline constexpr std::uint32_t kNoSocket = 5;
inline constexpr std::uint32_t kConnectFailed = 6;
inline constexpr std::uint32_t kSendFailed = 7;
inline constexpr std::uint32_t kReceiveFailed = 8;
inline constexpr std::uint32_t kServerError = 9;
inline constexpr std::uint32_t kResolveIpFailed = 10;
inline constexpr std::uint32_t kOutOfMemory = 11;
inline constexpr std::uint32_t kCannotOpenFile = 12;
inline constexpr std::uint32_t kUnknownError = 13;
inline constexpr std::uint32_t kUserCancel = 14;
inline constexpr std::uint32_t kNoRecipients = 15;
// Results above this count as success.
inline constexpr std::uint32_t kSuccessAbove = 1000;
} // namespace mail_codes

// The text shown for result `code`; code 9 is "Mail Server Error:", a carriage return and
// `serverReply` (trailing blanks dropped). Success and unknown codes have their table texts.
std::string MailResultText(std::uint32_t code, std::string_view serverReply = {});

// The result as the program counts it: above 1,000 is success (0).
std::uint32_t EffectiveMailResult(std::uint32_t code);

} // namespace vt
