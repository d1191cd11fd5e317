#pragma once
// SCRIPTTEMPLATEDETAILS: one item of a script template, in the script item layout with the
// owning template's WIZ_ID in place of the task ID.

#include "store/record_layout.hpp"
#include "store/script_item_body.hpp"

#include <cstdint>

namespace vt {

struct ScriptTemplateDetailRecord : StoredRecord, ScriptItemBody {
    std::int32_t WIZ_ID = 0; // the owning template
};

template <> struct RecordLayout<ScriptTemplateDetailRecord> {
    // The script item layout with the owner field `WIZ_ID`, keyed by (WIZ_ID, Sequence).
    static const TableLayout<ScriptTemplateDetailRecord>& get();
};

} // namespace vt
