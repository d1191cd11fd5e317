/*
 * Writes a text protocol trace. note, received and sent each pass their text with a marker ("* ",
 * "< " or "> ") to lines, which splits it at newlines and writes one marked, CRLF-ended line for
 * each piece. Only the sent side masks commands that carry a secret. When the file did not open,
 * every call writes nothing.
 */
#include "mail/protocol_log.hpp"

#include "core/fixed_text.hpp"

#include <array>

namespace vt {

namespace {

// The line as the log keeps it: a command that carries a secret keeps only its name.
std::string withoutSecret(std::string_view line) {
    static constexpr std::array<std::string_view, 3> kSecretCommands{"AUTH ", "AUTHINFO PASS",
                                                                     "AUTHINFO SASL"};
    // Sixteen bytes cover the longest command. Upper-casing lets "auth plain ..." match as well,
    // and the kept prefix is the command as it was typed.
    const std::string head = UpperCased(line.substr(0, 16));
    for (const auto command : kSecretCommands) {
        if (head.starts_with(command)) {
            return std::string(line.substr(0, command.size())) + " <hidden>";
        }
    }
    return std::string(line);
}

} // namespace

ProtocolLog::ProtocolLog(const std::filesystem::path& file) {
    if (!file.empty()) {
        m_out.open(file, std::ios::binary | std::ios::trunc);
    }
}

void ProtocolLog::note(std::string_view text) {
    lines("* ", text, false);
}

void ProtocolLog::received(std::string_view text) {
    lines("< ", text, false);
}

void ProtocolLog::sent(std::string_view text) {
    lines("> ", text, true);
}

void ProtocolLog::lines(std::string_view prefix, std::string_view text, bool hideSecrets) {
    if (!m_out.is_open()) {
        return;
    }
    std::size_t start = 0;
    // A final newline ends the loop without an extra empty line, so "A\r\nB\r\n" gives two lines.
    // Empty text writes nothing and only flushes.
    while (start < text.size()) {
        auto end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        m_out << prefix << (hideSecrets ? withoutSecret(line) : std::string(line)) << "\r\n";
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    m_out.flush();
}

} // namespace vt
