#pragma once
// The script exchange file (".vts"): UTF-8 text, one record a line, the action and its six values
// separated by tabs. The escapes of CR, LF and tab keep line ends and tabs out of the fields, so
// the separator never occurs inside one.

#include "scripttext/exchange_record.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

inline constexpr std::string_view kExchangeExtension = ".vts";

// Why a file could not be read: the line (counted from 1; 0 for the file as a whole) and what
// is wrong with it.
struct ExchangeFileProblem {
    int lineNumber = 0;
    std::string what;
};

struct ExchangeFileContent {
    std::vector<ExchangeRecord> records;
    std::optional<ExchangeFileProblem> problem; // when set, `records` is empty
};

// The text of a file holding `records`, each line ending in LF.
std::string FormatExchangeText(const std::vector<ExchangeRecord>& records);

// The records of `text`. Lines may end in LF or CR LF; empty lines are skipped. A line that
// does not have seven fields, a field over its width or text that is not UTF-8 makes the whole
// text unreadable: `problem` names the first such line and no record is returned.
ExchangeFileContent ParseExchangeText(std::string_view text);

// The records of the file `path` (see ParseExchangeText); a file that cannot be read, or is
// larger than any script, is a problem of line 0.
ExchangeFileContent ReadExchangeFile(const std::filesystem::path& path);

// Writes `records` to `path`, replacing the file only once the new one is complete. Returns
// the error text when the file cannot be written (the old file, if any, is then unchanged).
std::optional<std::string> WriteExchangeFile(const std::filesystem::path& path,
                                             const std::vector<ExchangeRecord>& records);

// `name` with ".vts" appended unless its lower-cased form contains ".vts" somewhere.
std::string WithExchangeExtension(std::string_view name);

// The message that tells the user a file could not be read: the file, the line and the reason.
std::string ExchangeProblemMessage(const std::filesystem::path& path,
                                   const ExchangeFileProblem& problem);

} // namespace vt
