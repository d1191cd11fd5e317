#pragma once
// Setting a named value (SetValue) and the Set Value script action with its four kinds.

#include "script/value_context.hpp"
#include "store/scripting_record.hpp"

#include <string_view>

namespace vt {

namespace set_value_texts {
inline constexpr std::string_view kScriptKind = "Script";
inline constexpr std::string_view kIniWriteFailed = "Set INI from value failed: ";
} // namespace set_value_texts

// Sets value `name` to Translate(`value`) (cut to 255 bytes); a text beginning with "=" is
// evaluated as an expression (the translated text is kept when that fails). The name CLIPBOARD
// puts the text on the clipboard and stores nothing. A blank name sets nothing.
void SetValue(const ValueContext& context, std::string_view name, std::string_view value);

// Performs a Set Value item by its kind (SCR:DDEType): "Set value" and "Set reserved value"
// set Path to Command; "Set value from INI" reads entry Path of section DDEApplicationTopic in
// the INI file DDEApplicationName and sets Path to it; "Set INI from value" sets Path to
// Command and writes Translate(Command) to that entry. Any other kind acts as "Set value".
// Returns false (after logging the reason as a "Script" line) when the INI file could not be
// written.
bool PerformSetValue(const ValueContext& context, const ScriptingRecord& item);

} // namespace vt
