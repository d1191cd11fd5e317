#pragma once
// Sending stored messages: the assembly of one mail, a mass mailing to a contact category and
// a news posting into the mail object, the call of the mail library, and the outcome (event
// log entries, the script values "Mail", "MailError", "EmailHost" ..., the error boxes).

#include "mail/mail_message.hpp"
#include "mail/mail_services.hpp"
#include "store/message_record.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

namespace mail_texts {
inline constexpr std::string_view kSendingEmail = "Sending Email...";
inline constexpr std::string_view kMailErrorKind = "Mail Error";
inline constexpr std::string_view kNewsErrorKind = "News Error";
inline constexpr std::string_view kScriptKind = "Script";
inline constexpr std::string_view kSentPrefix = "Sent ";
inline constexpr std::string_view kErrorPrefix = "Error:  ";
inline constexpr std::string_view kCouldNotSendPrefix = "Could not send ";
inline constexpr std::string_view kNoRecipients = "No recipients";
inline constexpr std::string_view kSent = "Sent";
inline constexpr std::string_view kError = "Error";
inline constexpr std::string_view kNone = "None";
inline constexpr std::string_view kCopyToSender = " (Copy to Sender)";
inline constexpr std::string_view kMassMailingErrorTitle = "Error Sending Mass Mailing";
inline constexpr std::string_view kNewsErrorTitle = "Error Sending News Article";
inline constexpr std::string_view kContactReadError = "Error retrieving contact information ";
inline constexpr std::string_view kErrorTitle = "Error";
inline constexpr std::string_view kNotSetUpTitle = "Error!";
inline constexpr std::string_view kMailNotSetUp =
    "Email not setup.  Select File->Setup, Email tab, and fill in the required information.";
inline constexpr std::string_view kNewsNotSetUp =
    "Email (News) not setup. Select File->Setup, Email tab, and fill in the required "
    "information.";
inline constexpr std::string_view kErrorSendingMessage = "Error sending message";
inline constexpr std::string_view kNotApplicable = "N/A";
inline constexpr std::string_view kMailLogFile = "inmail.log";
inline constexpr std::string_view kNewsLogFile = "inserver.log";
inline constexpr std::string_view kDebugIniSection = "E-mail";
} // namespace mail_texts

// The body buffer of a stored message, in bytes.
inline constexpr std::size_t kMessageBodyWidth = 10000;
// The organisation header takes this many bytes of the setting.
inline constexpr std::size_t kOrgWidth = 20;
// The program's name in the mailer header takes this many bytes.
inline constexpr std::size_t kProductNameWidth = 32;

// Who asked for the send: a script's "Send Email" item or a window.
enum class SendOrigin { Script, Window };

// How one send went: the result (0 success, 1 not set up or unreadable, else the library's
// code) and its text.
struct MailOutcome {
    std::uint32_t code = 0;
    std::string errorText; // empty on success
};

// Sends `message` by its type: "News" posts it, "Mass Mailing" mails the contact category,
// anything else is one mail. Logs and records the outcome as the senders do; boxes for a mass
// mailing or news failure and for missing settings.
MailOutcome SendStoredMessage(MailServices& services, const MessageRecord& message);

// A script's "Send Email" item: reads message `emailId` ("Error sending message" logged and 1
// returned when it cannot be read), sends it, stores the result as "EmailExitCode" and, on
// success, sets the message's last-sent date to today.
std::uint32_t SendMessageFromScript(MailServices& services, std::int32_t emailId);

// Sets the last-sent date of message `emailId` to today, reading it again first. Returns false
// when the message cannot be read or written.
bool MarkMessageSent(MailServices& services, std::int32_t emailId);

// Hands `message` to the mail library: builds its parameter block (a "CopyQueueToMemory" box
// for a list that cannot be built), calls the library with "Sending Email..." as progress
// text, and frees the blocks. Returns the result (above 1,000 counted as 0) and its text.
MailOutcome CallMailLibrary(MailServices& services, const MailMessage& message);

// A stored message put into the mail object, with the number of recipients it counts.
struct AssembledMail {
    MailMessage message;
    std::size_t recipients = 0; // To entries and the category's contacts
};

// Puts `record` into the mail object for its kind: server, sender, organisation, mailer,
// expanded subject and body, recipients (a mass mailing adds the sender as To and every
// contact of its category as Bcc), Cc, Bcc and the attachments of its field.
AssembledMail AssembleStoredMessage(MailServices& services, const MessageRecord& record);

} // namespace vt
