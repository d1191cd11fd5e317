#include "script/key_lookup.hpp"

#include "core/fixed_text.hpp"
#include "script/key_names.hpp"

#include <string>

namespace vt {

namespace {

KeyCode lookupUpper(std::string_view token);

// `modifier` added to the code of `rest`. A modifier alone ("[Alt]") is pressed by itself; in
// front of a text that is no key ("[Control]", "[Alternative]") the whole token is no key.
KeyCode withModifier(KeyCode modifier, std::string_view rest) {
    if (rest.empty()) {
        return modifier;
    }
    const KeyCode code = lookupUpper(rest);
    return code == kNoKey ? kNoKey : (code | modifier);
}

std::string_view after(std::string_view text, std::size_t count) {
    return text.substr(std::min(count, text.size()));
}

KeyCode lookupUpper(std::string_view token) {
    if (token.empty()) {
        return kNoKey;
    }
    switch (token.front()) {
    case '+':
        return withModifier(key_code_bits::kShift, token.substr(1));
    case '^':
        return withModifier(key_code_bits::kCtrl, token.substr(1));
    case '%':
        return withModifier(key_code_bits::kAlt, token.substr(1));
    case '-':
        return lookupUpper(token.substr(1));
    default:
        break;
    }
    // The words are known by their first three letters: "CTRL", "ALT", "SHIFT".
    if (token.starts_with("CTR")) {
        return withModifier(key_code_bits::kCtrl, after(token, 4));
    }
    if (token.starts_with("ALT")) {
        return withModifier(key_code_bits::kAlt, after(token, 3));
    }
    if (token.starts_with("SHI")) {
        return withModifier(key_code_bits::kShift, after(token, 5));
    }
    std::string name(token);
    if (const auto key = name.find("KEY"); key != std::string::npos) {
        name.erase(key, 3);
    }
    return KeyNameCode(name);
}

} // namespace

KeyCode Lookup(std::string_view token) {
    return lookupUpper(UpperCased(token));
}

} // namespace vt
