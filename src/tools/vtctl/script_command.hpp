#pragma once
// `vtctl script`: a task's script as text (shown, or replaced from text) and as an exchange file
// (exported, or imported after the task's items).

#include <iosfwd>
#include <string>
#include <vector>

namespace vt {

// Runs `vtctl script` with `arguments` (those after "script"), all with --data DIR --id N:
// show (the text, lines ending in LF), replace FILE|- (exit 1 and nothing changed when a line
// is wrong, each wrong line reported with its number; 2 when the input cannot be read), export
// FILE, import FILE. Prints to `out`, errors to `err`; returns the exit code.
int RunScript(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
              std::ostream& err);

// The command's usage text.
std::string ScriptUsage();

} // namespace vt
