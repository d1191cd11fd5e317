#pragma once
// Prompt tokens in the text fields of script template items: [?TEXT prompt], [?FILE prompt],
// [?WINDOW prompt] ask for a text, a file or a window title; [?name] is a named value asked once
// and then reused; [?] is the value most recently entered or looked up.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// The answers given to prompts while the program runs, by upper-cased prompt, and the value most
// recently entered or looked up. Emptied when the script wizard opens.
class TemplateTokenValues {
public:
    static constexpr std::size_t kKeyWidth = 45;
    static constexpr std::size_t kValueWidth = 255;

    // The value stored under `prompt` (case ignored), if any; a found value becomes the current
    // one.
    std::optional<std::string> lookUp(std::string_view prompt);
    // The value stored under `prompt` without making it current (a prompt window's pre-fill).
    std::optional<std::string> peek(std::string_view prompt) const;
    // Stores `value` under `prompt` (adding or replacing) and makes it the current one.
    void store(std::string_view prompt, std::string_view value);
    // The value most recently entered or looked up.
    const std::string& current() const { return m_current; }
    void clear();

private:
    static std::string keyOf(std::string_view prompt);

    std::map<std::string, std::string, std::less<>> m_values;
    std::string m_current;
};

// What a prompt asks for.
enum class TokenPromptKind { Text, File, Window };

// The prompt windows (TemplateTokenAskText, TemplateTokenAskFile, TemplateTokenAskWindow).
class TemplateTokenPrompts {
public:
    virtual ~TemplateTokenPrompts() = default;
    // Asks for a value of `kind` with `prompt` (empty: the window keeps its own caption), the
    // entry pre-filled with `prefill`; nullopt when cancelled.
    virtual std::optional<std::string> ask(TokenPromptKind kind, const std::string& prompt,
                                           const std::string& prefill) = 0;
};

// How many tokens one field may resolve: a value that brings back its own token (an answer
// "[?]") would otherwise be asked for without end.
inline constexpr int kMaxTokensPerField = 100;

// Replaces the tokens of `field` by their values, asking through `prompts` where needed and
// storing each confirmed answer in `values`; the result keeps at most `width` bytes. Returns
// false, with `field` unchanged, when a prompt is cancelled.
bool ResolveTemplateTokens(std::string& field, std::size_t width, TemplateTokenValues& values,
                           TemplateTokenPrompts& prompts);

} // namespace vt
