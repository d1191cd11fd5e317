#include "message_link_arguments.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vt {
namespace {

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) ==
                      std::toupper(static_cast<unsigned char>(b));
           });
}

} // namespace

std::optional<MessageLinkArguments>
ParseMessageLinkArguments(const std::vector<std::string>& arguments,
                          const std::filesystem::path& currentFolder, std::string& problem) {
    MessageLinkArguments parsed;
    parsed.dataFolder = currentFolder;
    bool haveId = false;
    for (const auto& argument : arguments) {
        if (startsWithNoCase(argument, "ID=")) {
            const auto digits = std::string_view(argument).substr(3);
            std::int32_t id = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), id);
            if (error != std::errc() || end != digits.data() + digits.size() || id <= 0) {
                problem = "not a message number: " + argument;
                return std::nullopt;
            }
            parsed.id = id;
            haveId = true;
        } else if (startsWithNoCase(argument, "PATH=") && argument.size() > 5) {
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
