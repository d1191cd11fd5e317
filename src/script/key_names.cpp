/*
 * Builds the table of key names once and looks codes up in it by name. Letters and digits carry
 * their own character value as code, keypad digits and F-keys are counted up from a base, and the
 * named keys and mouse clicks follow from a fixed list. A lookup upper-cases the name, drops its
 * trailing blanks and takes the first exact match.
 */
#include "script/key_names.hpp"

#include "core/fixed_text.hpp"

#include <algorithm>

namespace vt {

namespace {

std::vector<KeyName> buildTable() {
    std::vector<KeyName> table;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // A letter's code is its character value, so "A" is 65 and "Z" is 90; only upper-case
        // names are stored, which is why a lookup upper-cases first.
        table.push_back({std::string(1, letter), letter});
    }
    for (char digit = '0'; digit <= '9'; ++digit) {
        table.push_back({std::string(1, digit), digit});
    }
    for (int digit = 0; digit <= 9; ++digit) {
        // PAD3, for example, gets 96 + 3 = 99.
        table.push_back({"PAD" + std::to_string(digit), 96 + digit});
    }
    for (int number = 1; number <= 12; ++number) {
        // F1 gets 111 + 1 = 112 and F12 gets 123.
        table.push_back({"F" + std::to_string(number), 111 + number});
    }
    const KeyName named[] = {
        {"AST", 106},
        {"PLUS", 107},
        {"MINUS", 109},
        {"DECIMAL", 110},
        {"SLASH", 111},
        {"BS", 8},
        {"TAB", 9},
        {"ENTER", 13},
        {"PAUSE", 19},
        {"CAPSLOCK", 20},
        {"CAPS", 20},
        {"ESC", 27},
        {"SPACE", 32},
        {"PGUP", 33},
        {"PGDN", 34},
        {"END", 35},
        {"HOME", 36},
        {"LEFT", 37},
        {"UP", 38},
        {"RIGHT", 39},
        {"DOWN", 40},
        {"PRINT", 44},
        {"INSERT", 45},
        {"DELETE", 46},
        {"MOUSE", mouse_codes::kLeftClick},
        {"MOUSELEFT", mouse_codes::kLeftClick},
        {"MOUSERIGHT", mouse_codes::kRightClick},
        {"MOUSECENTER", mouse_codes::kMiddleClick},
        {"MOUSELEFT2", mouse_codes::kLeftDoubleClick},
        {"MOUSERIGHT2", mouse_codes::kRightDoubleClick},
        {"MOUSECENTER2", mouse_codes::kMiddleDoubleClick},
    };
    // The named keys go after the counted ones; some names share a code, as CAPS and CAPSLOCK or
    // MOUSE and MOUSELEFT do.
    table.insert(table.end(), std::begin(named), std::end(named));
    return table;
}

} // namespace

const std::vector<KeyName>& KeyNameTable() {
    // Built on the first call and kept for the whole run; a function-local static is initialized
    // only once, even when several threads call.
    static const std::vector<KeyName> table = buildTable();
    return table;
}

KeyCode KeyNameCode(std::string_view name) {
    const std::string wanted = UpperCased(clipTrailingBlanks(name));
    const auto& table = KeyNameTable();
    // A linear search. Every name in the table occurs once, so at most one entry can match.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const KeyName& key) { return key.name == wanted; });
    return found == table.end() ? kNoKey : found->code;
}

} // namespace vt
