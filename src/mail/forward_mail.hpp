#pragma once
// Forwarding a text of the program by mail (GenerateEmail): the recipient remembered in
// VTMSG.INI, the direct send with its "Status" box, or, with UseMAPI on, a stored message
// handed to the outside MAPI mail program.

#include "mail/mail_sender.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vt {

namespace forward_texts {
inline constexpr std::string_view kIniFile = "VTMSG.INI";
inline constexpr std::string_view kIniSection = "Email";
inline constexpr std::string_view kRecipientKey = "Recipient";
inline constexpr std::string_view kRecipientNameKey = "RecipientName";
inline constexpr std::string_view kMailer = "Vantoric";
inline constexpr std::string_view kDefaultSubject = "Forwarded Message";
inline constexpr std::string_view kStatusTitle = "Status";
inline constexpr std::string_view kSent = "Message sent.";
inline constexpr std::string_view kNotSent = "Message was not sent.";
inline constexpr std::string_view kMapiProgram = "MAPIMAIL.EXE ";
} // namespace forward_texts

// The widths of the forwarding window's fields and of the forwarded text, in bytes.
inline constexpr std::size_t kForwardRecipientWidth = 255;
inline constexpr std::size_t kForwardRecipientNameWidth = 60;
inline constexpr std::size_t kForwardTitleWidth = 60;
inline constexpr std::size_t kForwardBodyWidth = 4096;

struct ForwardRecipient {
    std::string recipient;
    std::string recipientName;
};

// The recipient last used, from VTMSG.INI in `dataFolder` (section Email).
ForwardRecipient LoadForwardRecipient(const std::filesystem::path& dataFolder);
// Remembers `recipient` in VTMSG.INI; false when the file cannot be written.
bool SaveForwardRecipient(const std::filesystem::path& dataFolder,
                          const ForwardRecipient& recipient);

// Forwards `title` and `body` to `recipient`: with UseMAPI a stored "Email" message handed to
// "MAPIMAIL.EXE <id>", else a direct send (FROM the sender name alone, MAILER "Vantoric", the
// subject the title or "Forwarded Message") followed by the "Status" box. The recipient is
// remembered afterwards. Returns the outcome of the send.
MailOutcome GenerateEmail(MailServices& services, std::string_view title, std::string_view body,
                          const ForwardRecipient& recipient);

} // namespace vt
