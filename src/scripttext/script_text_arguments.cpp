/*
 * Converts single values to and from the written form of an argument on a script text line.
 * WriteArgument escapes a value and adds double quotes only when the bare form has a blank inside,
 * a slash or a backslash, or fails a split test. That test runs SplitArguments itself, so writing
 * and splitting agree. SplitArguments cuts a line's rest at spaces and commas outside quotes and
 * brackets, and keeps the quotes in each piece. ReadArgument then strips one enclosing pair and
 * unescapes the result.
 */
#include "scripttext/script_text_arguments.hpp"

#include "core/fixed_text.hpp"
#include "scripttext/value_escapes.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

namespace vt {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return clipTrailingBlanks(text.substr(first));
}

bool enclosedInQuotes(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

// A blank with a non-blank character after it somewhere.
bool hasInnerBlank(std::string_view text) {
    // Example: "a b" has its last non-blank at 2 and a blank in "a" plus space before it, so it is
    // true; "ab  " leaves only "a" to search, so it is false.
    const auto lastNonBlank = text.find_last_not_of(' ');
    return lastNonBlank != std::string_view::npos &&
           text.substr(0, lastNonBlank).find(' ') != std::string_view::npos;
}

// Whether `text`, written as it is, reads back as itself without taking in the argument after it
// (a comma or an unclosed bracket would). A lone double quote is left alone: no quoting can keep
// it from opening a quoted stretch.
bool readsBackAsItself(std::string_view text) {
    if (std::count(text.begin(), text.end(), '"') % 2 == 1) {
        return true;
    }
    // Appending a second argument shows whether the text would swallow it. For the text "a,b",
    // "a,b x" splits into three pieces, and "[a x" stays one piece, so both are quoted.
    const auto arguments = SplitArguments(std::string(text) + " x");
    return arguments.size() == 2 && arguments.front() == text;
}

} // namespace

std::string WriteArgument(std::string_view value) {
    std::string text = EscapeValue(value);
    if (text == kEmptyArgument) {
        text.clear();
    } else if (enclosedInQuotes(text)) {
        text = text.substr(1, text.size() - 2);
    }
    const auto clipped = clipTrailingBlanks(text);
    if (clipped.empty()) {
        return std::string(kEmptyArgument);
    }
    if (hasInnerBlank(text) || text.find_first_of("/\\") != std::string::npos ||
        !readsBackAsItself(clipped)) {
        return '"' + std::string(trimmedBlanks(text)) + '"';
    }
    return std::string(clipped);
}

std::vector<std::string> SplitArguments(std::string_view rest) {
    std::vector<std::string> arguments;
    if (rest.empty()) {
        return arguments;
    }
    std::string current;
    bool quoted = false;
    int bracketDepth = 0;
    std::size_t i = 0;
    while (i < rest.size()) {
        const char c = rest[i++];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '[') {
            ++bracketDepth;
        } else if (!quoted && c == ']') {
            // A stray "]" never takes the depth below zero, so it cannot hold later separators
            // back.
            bracketDepth = std::max(0, bracketDepth - 1);
        } else if (!quoted && bracketDepth == 0 && (c == ' ' || c == ',')) {
            // Quotes and brackets stay in the piece for ReadArgument to strip. Only blanks after a
            // separator are skipped, so adjacent separators give empty pieces: "a , b" yields "a",
            // "" and "b".
            arguments.push_back(std::move(current));
            current.clear();
            while (i < rest.size() && rest[i] == ' ') {
                ++i;
            }
            continue;
        }
        current += c;
    }
    arguments.push_back(std::move(current));
    return arguments;
}

std::string ReadArgument(std::string_view written) {
    if (written == kEmptyArgument) {
        return {};
    }
    if (enclosedInQuotes(written)) {
        written = written.substr(1, written.size() - 2);
    }
    return UnescapeValue(written);
}

std::int32_t LeadingWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Capping at one past the int32 maximum keeps the int64 from overflowing on long digit
        // runs. It also lets the negative case reach the int32 minimum exactly: "-99999999999"
        // gives -2147483648.
        value = std::min(kLimit + 1, value * 10 + (text[i] - '0'));
    }
    if (negative) {
        return static_cast<std::int32_t>(-value);
    }
    return static_cast<std::int32_t>(std::min(kLimit, value));
}

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

} // namespace vt
