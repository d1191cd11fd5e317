/*
 * Replaces prompt tokens in a text field with values, either looked up from earlier answers or
 * asked for through a prompt window, and keeps the answers for later fields. ResolveTemplateTokens
 * finds each "[?", uses tokenOf to tell a TEXT, FILE or WINDOW prompt from a named value, then
 * calls TemplateTokenValues and TemplateTokenPrompts. TemplateTokenValues keys every answer by its
 * prompt, upper-cased and cut to 45 bytes, and tracks the current value that "[?]" stands for.
 */
#include "scripttext/template_tokens.hpp"

#include "core/fixed_text.hpp"

#include <algorithm>

namespace vt {
namespace {

constexpr std::string_view kTokenStart = "[?";

struct Token {
    std::optional<TokenPromptKind> kind; // none: a named value
    std::string prompt;                  // for a named value, its name
    bool defaultCaption = false;         // no prompt given: the window keeps its own caption
};

// The token that `body` (the text after "[?" and its blanks, up to its "]") spells.
Token tokenOf(std::string_view body) {
    // The keyword must be followed by a space: "TEXT Name" is a text prompt, while "TEXT" alone is
    // a named value called "TEXT".
    const auto space = body.find(' ');
    if (space != std::string_view::npos) {
        const auto word = UpperCased(body.substr(0, space));
        std::optional<TokenPromptKind> kind;
        if (word == "TEXT") {
            kind = TokenPromptKind::Text;
        } else if (word == "FILE") {
            kind = TokenPromptKind::File;
        } else if (word == "WINDOW") {
            kind = TokenPromptKind::Window;
        }
        if (kind) {
            auto prompt = std::string(clipTrailingBlanks(body.substr(space + 1)));
            if (prompt.empty()) {
                // A keyword followed only by blanks, as in "[?FILE ]", keeps the keyword as its
                // prompt and flags the default caption, so the window shows its own caption.
                return {kind, word, true};
            }
            return {kind, prompt, false};
        }
    }
    // Any other word before the space, or no space at all, makes the whole body the name of a
    // named value.
    return {std::nullopt, std::string(body), false};
}

} // namespace

// Prompts that differ only in case, or only after their first 45 bytes, share one stored value.
std::string TemplateTokenValues::keyOf(std::string_view prompt) {
    return UpperCased(cutToWidth(prompt, kKeyWidth));
}

std::optional<std::string> TemplateTokenValues::lookUp(std::string_view prompt) {
    auto value = peek(prompt);
    if (value) {
        m_current = *value;
    }
    return value;
}

std::optional<std::string> TemplateTokenValues::peek(std::string_view prompt) const {
    const auto found = m_values.find(keyOf(prompt));
    if (found == m_values.end()) {
        return std::nullopt;
    }
    return found->second;
}

void TemplateTokenValues::store(std::string_view prompt, std::string_view value) {
    m_current = std::string(cutToWidth(value, kValueWidth));
    m_values[keyOf(prompt)] = m_current;
}

void TemplateTokenValues::clear() {
    m_values.clear();
    m_current.clear();
}

bool ResolveTemplateTokens(std::string& field, std::size_t width, TemplateTokenValues& values,
                           TemplateTokenPrompts& prompts) {
    // The tokens are resolved in a copy, so `field` stays unchanged when a prompt is cancelled
    // partway.
    std::string work = field;
    for (int resolved = 0; resolved < kMaxTokensPerField; ++resolved) {
        const auto start = work.find(kTokenStart);
        if (start == std::string::npos) {
            break;
        }
        const std::string prefix = work.substr(0, start);
        std::string_view tail(work);
        tail.remove_prefix(start + kTokenStart.size());
        // Blanks after "[?" are skipped, so "[? name]" and "[?name]" name the same value.
        tail.remove_prefix(std::min(tail.find_first_not_of(' '), tail.size()));
        const auto close = tail.find(']');
        const auto body = tail.substr(0, close);
        // Without a closing "]", the rest of the field is the body and nothing follows it.
        const auto after =
            close == std::string_view::npos ? std::string_view() : tail.substr(close + 1);

        std::string value;
        // Only "[?]" with its bracket takes the current value. A bare "[?" at the end has an empty
        // body and goes on to ask.
        if (body.empty() && close != std::string_view::npos) {
            value = values.current();
        } else {
            const auto token = tokenOf(body);
            std::optional<std::string> answer;
            // Prompt tokens always ask. Named values ask only when no value is stored under them
            // yet.
            if (!token.kind) {
                answer = values.lookUp(token.prompt);
            }
            if (!answer) {
                const auto kind = token.kind.value_or(TokenPromptKind::Text);
                answer = prompts.ask(kind, token.defaultCaption ? std::string() : token.prompt,
                                     values.peek(token.prompt).value_or(""));
                if (!answer) {
                    return false;
                }
                values.store(token.prompt, *answer);
            }
            value = *answer;
        }
        // The search starts again from the front, so a value that itself holds "[?" is resolved in
        // turn. For example, "Hi [?name]!" with "Bob  " stored gives "Hi Bob!".
        work = prefix + std::string(clipTrailingBlanks(value)) + std::string(after);
    }
    field = std::string(cutToWidth(work, width));
    return true;
}

} // namespace vt
