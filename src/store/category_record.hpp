#pragma once
// CATEGORIES: one task category name offered by the task editor.

#include "store/record_layout.hpp"

#include <string>

namespace vt {

struct CategoryRecord : StoredRecord {
    std::string Category;
};

template <> struct RecordLayout<CategoryRecord> {
    // The 20-byte task category layout, keyed by name.
    static const TableLayout<CategoryRecord>& get();
};

} // namespace vt
