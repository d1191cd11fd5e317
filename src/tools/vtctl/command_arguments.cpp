/*
 * Turns the argument words of a vtctl subcommand into options and plain words, then pulls the
 * required values out of the result. SplitCommandArguments runs first, and the Required helpers
 * read what it produced. Each of them throws InputError with a message for the user when a value
 * is absent or malformed. ReadInputText loads a named file, or standard input when the name is
 * "-".
 */
#include "command_arguments.hpp"

#include "task_json.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace vt {

std::optional<std::string> CommandArguments::option(std::string_view name) const {
    const auto found = options.find(name);
    if (found == options.end()) {
        return std::nullopt;
    }
    return found->second;
}

CommandArguments SplitCommandArguments(const std::vector<std::string>& arguments,
                                       const std::vector<std::string_view>& known) {
    CommandArguments result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& word = arguments[i];
        if (!word.starts_with("--")) {
            result.words.push_back(word);
            continue;
        }
        // An option must match an entry of `known` exactly as written, so a form like "--id=5" is
        // not split and is rejected as unknown.
        if (std::find(known.begin(), known.end(), word) == known.end()) {
            throw InputError("unknown option \"" + word + "\"");
        }
        if (i + 1 >= arguments.size()) {
            throw InputError(word + " needs a value");
        }
        // The word after the option is always taken as its value, even when it starts with "--".
        // emplace keeps the first value and returns false for a repeated name, so "--id 1 --id 2"
        // throws.
        if (!result.options.emplace(word, arguments[++i]).second) {
            throw InputError(word + " is given twice");
        }
    }
    return result;
}

std::int32_t RequiredTaskId(const CommandArguments& arguments) {
    const auto text = arguments.option("--id");
    if (!text) {
        throw InputError("--id N is needed");
    }
    std::int64_t id = 0;
    // The number is parsed as 64 bits so that a value such as 3000000000 fails the range check
    // instead of overflowing. Trailing text, as in "12x", leaves `end` short of the end and is
    // rejected. A leading minus parses, but the result fails the check for being below 1.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), id);
    if (text->empty() || error != std::errc{} || end != text->data() + text->size() || id < 1 ||
        id > INT32_MAX) {
        throw InputError("--id needs a task number, not \"" + *text + "\"");
    }
    return static_cast<std::int32_t>(id);
}

std::string RequiredDataFolder(const CommandArguments& arguments) {
    auto folder = arguments.option("--data");
    if (!folder) {
        throw InputError("--data DIR is needed");
    }
    return *folder;
}

std::string RequiredWord(const CommandArguments& arguments, std::string_view what) {
    // Exactly one word is accepted. When two or more are given, the message names the second one.
    if (arguments.words.size() != 1) {
        throw InputError(arguments.words.empty()
                             ? std::string(what) + " is needed"
                             : "unexpected argument \"" + arguments.words[1] + "\"");
    }
    return arguments.words.front();
}

std::string ReadInputText(const std::string& file, std::istream& in) {
    if (file == "-") {
        std::string text{std::istreambuf_iterator<char>(in), {}};
        // Reaching the end of input is normal here, so only a bad stream counts as a read failure.
        if (in.bad()) {
            throw InputError("cannot read standard input");
        }
        return text;
    }
    // Binary mode keeps the bytes exactly as they are in the file, including any CR LF pairs.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw InputError("cannot read \"" + file + "\"");
    }
    return {std::istreambuf_iterator<char>(stream), {}};
}

} // namespace vt
