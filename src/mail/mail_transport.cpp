#include "mail/mail_transport.hpp"

namespace vt {

std::string ServerUrl(const std::string& host, const std::string& scheme, int defaultPort) {
    if (host.find("://") != std::string::npos) {
        return host;
    }
    // A port is named after the last colon outside an IPv6 literal's brackets.
    const auto bracket = host.rfind(']');
    const auto colon = host.rfind(':');
    const bool hasPort =
        colon != std::string::npos && (bracket == std::string::npos || colon > bracket);
    return scheme + "://" + host +
           (hasPort || defaultPort == 0 ? "" : ":" + std::to_string(defaultPort));
}

} // namespace vt
