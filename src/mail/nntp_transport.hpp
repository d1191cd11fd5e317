#pragma once
// Posting one composed article to a news server (NNTP): greeting, AUTHINFO login when a user
// name is given, POST, the dot-stuffed article and QUIT, each line traced in the protocol log.
// The connection is opened by libcurl ("nntps://" hosts get TLS), so resolving and connecting
// fail with the same codes as mail.

#include "mail/mail_composer.hpp"
#include "mail/mail_transport.hpp"
#include "mail/protocol_log.hpp"

#include <chrono>
#include <string>

namespace vt {

// The news ports used when the host names none.
inline constexpr int kNntpPort = 119;
inline constexpr int kNntpsPort = 563;
// How long the server may take to answer one command.
inline constexpr std::chrono::seconds kNntpReplyTimeout{60};

// Posts `article` (its recipients are the newsgroups) to the news server `host` ("name",
// "name:port", "nntp://name" or "nntps://name"), logging in as `user` when one is given.
TransportResult PostByNntp(const std::string& host, const std::string& user,
                           const std::string& password, const ComposedMail& article,
                           ProtocolLog& log, const TransportProgress& progress);

} // namespace vt
