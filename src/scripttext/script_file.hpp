#pragma once
// A script file (an exchange file) read as script items, normalised, in file order: what
// importing adds to a task or template and what a "Start Script" item plays. Problems come back
// as data, so scheduled work can report them without waiting for a person.

#include "scripttext/exchange_file.hpp"
#include "store/script_item_body.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vt {

struct ScriptFileContent {
    std::vector<ScriptItemBody> items;          // in file order; Sequence 0
    std::vector<std::string> unknownActions;    // non-blank actions the format does not carry
    std::optional<ExchangeFileProblem> problem; // the file could not be read: no items
};

// The items of the records of `content` (records with a blank action are left out silently).
ScriptFileContent ScriptFileItems(const ExchangeFileContent& content);

// The items of the script file `path`.
ScriptFileContent ReadScriptFile(const std::filesystem::path& path);

} // namespace vt
