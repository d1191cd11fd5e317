/*
 * Describes the SCRIPTTEMPLATES table, whose 319 bytes are WIZ_ID, Description and DOSFilename
 * packed back to back (4 + 60 + 255), with one key on each field.
 */
#include "store/script_template_record.hpp"

namespace vt {

const TableLayout<ScriptTemplateRecord>& RecordLayout<ScriptTemplateRecord>::get() {
    using R = ScriptTemplateRecord;
    using enum FieldType;
    // Built once on first call and shared after that; autoId names WIZ_ID, the field the store
    // assigns on insert.
    static const TableLayout<R> layout{
        .table = "SCRIPTTEMPLATES",
        .size = 319,
        .fields =
            {
                {"WIZ_ID", Int32, 0, 4, &R::WIZ_ID},
                {"Description", Text, 4, 60, &R::Description},
                {"DOSFilename", Text, 64, 255, &R::DOSFilename},
            },
        .memos = {},
        .keys =
            {
                {"K_WIZ_ID", {"WIZ_ID"}, true},
                {"K_DESCRIPTION", {"Description"}},
                {"K_DOSFILENAME", {"DOSFilename"}},
            },
        .autoId = "WIZ_ID",
    };
    return layout;
}

} // namespace vt
