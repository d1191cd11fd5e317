/*
 * Builds transfer program command lines from File Actions items. Each argument passes through
 * QuoteTransferArgument and is joined with single blanks in the order each program takes them.
 */
#include "script/transfer_command.hpp"

#include "core/fixed_text.hpp"
#include "script/ftp_credentials.hpp"
#include "script/script_actions.hpp"

namespace vt {
namespace {

namespace c = script_choices;

std::string argument(const std::string& field) {
    return QuoteTransferArgument(clipTrailingBlanks(field));
}

} // namespace

std::string QuoteTransferArgument(std::string_view text) {
    // For example, "C:\My Files" with its quotes loses them and then gets them back because of the
    // blank; a.txt stays bare; a lone quote character is kept as it is.
    if (text == "\"\"") {
        text = {};
    } else if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    if (text.empty()) {
        return "\"\"";
    }
    if (text.find_first_of(" /\\") != std::string_view::npos) {
        return "\"" + std::string(text) + "\"";
    }
    return std::string(text);
}

std::optional<std::string> TransferCommandLine(const ScriptItemBody& item) {
    if (clipTrailingBlanks(item.Action) != script_actions::kFileActions) {
        return std::nullopt;
    }
    const auto kind = clipTrailingBlanks(item.DDEType);
    const auto first = argument(item.Command);
    const auto second = argument(item.Path);
    if (kind == c::kHttpDownload) {
        return std::string(kHttpProgram) + " " + first + " " + second + " /AUTO";
    }
    if (kind != c::kFtpUpload && kind != c::kFtpDownload) {
        return std::nullopt;
    }
    // User and password come from one field split by SplitFtpCredentials; they are quoted but not
    // clipped here.
    const auto credentials = SplitFtpCredentials(item.DDEApplicationTopic);
    const auto host = argument(item.DDEApplicationName);
    const auto user = QuoteTransferArgument(credentials.user);
    const auto password = QuoteTransferArgument(credentials.password);
    // Upload names the local file first, download the remote path; each item keeps the
    // first-named file in its first parameter.
    const char* direction = kind == c::kFtpUpload ? " U " : " D ";
    // For example, uploading C:\x.txt to /pub/x.txt on host h with user u and password p gives
    // VTFTP U "C:\x.txt" "/pub/x.txt" h u p.
    return std::string(kFtpProgram) + direction + first + " " + second + " " + host + " " + user +
           " " + password;
}

} // namespace vt
