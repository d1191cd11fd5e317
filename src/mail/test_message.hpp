#pragma once
// The Options window's "&Test Settings": a test message to the user's own address through the
// SMTP sender (or the outside MAPI program), with the box that reports how it went.

#include "mail/mail_services.hpp"
#include "platform/dialogs.hpp"
#include "store/settings.hpp"

#include <chrono>
#include <string>
#include <string_view>

namespace vt {

namespace test_message_texts {
inline constexpr std::string_view kMissingTitle = "Error";
inline constexpr std::string_view kMissing = "You must enter your reply to address and mail host.";
inline constexpr std::string_view kSubject = "Test E-mail";
inline constexpr std::string_view kBodyStart = "This is a test e-mail from ";
inline constexpr std::string_view kUnknownName = "Unknown";
inline constexpr std::string_view kSentTitle = "Success";
inline constexpr std::string_view kSent = "Test message sent without errors.";
inline constexpr std::string_view kNotSentTitle = "Warning";
inline constexpr std::string_view kNotSent = "Test message not sent.\r\n\r\nError:  ";
inline constexpr std::string_view kMapiProgram = "MAPIMAIL.EXE";
inline constexpr std::string_view kMapiTitle = "Status";
inline constexpr std::string_view kMapiSent =
    "Test message sent.  If you did not receive any errors during this process, check your "
    "e-mail account in a few minutes to confirm that a test message has been received.";
} // namespace test_message_texts

// How long the outside MAPI program may take before the test stops waiting for it.
inline constexpr std::chrono::seconds kMapiWaitLimit{120};

// The box a test reports with.
struct TestMessageBox {
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::Information;
};

// Sends the test message with the mail settings `typed` (as the Options window holds them),
// shows the box that reports the result through the services' dialogs and returns it. The
// outside MAPI program is waited for at most `mapiWait`.
TestMessageBox SendTestMessage(MailServices& services, const Settings& typed,
                               std::chrono::milliseconds mapiWait = kMapiWaitLimit);

} // namespace vt
