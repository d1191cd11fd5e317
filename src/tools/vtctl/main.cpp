// vtctl: the command-line companion of Vantoric. It previews a task's coming occurrences, so a
// schedule can be checked before it is trusted, and keeps tasks and their scripts in files that
// can live in version control.

#include "occurrences_command.hpp"
#include "platform/linux/system_clock.hpp"
#include "script_command.hpp"
#include "task_command.hpp"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string usage =
        "usage: vtctl COMMAND [OPTIONS]\n\ncommands:\n  occurrences   list a task's coming "
        "occurrences\n  task          list, show, add or remove tasks\n  script        show, "
        "replace, "
        "export or import a task's script\n\n" +
        vt::OccurrencesUsage() + vt::TaskUsage() + vt::ScriptUsage();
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
    if (arguments[0] == "task") {
        const vt::SystemClock clock;
        return vt::RunTask({arguments.begin() + 1, arguments.end()}, std::cin, std::cout, std::cerr,
                           clock);
    }
    if (arguments[0] == "script") {
        return vt::RunScript({arguments.begin() + 1, arguments.end()}, std::cin, std::cout,
                             std::cerr);
    }
    std::cerr << "vtctl: unknown command \"" << arguments[0] << "\"\n";
    return vt::kExitBadInput;
}
