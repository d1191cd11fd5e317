#pragma once
// The names of keys and mouse clicks in square brackets ("[ENTER]", "[F5]", "[MOUSELEFT2]")
// and the key codes they stand for.

#include "script/key_code.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct KeyName {
    std::string name; // upper case
    KeyCode code;
};

// Every key name with its code: letters, digits, keypad digits, F1-F12, then the named keys
// and the mouse clicks.
const std::vector<KeyName>& KeyNameTable();

// The code of the key called `name` (any case, trailing blanks ignored, exact otherwise);
// kNoKey when no key has that name.
KeyCode KeyNameCode(std::string_view name);

} // namespace vt
