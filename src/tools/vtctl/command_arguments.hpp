#pragma once
// The arguments of a vtctl command: "--name value" options and plain words (a file, "-").

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct CommandArguments {
    std::map<std::string, std::string, std::less<>> options; // "--data" -> "DIR"
    std::vector<std::string> words;

    // The value of `name`, when given.
    std::optional<std::string> option(std::string_view name) const;
};

// Splits `arguments` into options named in `known` (each followed by its value) and words.
// Throws InputError for an unknown option, an option without a value or one given twice.
CommandArguments SplitCommandArguments(const std::vector<std::string>& arguments,
                                       const std::vector<std::string_view>& known);

// The task number given with --id. Throws InputError when it is missing or not 1 to 2^31-1.
std::int32_t RequiredTaskId(const CommandArguments& arguments);

// The folder given with --data. Throws InputError when it is missing.
std::string RequiredDataFolder(const CommandArguments& arguments);

// The one word expected after the options (a file or "-"), named `what` in the message.
// Throws InputError when there is none or more than one.
std::string RequiredWord(const CommandArguments& arguments, std::string_view what);

// The whole text of `file`, or of `in` for "-". Throws InputError when it cannot be read.
std::string ReadInputText(const std::string& file, std::istream& in);

} // namespace vt
