#pragma once
// SCRIPTTEMPLATES: a named, reusable list of script items (the items are
// ScriptTemplateDetailRecord).

#include "store/record_layout.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct ScriptTemplateRecord : StoredRecord {
    std::int32_t WIZ_ID = 0; // assigned by the store on insert; 0 means none
    std::string Description;
    std::string DOSFilename;
};

template <> struct RecordLayout<ScriptTemplateRecord> {
    // The template layout, keyed by WIZ_ID, description and file name.
    static const TableLayout<ScriptTemplateRecord>& get();
};

} // namespace vt
