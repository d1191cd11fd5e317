#pragma once
// Fixed-width text fields: cut to a byte width without splitting a UTF-8 character, and compared
// after trailing blanks are clipped.

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

// Clips trailing blanks (spaces) from a fixed-width text value; returns the clipped view.
std::string_view clipTrailingBlanks(std::string_view text);

// The longest prefix of `text` of at most `maxBytes` bytes that does not split a UTF-8 character.
std::string_view cutToWidth(std::string_view text, std::size_t maxBytes);

// `text` with its ASCII letters upper-cased and every other byte (UTF-8 included) as it was: the
// case-insensitive form in which names and keywords are compared.
std::string UpperCased(std::string_view text);

} // namespace vt
