/*
 * Describes the SCRIPTING table: the shared 2528-byte script item fields with the owning task's ID
 * at offset 0, keyed by ID then Sequence, with no store-assigned field.
 */
#include "store/scripting_record.hpp"

#include "store/script_item_layout.hpp"

namespace vt {

const TableLayout<ScriptingRecord>& RecordLayout<ScriptingRecord>::get() {
    using R = ScriptingRecord;
    static const TableLayout<R> layout{
        .table = "SCRIPTING",
        .size = kScriptItemSize,
        .fields = scriptItemFields<R>("ID", &R::ID),
        .memos = {},
        .keys = {{"KEYID", {"ID", "Sequence"}, true}},
        .autoId = {},
    };
    return layout;
}

} // namespace vt
