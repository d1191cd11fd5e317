#pragma once
// Writing script items as text: one line per item that the format carries, keyword first,
// indented inside If Window... and If Time Elapsed... blocks, lines ending in CR LF.

#include "store/script_item_body.hpp"

#include <optional>
#include <string>

namespace vt {

inline constexpr std::string_view kScriptLineBreak = "\r\n";

// The line of `item` without indentation and without its line break; nullopt for an action the
// format does not carry (for example "Wait for Program End" or "**End**").
std::optional<std::string> ScriptItemLine(const ScriptItemBody& item);

class ScriptTextWriter {
public:
    // The indentation step of a condition block, and the deepest indentation written.
    static constexpr int kIndentStep = 3;
    static constexpr int kMaxIndent = 24;

    // Appends the line of `item`, if it has one.
    void add(const ScriptItemBody& item);

    // The lines added so far, each followed by CR LF.
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    int m_indent = 0;
};

} // namespace vt
