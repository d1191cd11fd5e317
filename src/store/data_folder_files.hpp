#pragma once
// Files beside the database in the data folder that more than one part of the program reads.

#include <string_view>

namespace vt {

// Diagnostic switches: the mail protocol trace and the event log's trimming notes.
inline constexpr std::string_view kDebugIniFile = "DEBUG.INI";
// The service edition's program; its presence means the service edition is installed.
inline constexpr std::string_view kServiceProgramFile = "VTNT.EXE";
// The service edition's shared INI file (its next task, and the key that makes it reload).
inline constexpr std::string_view kServiceIniFile = "VTNT.INI";

} // namespace vt
