#pragma once
// CONFIG: one named value of the configuration store.

#include "store/record_layout.hpp"

#include <string>

namespace vt {

struct ConfigRecord : StoredRecord {
    std::string Name;
    std::string Value;
};

template <> struct RecordLayout<ConfigRecord> {
    // The name/value layout, unique by name.
    static const TableLayout<ConfigRecord>& get();
};

} // namespace vt
