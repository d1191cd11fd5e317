/*
 * Turns the program's arguments into a CommandLine by testing each one in a fixed order: first the
 * exact switches /I, /CONFIG and --exit-after-startup, matched in any case, then the PATH= and
 * User= prefixes. A value loses one pair of surrounding quotes; an empty value or an unknown
 * argument only adds a note. When a switch repeats, the last value wins. The argc/argv overload
 * drops argv[0] and hands the rest to the span version, and WarnIfInactivated uses the parsed
 * result to show the /I warning.
 */
#include "app/command_line.hpp"

#include "core/fixed_text.hpp"
#include "platform/dialogs.hpp"

namespace vt {

namespace {

// The text after `prefix` when `argument` starts with it (in any case).
std::optional<std::string_view> valueAfter(std::string_view argument, std::string_view prefix) {
    if (!StartsWithIgnoringCase(argument, prefix)) {
        return std::nullopt;
    }
    return argument.substr(prefix.size());
}

// A value with one pair of surrounding double quotes removed.
std::string unquoted(std::string_view value) {
    // Quotes are removed only when both ends have one: "\"C:\\Data\"" becomes C:\Data, a lone
    // quote is kept, and "\"\"" becomes empty.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

} // namespace

SchedulerStart CommandLine::schedulerStart() const {
    return inactive ? SchedulerStart::ForceInactive : SchedulerStart::AsStored;
}

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
    CommandLine line;
    for (const auto& argument : arguments) {
        if (EqualIgnoringCase(argument, "/I")) {
            line.inactive = true;
        } else if (EqualIgnoringCase(argument, "/CONFIG")) {
            line.config = true;
        } else if (EqualIgnoringCase(argument, "--exit-after-startup")) {
            line.exitAfterStartup = true;
        } else if (const auto path = valueAfter(argument, "PATH=")) {
            auto folder = unquoted(*path);
            if (folder.empty()) {
                line.notes.push_back("Ignored PATH= without a folder");
            } else {
                line.path = std::move(folder);
            }
        } else if (const auto user = valueAfter(argument, "User=")) {
            auto name = unquoted(*user);
            if (name.empty()) {
                line.notes.push_back("Ignored User= without a name");
            } else {
                line.user = std::move(name);
            }
        } else {
            line.notes.push_back("Ignored unknown command line argument: " + argument);
        }
    }
    return line;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return ParseCommandLine(arguments);
}

bool WarnIfInactivated(const CommandLine& commandLine, Dialogs& dialogs) {
    if (!commandLine.warnsInactivated()) {
        return false;
    }
    // The dialog takes std::string copies of the two constant views.
    dialogs.message(std::string(kInactivatedWarningTitle), std::string(kInactivatedWarning),
                    MessageIcon::Warning);
    return true;
}

} // namespace vt
