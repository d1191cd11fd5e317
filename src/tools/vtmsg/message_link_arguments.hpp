#pragma once
// The command line of the external message program: "ID=" and the number of the MSGLINK
// record to show (any case), and optionally "PATH=" and the data folder (default: the current
// folder, which vantoric starts it in).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vt {

struct MessageLinkArguments {
    std::int32_t id = 0;
    std::filesystem::path dataFolder;
};

// The arguments read from `arguments` (without the program name); nullopt with `problem` set
// when no valid "ID=" number is among them or an argument is not understood.
std::optional<MessageLinkArguments>
ParseMessageLinkArguments(const std::vector<std::string>& arguments,
                          const std::filesystem::path& currentFolder, std::string& problem);

} // namespace vt
