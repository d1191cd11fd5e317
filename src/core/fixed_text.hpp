#pragma once
// Fixed-width text fields: cut to a byte width without splitting a UTF-8 character, and compared
// after trailing blanks are clipped.

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

// Clips trailing blanks (spaces) from a fixed-width text value; returns the clipped view.
std::string_view clipTrailingBlanks(std::string_view text);

// A fixed-width text value with its trailing blanks clipped, as a string of its own.
std::string Clipped(std::string_view text);

// The longest prefix of `text` of at most `maxBytes` bytes that does not split a UTF-8 character.
std::string_view cutToWidth(std::string_view text, std::size_t maxBytes);

// `text` with its ASCII letters upper-cased and every other byte (UTF-8 included) as it was: the
// case-insensitive form in which names and keywords are compared.
std::string UpperCased(std::string_view text);

// `text` with its ASCII letters lower-cased and every other byte as it was.
std::string LowerCased(std::string_view text);

// Whether `a` and `b` are the same text when ASCII letters are compared without their case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Whether `text` starts with `prefix` when ASCII letters are compared without their case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

} // namespace vt
