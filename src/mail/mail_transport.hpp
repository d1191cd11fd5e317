#pragma once
// What the mail library's transports (SMTP and news) report and how they are watched while
// they run.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace vt {

// A transport's outcome: a _SendMail result code and, for code 9, the server's reply.
struct TransportResult {
    std::uint32_t code = 0;
    std::string serverReply;
};

// Called as bytes of the message go out (sent so far, in all); returns false to cancel.
using TransportProgress = std::function<bool(std::uint64_t sent, std::uint64_t total)>;

// How long a connection may take to open.
inline constexpr std::chrono::seconds kMailConnectTimeout{30};
// A transfer that moves no byte for this long is given up.
inline constexpr std::chrono::seconds kMailStallTimeout{60};

// Where a server is reached: `host` with a scheme of its own ("smtps://host:465") kept, else
// `scheme` + "://" + host (with `defaultPort` when the host names none).
std::string ServerUrl(const std::string& host, const std::string& scheme, int defaultPort);

} // namespace vt
