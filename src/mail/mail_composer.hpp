#pragma once
// The text of a mail or news message as the mail library sends it: checked headers (an address
// or header text with a line break or other control character is refused, so no header can be
// injected), words outside ASCII encoded, a quoted-printable UTF-8 body, attachments in base64,
// and the envelope's sender and recipients (Bcc only there).

#include "mail/mail_message.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The Date and Message-ID header values of one message.
struct MailStamp {
    std::string date;      // "Tue, 02 Jan 2024 10:00:00 +0100"
    std::string messageId; // "<...@...>"
};

struct ComposedMail {
    std::uint32_t code = 0; // 0, or the _SendMail result that stops the send
    std::string problem;    // what was wrong, for the protocol log
    std::string text;       // headers, a blank line and the body, lines ending in CR LF
    std::string envelopeFrom;
    std::vector<std::string> recipients; // addresses (mail) or newsgroups (news)
};

// Composes `message` for its SERVERMODE (1 mail, 2 news). Results: 1 for a malformed address
// or header text, 15 when there is no recipient, 12 when an attachment cannot be read.
ComposedMail ComposeMail(const MailMessage& message, const MailStamp& stamp);

// The single addresses of one address entry: split at "," and ";", blanks around removed.
std::vector<std::string> SplitAddresses(std::string_view entry);

// Whether `address` is one mail address: local part "@" domain, no blanks, brackets, quotes,
// separators or control characters, at most 254 bytes.
bool IsValidMailAddress(std::string_view address);

// `bytes` in base64, in lines of 76 characters ending in CR LF.
std::string Base64Lines(std::string_view bytes);

// `text` (lines ending in LF or CR LF) in quoted-printable, lines ending in CR LF.
std::string QuotedPrintable(std::string_view text);

// `text` as a header value: as it is when plain ASCII, else RFC 2047 encoded words.
std::string EncodedHeaderText(std::string_view text);

} // namespace vt
