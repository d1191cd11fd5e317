#pragma once
// The command lines of the outside transfer programs that FTP Upload, FTP Download and HTTP
// Download items become when a script is loaded.

#include "store/script_item_body.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vt {

// The transfer programs, started by name (they live beside the program).
inline constexpr std::string_view kFtpProgram = "VTFTP";
inline constexpr std::string_view kHttpProgram = "HTTPGET";

// One argument of a transfer command line: unquoted first (two double quotes alone become
// empty; one pair of surrounding double quotes is removed), then enclosed in double quotes when
// it holds a blank, a slash or a backslash; an empty argument is written as two double quotes.
std::string QuoteTransferArgument(std::string_view argument);

// The transfer command line for a File Actions item of sub-action "FTP Upload", "FTP Download"
// or "HTTP Download"; nullopt for any other item.
//   FTP Upload:    VTFTP U local remote host user password
//   FTP Download:  VTFTP D remote local host user password
//   HTTP Download: HTTPGET url save-as /AUTO
std::optional<std::string> TransferCommandLine(const ScriptItemBody& item);

} // namespace vt
