// vtctl: the command-line companion of Vantoric. Its first command previews a task's coming
// occurrences, so a schedule can be checked before it is trusted.

#include "occurrences_command.hpp"
#include "platform/linux/system_clock.hpp"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string usage =
        "usage: vtctl COMMAND [OPTIONS]\n\ncommands:\n  occurrences   list a task's coming "
        "occurrences\n\n" +
        vt::OccurrencesUsage();
    if (arguments.empty()) {
        std::cerr << usage;
        return vt::kExitBadInput;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        std::cout << usage;
        return vt::kExitOk;
    }
    if (arguments[0] == "occurrences") {
        const vt::SystemClock clock;
        return vt::RunOccurrences({arguments.begin() + 1, arguments.end()}, std::cin, std::cout,
                                  std::cerr, clock);
    }
    std::cerr << "vtctl: unknown command \"" << arguments[0] << "\"\n";
    return vt::kExitBadInput;
}
