#pragma once
// Reading a bracketed token as a key code: modifiers written as "+", "^", "%" or as words
// ("Ctrl", "Alt", "Shift"), separated by "-" or not, then a key name; "KEY" may surround the
// name. "[CtrlV]", "[Ctrl-v]" and "[^v]" are the same code; "[CtrlAlt-DELETE]" combines both.

#include "script/key_code.hpp"

#include <string_view>

namespace vt {

// The key code `token` stands for (any case); kNoKey when it names no key. A modifier alone
// ("[Ctrl]") is a code of its own; modifiers in front of a text that is no key give kNoKey,
// so such a token is read as a value.
KeyCode Lookup(std::string_view token);

} // namespace vt
