#pragma once
// `vtctl task`: lists, shows, adds and removes the tasks of a data folder, as JSON.

#include "platform/clock.hpp"

#include <iosfwd>
#include <string>
#include <vector>

namespace vt {

// Runs `vtctl task` with `arguments` (those after "task"): list, show --id N, add FILE|- (the
// task is completed and its exceptions applied as the editor's OK does; prints the new ID),
// remove --id N (with its pending one-time copy and its script items); all with --data DIR.
// Prints to `out`, errors to `err`; returns the exit code.
int RunTask(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
            std::ostream& err, const Clock& clock);

// The command's usage text.
std::string TaskUsage();

} // namespace vt
