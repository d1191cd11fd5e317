#pragma once
// Rebuilding a database file whose index pages are physically damaged: a new file is written
// from the table rows alone (never read through an index) with fresh indexes, then swapped in
// place of the old one.

#include "store/store_schema.hpp"

#include <filesystem>
#include <string>

namespace vt {

// A path beside `file` named `file` + `suffix` that does not exist yet ("VT97.TPS.before-rebuild",
// else "VT97.TPS.before-rebuild-2", "-3" ...).
std::filesystem::path freeSiblingPath(const std::filesystem::path& file, const std::string& suffix);

// Rebuilds the closed database `file` from its rows: every table, with its row ids and
// auto-number counters, the indexes of `schema` created afresh, other indexes, views and
// triggers as they were. The old file is replaced only when the new one is complete; on any
// failure it is left untouched. No connection may have the file open. Throws StoreError.
void rebuildDatabaseFile(const std::filesystem::path& file, const StoreSchema& schema);

} // namespace vt
