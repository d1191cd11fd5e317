#pragma once
// SCRIPTING: one item of a task's script, 2528 bytes; a task's items are read in sequence order.

#include "store/record_layout.hpp"
#include "store/script_item_body.hpp"

#include <cstdint>

namespace vt {

struct ScriptingRecord : StoredRecord, ScriptItemBody {
    std::int32_t ID = 0; // the owning task's SCHEDULE ID
};

template <> struct RecordLayout<ScriptingRecord> {
    // The script item layout with the owner field `ID`, keyed by (ID, Sequence).
    static const TableLayout<ScriptingRecord>& get();
};

} // namespace vt
