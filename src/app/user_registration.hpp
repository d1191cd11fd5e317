#pragma once
// Every user of a data folder is listed in USERS once.

#include <filesystem>
#include <string>

namespace vt {

class RecordStore;

// Adds a USERS record for `userName` with `dataFolder` unless one with that name exists.
// Returns whether a record was added. Throws StoreError when the store cannot be written.
bool RegisterUser(RecordStore& store, const std::string& userName,
                  const std::filesystem::path& dataFolder);

} // namespace vt
