/*
 * Converts carriage returns, line feeds and tabs to and from their "<13>", "<10>" and "<9>"
 * escapes. Both directions use the same three-entry table.
 */
#include "scripttext/value_escapes.hpp"

#include <array>

namespace vt {
namespace {

struct Escape {
    char character;
    std::string_view text;
};

constexpr std::array kEscapes{Escape{'\r', "<13>"}, Escape{'\n', "<10>"}, Escape{'\t', "<9>"}};

} // namespace

std::string EscapeValue(std::string_view value) {
    std::string result;
    result.reserve(value.size());
    for (const char c : value) {
        bool escaped = false;
        for (const auto& escape : kEscapes) {
            if (c == escape.character) {
                result += escape.text;
                escaped = true;
                break;
            }
        }
        if (!escaped) {
            result += c;
        }
    }
    return result;
}

std::string UnescapeValue(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '<') {
            for (const auto& escape : kEscapes) {
                // A "<" that starts none of the three escapes is copied as it is, so "<1" or
                // "<130" passes through unchanged apart from a leading "<13>".
                if (text.substr(i).starts_with(escape.text)) {
                    result += escape.character;
                    i += escape.text.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            result += text[i++];
        }
    }
    return result;
}

} // namespace vt
