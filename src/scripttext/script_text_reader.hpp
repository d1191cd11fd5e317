#pragma once
// Reading script text back into script items: one item per line, the line number as its
// sequence (blank lines keep their numbers unused), keywords in any case.

#include "store/script_item_body.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vt {

// A line whose keyword the format does not know.
struct UnknownScriptLine {
    int lineNumber = 0;  // counted from 1
    std::string keyword; // as typed
    std::string rest;    // the line after the keyword and its space
};

struct ParsedScriptText {
    std::vector<ScriptItemBody> items; // in line order; Sequence = the line number
    std::vector<UnknownScriptLine> unknownLines;
};

// The lines of `text`: a CR LF pair, a lone CR or a lone LF ends a line; blanks before each line
// are dropped. A text that ends with a line break has no empty line after it.
std::vector<std::string_view> SplitScriptLines(std::string_view text);

// The items `text` describes.
ParsedScriptText ParseScriptText(std::string_view text);

} // namespace vt
