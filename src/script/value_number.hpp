#pragma once
// Numbers of the value store: how a text reads as a number, and how a number is written back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// The number `text` spells: blanks around it, an optional sign, digits with an optional
// decimal point ("12", "-3.5", " .25 "); nullopt for anything else.
std::optional<double> ParseNumber(std::string_view text);

// The numeric reading of a value's text: ParseNumber rounded to two decimal places, 0 when the
// text is not a number.
double NumericReading(std::string_view text);

// `number` in hundredths, rounded (how stored numbers compare).
std::int64_t Hundredths(double number);

// `number` as text: no decimal point for whole numbers, else up to six decimals without
// trailing zeros ("2", "1.5", "-0.25").
std::string FormatNumber(double number);

} // namespace vt
