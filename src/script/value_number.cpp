/*
 * Converts between value texts and numbers. ParseNumber accepts only trimmed plain decimals.
 * NumericReading rounds them to two decimals and falls back to 0. Hundredths turns a number into a
 * whole count of hundredths. FormatNumber writes a number with up to six decimals and no trailing
 * zeros.
 */
#include "script/value_number.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vt {

namespace {

constexpr int kWrittenDecimals = 6;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only plain decimal notation: from_chars would also take exponents, "inf" and "nan".
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            // A second point or any other character, such as the "e" of "1e5" or the comma of
            // "1,5", rejects the whole text.
            return std::nullopt;
        }
    }
    // The loop alone would let through texts with no digits, such as "", "-", "." or "+.", so they
    // are rejected here.
    if (!digits) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

double NumericReading(std::string_view text) {
    const auto number = ParseNumber(text);
    if (!number || !std::isfinite(*number)) {
        return 0;
    }
    // Rounds half away from zero to two decimals: "3.14159" gives 314.159, which rounds to 314 and
    // reads as 3.14.
    return std::round(*number * 100) / 100;
}

std::int64_t Hundredths(double number) {
    return std::llround(number * 100);
}

std::string FormatNumber(double number) {
    if (number == 0) {
        return "0"; // also for -0
    }
    // Wide enough for any finite double with six decimals: at most 309 integer digits, plus a
    // sign, a point and the six decimals.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", kWrittenDecimals, number);
    std::string text = buffer;
    const auto point = text.find('.');
    if (point != std::string::npos) {
        // For example, 1.5 prints as "1.500000" and trims to "1.5", while 2 prints as "2.000000"
        // and trims to "2".
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // A tiny negative such as -0.0000001 prints as "-0.000000" and trims to "-0", which is written
    // as "0".
    if (text == "-0") {
        return "0";
    }
    return text;
}

} // namespace vt
