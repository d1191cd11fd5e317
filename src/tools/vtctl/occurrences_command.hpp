#pragma once
// `vtctl occurrences`: prints a task's coming occurrences, one per line, as the dispatcher would
// reach them.

#include "platform/clock.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace vt {

// Exit codes of vtctl.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the data could not be read
inline constexpr int kExitBadInput = 2; // bad arguments, bad JSON, bad dates

// Runs the command with `arguments` (those after "occurrences"): the task from --task FILE
// (or "-" for `in`) or --id N of --data DIR; holidays from --data; --after "YYYY-MM-DD HH:MM"
// (default: now by `clock`); --count N (default 10). Prints to `out`, errors as one line to
// `err`; returns the exit code.
int RunOccurrences(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, const Clock& clock);

// The command's usage text.
std::string OccurrencesUsage();

} // namespace vt
