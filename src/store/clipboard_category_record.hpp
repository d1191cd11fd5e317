#pragma once
// CLIPBOARDCATEGORIES: one category name for filing clipboard entries.

#include "store/record_layout.hpp"

#include <string>

namespace vt {

struct ClipboardCategoryRecord : StoredRecord {
    std::string Category;
};

template <> struct RecordLayout<ClipboardCategoryRecord> {
    // The 20-byte category layout, unique by name.
    static const TableLayout<ClipboardCategoryRecord>& get();
};

} // namespace vt
