#pragma once
// The escapes that keep line breaks and tabs out of script values in the text and exchange
// formats: carriage return "<13>", line feed "<10>", tab "<9>".

#include <string>
#include <string_view>

namespace vt {

// `value` with every carriage return, line feed and tab replaced by its escape.
std::string EscapeValue(std::string_view value);

// `text` with every "<13>", "<10>" and "<9>" (exactly so, case-sensitive) replaced by the
// character it stands for.
std::string UnescapeValue(std::string_view text);

} // namespace vt
