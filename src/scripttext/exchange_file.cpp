/*
 * Reads and writes script exchange text. Each record is written as escaped fields joined by tabs
 * and ended with LF. Text is parsed back line by line, and the first bad line discards every
 * record and yields a problem instead. Reading checks the file's size before loading it whole.
 * Writing goes to a partial file beside the target and renames it over the target only after the
 * write succeeded.
 */
#include "scripttext/exchange_file.hpp"

#include "core/fixed_text.hpp"
#include "scripttext/value_escapes.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>

namespace vt {
namespace {

constexpr char kSeparator = '\t';
// Far above the largest script a person keeps (a record is at most ~1.6 KB escaped).
constexpr std::uintmax_t kLargestFile = 64u * 1024u * 1024u;

bool isContinuation(unsigned char c) {
    // Continuation bytes have the bit form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        // Lead bytes: 0xxxxxxx is a single byte, 110xxxxx starts two, 1110xxxx three and 11110xxx
        // four. Anything else, such as a stray continuation byte or 0xF8 to 0xFF, is rejected.
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut short by the end of the text is rejected.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (!isContinuation(next)) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // These are the smallest code points for each length, which reject overlong forms. For
        // example, C0 80 decodes to 0, below 0x80, and fails.
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto end = line.find(kSeparator, start);
        // When no tab is left, end is npos and substr takes the rest of the line. So "a\t\tb"
        // gives "a", "" and "b", and each tab adds one field.
        fields.push_back(line.substr(start, end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

// Checks in order: UTF-8 over the raw line, then the field count, then widths. Fields are
// unescaped as they are checked, so `record` can be left partly filled when a problem is returned.
std::optional<std::string> recordProblem(std::string_view line, ExchangeRecord& record) {
    if (!isUtf8(line)) {
        return "it is not UTF-8 text";
    }
    const auto fields = fieldsOf(line);
    if (fields.size() != kExchangeFieldCount) {
        return "it has " + std::to_string(fields.size()) + " fields where a script item has " +
               std::to_string(kExchangeFieldCount);
    }
    // Widths are measured on the text after UnescapeValue, not on the escaped field.
    record.action = UnescapeValue(fields[0]);
    if (record.action.size() > kExchangeActionWidth) {
        return "its action name is longer than " + std::to_string(kExchangeActionWidth) + " bytes";
    }
    for (std::size_t i = 0; i < kExchangeValueCount; ++i) {
        record.values[i] = UnescapeValue(fields[i + 1]);
        if (record.values[i].size() > kExchangeValueWidth) {
            return "value " + std::to_string(i + 1) + " is longer than " +
                   std::to_string(kExchangeValueWidth) + " bytes";
        }
    }
    return std::nullopt;
}

std::string systemError() {
    return std::strerror(errno);
}

} // namespace

// Each record becomes the escaped action followed by a tab and an escaped field for every value,
// ended by LF.
std::string FormatExchangeText(const std::vector<ExchangeRecord>& records) {
    std::string text;
    for (const auto& record : records) {
        text += EscapeValue(record.action);
        for (const auto& value : record.values) {
            text += kSeparator;
            text += EscapeValue(value);
        }
        text += '\n';
    }
    return text;
}

ExchangeFileContent ParseExchangeText(std::string_view text) {
    ExchangeFileContent content;
    int lineNumber = 0;
    std::size_t at = 0;
    // lineNumber also counts empty lines, so a reported number matches the line in the file.
    while (at < text.size()) {
        ++lineNumber;
        auto end = text.find('\n', at);
        // A last line without LF runs to the end of the text.
        auto line = text.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        // Only a CR just before the line end is removed; a CR anywhere else stays in the line.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        ExchangeRecord record;
        if (auto problem = recordProblem(line, record)) {
            // Records from earlier good lines are dropped, so a problem never comes with records.
            content.records.clear();
            content.problem = ExchangeFileProblem{lineNumber, std::move(*problem)};
            return content;
        }
        content.records.push_back(std::move(record));
    }
    return content;
}

ExchangeFileContent ReadExchangeFile(const std::filesystem::path& path) {
    std::error_code error;
    // Measuring first keeps an oversized file from being loaded into memory. A file whose size
    // cannot be read, for example a missing one, becomes a line-0 problem with the system's
    // message.
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return {{}, ExchangeFileProblem{0, error.message()}};
    }
    if (size > kLargestFile) {
        return {{}, ExchangeFileProblem{0, "it is too large for a script file"}};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {{}, ExchangeFileProblem{0, systemError()}};
    }
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    if (file.bad()) {
        return {{}, ExchangeFileProblem{0, systemError()}};
    }
    return ParseExchangeText(text);
}

std::optional<std::string> WriteExchangeFile(const std::filesystem::path& path,
                                             const std::vector<ExchangeRecord>& records) {
    // A random suffix keeps this write's partial file apart from others written for the same path.
    std::random_device seed;
    auto partial = path;
    partial += ".partial-" + std::to_string(seed());
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file) {
            return systemError();
        }
        file << FormatExchangeText(records);
        // Flushing before the check makes write errors still held in the stream's buffer show in
        // its state.
        file.flush();
        if (!file) {
            const auto message = systemError();
            file.close();
            std::error_code ignored;
            // Removal errors are ignored so that the message returned is the write error.
            std::filesystem::remove(partial, ignored);
            return message;
        }
    }
    std::error_code error;
    // The target is replaced only after the full text was written. If the rename fails, the old
    // file is left as it was and the partial file is removed.
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return error.message();
    }
    return std::nullopt;
}

std::string WithExchangeExtension(std::string_view name) {
    // The test ignores case and looks anywhere in the name: "Script.VTS" and "a.vts.bak" stay as
    // they are, while "notes" becomes "notes.vts".
    if (LowerCased(name).find(kExchangeExtension) != std::string::npos) {
        return std::string(name);
    }
    return std::string(name) + std::string(kExchangeExtension);
}

std::string ExchangeProblemMessage(const std::filesystem::path& path,
                                   const ExchangeFileProblem& problem) {
    std::string message = "The script file " + path.string() + " cannot be read";
    if (problem.lineNumber > 0) {
        message += ": line " + std::to_string(problem.lineNumber);
    }
    return message + ": " + problem.what + ". Nothing was imported.";
}

} // namespace vt
