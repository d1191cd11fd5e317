#pragma once
// Arguments of a script text line: how a value is written (escaped, quoted when it must be) and
// how the rest of a line is split back into values.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The written form of an empty argument.
inline constexpr std::string_view kEmptyArgument = "\"\"";

// `value` as one written argument: escaped; a value that is exactly two double quotes counts as
// empty and one enclosing pair of double quotes is dropped; then enclosed in double quotes
// (leading and trailing blanks dropped inside) when it holds a blank before its last non-blank
// character, a "/", a "\", or anything that would not read back as this one argument (a comma,
// an unbalanced bracket); an empty value is two double quotes; any other value loses its
// trailing blanks.
std::string WriteArgument(std::string_view value);

// The arguments of `rest` as written: a space or a comma outside double quotes and outside
// square brackets ends an argument (blanks after it are skipped); what remains is the last one.
// An empty `rest` has no arguments.
std::vector<std::string> SplitArguments(std::string_view rest);

// The value of one written argument: two double quotes read as empty, one enclosing pair of
// double quotes is dropped, and the escapes are replaced.
std::string ReadArgument(std::string_view written);

// The whole number `text` begins with (an optional sign, then digits; leading blanks skipped),
// held to the 32-bit range; 0 when it begins with no number.
std::int32_t LeadingWholeNumber(std::string_view text);

// Whether `text` is one or more decimal digits and nothing else.
bool IsDigits(std::string_view text);

} // namespace vt
