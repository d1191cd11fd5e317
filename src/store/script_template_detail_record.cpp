/*
 * Describes the SCRIPTTEMPLATEDETAILS table: the shared script item fields with WIZ_ID as the
 * owner at offset 0, keyed by WIZ_ID then Sequence, with no store-assigned field.
 */
#include "store/script_template_detail_record.hpp"

#include "store/script_item_layout.hpp"

namespace vt {

const TableLayout<ScriptTemplateDetailRecord>& RecordLayout<ScriptTemplateDetailRecord>::get() {
    using R = ScriptTemplateDetailRecord;
    static const TableLayout<R> layout{
        .table = "SCRIPTTEMPLATEDETAILS",
        .size = kScriptItemSize,
        .fields = scriptItemFields<R>("WIZ_ID", &R::WIZ_ID),
        .memos = {},
        .keys = {{"K_WIZ_ID", {"WIZ_ID", "Sequence"}, true}},
        .autoId = {},
    };
    return layout;
}

} // namespace vt
