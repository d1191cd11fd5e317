#pragma once
// CONTACTCATEGORIES: one contact category name.

#include "store/record_layout.hpp"

#include <string>

namespace vt {

struct ContactCategoryRecord : StoredRecord {
    std::string ContactCategory;
};

template <> struct RecordLayout<ContactCategoryRecord> {
    // The 20-byte contact category layout, keyed by name.
    static const TableLayout<ContactCategoryRecord>& get();
};

} // namespace vt
