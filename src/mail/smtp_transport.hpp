#pragma once
// Sending one composed message over SMTP through libcurl: STARTTLS when the server offers it,
// login when a user name is given, the envelope sender and every recipient (Cc and Bcc
// included), the trace in the protocol log, and libcurl's failures mapped onto the result
// codes of _SendMail.

#include "mail/mail_composer.hpp"
#include "mail/mail_transport.hpp"
#include "mail/protocol_log.hpp"

#include <string>

namespace vt {

// The SMTP port used when the host names none.
inline constexpr int kSmtpPort = 25;

// Sends `mail` to the SMTP server `host` ("name", "name:port" or a full "smtp://" or
// "smtps://" address), logging in as `user` when one is given.
TransportResult SendBySmtp(const std::string& host, const std::string& user,
                           const std::string& password, const ComposedMail& mail, ProtocolLog& log,
                           const TransportProgress& progress);

} // namespace vt
