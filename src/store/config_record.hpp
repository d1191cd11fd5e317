#pragma once
// CONFIG: one named value of the configuration store.

#include "store/record_layout.hpp"

#include <cstddef>
#include <string>

namespace vt {

// The widths of a name and a value, in bytes.
inline constexpr std::size_t kConfigNameWidth = 64;
inline constexpr std::size_t kConfigValueWidth = 1024;

struct ConfigRecord : StoredRecord {
    std::string Name;
    std::string Value;
};

template <> struct RecordLayout<ConfigRecord> {
    // The name/value layout, unique by name.
    static const TableLayout<ConfigRecord>& get();
};

} // namespace vt
