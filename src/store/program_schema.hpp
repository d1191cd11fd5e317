#pragma once
// The schema of the program's database file VT97.TPS: a table for every stored record type.

#include "store/store_schema.hpp"

#include <string_view>

namespace vt {

// The name of the database file in the data folder.
inline constexpr std::string_view kDatabaseFileName = "VT97.TPS";

// The tables and indexes of every type in StoredRecordTypes.
const StoreSchema& programSchema();

} // namespace vt
