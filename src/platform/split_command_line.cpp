/*
 * Splits one command line into words. Leading blanks are skipped. The first word is read as the
 * program, with quotes but no escapes. Each later word is read character by character, where runs
 * of backslashes, quote toggles and doubled quotes decide what reaches the word. Blanks end a word
 * only outside quotes.
 */
#include "platform/split_command_line.hpp"

namespace vt {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size() && isBlank(line[at])) {
        ++at;
    }
    // An empty or all-blank line gives no words at all, not a single empty program name.
    if (at == line.size()) {
        return words;
    }

    // The program name knows no escapes: a path may end in a backslash.
    std::string program;
    if (line[at] == '"') {
        const auto close = line.find('"', at + 1);
        const auto end = close == std::string_view::npos ? line.size() : close;
        program = std::string(line.substr(at + 1, end - at - 1));
        // An unclosed quote takes the rest of the line. After a closing quote no blank is needed:
        // `"a"b` gives the program a and then the argument b.
        at = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        const auto start = at;
        while (at < line.size() && !isBlank(line[at])) {
            ++at;
        }
        program = std::string(line.substr(start, at - start));
    }
    words.push_back(std::move(program));

    for (;;) {
        while (at < line.size() && isBlank(line[at])) {
            ++at;
        }
        if (at >= line.size()) {
            break;
        }
        std::string word;
        bool quoted = false;
        while (at < line.size()) {
            const char c = line[at];
            if (c == '\\') {
                std::size_t slashes = 0;
                while (at < line.size() && line[at] == '\\') {
                    ++slashes;
                    ++at;
                }
                // Three backslashes before a quote give one backslash and a literal quote. Two
                // give one backslash, and the quote is left for the quote branch to toggle
                // grouping.
                if (at < line.size() && line[at] == '"') {
                    word.append(slashes / 2, '\\');
                    if (slashes % 2 == 1) {
                        word += '"';
                        ++at;
                    }
                } else {
                    // Backslashes not followed by a quote stay as written, so `a\\b` keeps both.
                    word.append(slashes, '\\');
                }
            } else if (c == '"') {
                // A doubled quote counts as a literal only inside quotes. Outside, `""` toggles
                // twice and adds nothing.
                if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
                    word += '"';
                    at += 2;
                } else {
                    quoted = !quoted;
                    ++at;
                }
            } else if (isBlank(c) && !quoted) {
                break;
            } else {
                word += c;
                ++at;
            }
        }
        // A word is pushed even when empty, so an argument written as `""` becomes an empty
        // string.
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace vt
