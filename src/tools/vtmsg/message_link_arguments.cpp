/*
 * Reads the ID= and PATH= arguments in any order and any case, starting from the current folder. A
 * later repeat overrides an earlier one, and the first bad argument ends parsing with `problem`
 * set.
 */
#include "message_link_arguments.hpp"

#include "core/fixed_text.hpp"

#include <charconv>

namespace vt {

std::optional<MessageLinkArguments>
ParseMessageLinkArguments(const std::vector<std::string>& arguments,
                          const std::filesystem::path& currentFolder, std::string& problem) {
    MessageLinkArguments parsed;
    parsed.dataFolder = currentFolder;
    bool haveId = false;
    for (const auto& argument : arguments) {
        if (StartsWithIgnoringCase(argument, "ID=")) {
            const auto digits = std::string_view(argument).substr(3);
            std::int32_t id = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), id);
            // The digits must fill the rest of the argument and form a positive int32, so "ID=0",
            // "ID=-3", "ID=7x" and numbers past the int32 range all fail.
            if (error != std::errc() || end != digits.data() + digits.size() || id <= 0) {
                problem = "not a message number: " + argument;
                return std::nullopt;
            }
            parsed.id = id;
            haveId = true;
        } else if (StartsWithIgnoringCase(argument, "PATH=") && argument.size() > 5) {
            parsed.dataFolder = argument.substr(5);
        } else {
            problem = "not understood: " + argument;
            return std::nullopt;
        }
    }
    if (!haveId) {
        problem = "no message number (ID=n)";
        return std::nullopt;
    }
    return parsed;
}

} // namespace vt
