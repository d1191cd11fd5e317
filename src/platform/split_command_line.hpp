#pragma once
// A command line taken apart into the program and its arguments the way stored task commands
// are written: blanks and tabs separate, double quotes group, backslashes escape a double quote.

#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The words of `commandLine`: the program (up to the closing quote when it starts with one,
// else up to the first blank, with no escapes), then each argument with quotes removed: within
// an argument 2n backslashes before a quote give n backslashes and the quote groups, 2n+1 give
// n backslashes and a literal quote, two quotes inside quotes give one literal quote.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

} // namespace vt
