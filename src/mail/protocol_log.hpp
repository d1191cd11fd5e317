#pragma once
// The mail library's protocol log ("inmail.log", "inserver.log"): every line exchanged with the
// server and the library's own notes, one per line. Passwords never reach the file: a login
// command is written without its argument.

#include <filesystem>
#include <fstream>
#include <string_view>

namespace vt {

class ProtocolLog {
public:
    // A log written to `file` (emptied first); an empty name or a file that cannot be opened
    // writes nothing.
    explicit ProtocolLog(const std::filesystem::path& file);

    // Writes a note of the library's own.
    void note(std::string_view text);
    // Writes what the server sent, line by line.
    void received(std::string_view text);
    // Writes what was sent to the server, line by line, login secrets hidden.
    void sent(std::string_view text);

private:
    void lines(std::string_view prefix, std::string_view text, bool hideSecrets);

    std::ofstream m_out;
};

} // namespace vt
