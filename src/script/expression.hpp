#pragma once
// The expression language of values written after "=" ("[=AGE(DATE(10,31,1959), TODAY())]").
//
//   expression  := concat [ compare concat ]      compare: = == <> != < <= > >= =>
//   concat      := sum { "&" sum }                joins texts
//   sum         := product { ("+" | "-") product } "+" joins when a side is not a number
//   product     := unary { ("*" | "/" | "%") unary }
//   unary       := ("-" | "+") unary | power
//   power       := primary [ "^" unary ]
//   primary     := number | "text" | 'text' | "(" expression ")" | name "(" [args] ")"
//
// A text that reads as a number counts as one. A comparison gives 1 or 0 (numbers compared as
// numbers, anything else as case-sensitive text). Dates are day numbers. Functions (names in
// any case): TODAY(), DATE(month, day, year), AGE(from, to) -> "65 years", YEAR(d), MONTH(d),
// DAY(d), DATETEXT(d) (the user's date form), YYYYMMDD(d), INT(x), ROUND(x [, places]),
// ABS(x), LEN(t), UPPER(t), LOWER(t), TRIM(t).

#include "core/date_format.hpp"
#include "core/day_number.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vt {

struct ExpressionContext {
    DayNumber today = kNoDate;
    DateStyle dateStyle; // for DATETEXT
};

// Parentheses and calls nest at most this deep; deeper expressions do not evaluate.
inline constexpr int kMaxExpressionDepth = 100;

// The value of `expression` as text (numbers as FormatNumber writes them); nullopt when it is
// malformed or cannot be computed (unknown name, wrong argument, division by zero).
std::optional<std::string> EvaluateExpression(std::string_view expression,
                                              const ExpressionContext& context);

} // namespace vt
