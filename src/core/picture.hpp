#pragma once
// Text pictures, used by lists, logs, exports and imports: @s20, @n3, @n6, @n-2b, @d3, @d17,
// @d17b, @t3, @t4, @t7, @t7b (and the other @d1..@d18, @t1..@t8 forms). A picture formats a
// value to text and parses the same text back.

#include "core/date_format.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// A numeric, date or time value shown through `picture`. A trailing "b" shows 0 as blank.
std::string FormatPicture(std::int32_t value, std::string_view picture,
                          const LocaleForms& locale = {});

// Text shown through an @s picture: cut to its width (never inside a UTF-8 character).
std::string FormatPicture(std::string_view text, std::string_view picture);

// The value that `text` shows through `picture` (a number, a day number or a time); blank text
// is 0; nullopt when the text does not fit the picture.
std::optional<std::int32_t> ParsePicture(std::string_view text, std::string_view picture,
                                         const LocaleForms& locale = {});

} // namespace vt
