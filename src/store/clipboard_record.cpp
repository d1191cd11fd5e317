/*
 * Describes the CLIPBOARD table: six packed fields, the contents memo kept apart from the record
 * bytes, and four keys. The layout is built once, on the first call.
 */
#include "store/clipboard_record.hpp"

namespace vt {

const TableLayout<ClipboardRecord>& RecordLayout<ClipboardRecord>::get() {
    using R = ClipboardRecord;
    using enum FieldType;
    // The fields lie end to end: 20 + 20 + 4 + 4 + 120 + 1 = 169 bytes, the record size.
    // ClipContents, up to 8192 bytes, is a memo and takes no record bytes.
    static const TableLayout<R> layout{
        .table = "CLIPBOARD",
        .size = 169,
        .fields =
            {
                {"Abbreviation", Text, 0, 20, &R::Abbreviation},
                {"Category", Text, 20, 20, &R::Category},
                {"ClipDate", Date, 40, 4, &R::ClipDate},
                {"ClipTime", Time, 44, 4, &R::ClipTime},
                {"ClipHashKey", Text, 48, 120, &R::ClipHashKey},
                {"ClipKeep", Byte, 168, 1, &R::ClipKeep},
            },
        .memos = {{"ClipContents", 8192, &R::ClipContents}},
        .keys =
            {
                {"KEYCLIPDATE", {"ClipDate", "ClipTime"}},
                {"KEYCLIPHASH", {"ClipHashKey"}},
                {"KEYCATEGORY", {"Category"}},
                // Pruning walks this key: entries not kept first, oldest first.
                {"KEYCLIPKEEP", {"ClipKeep", "ClipDate", "ClipTime"}},
            },
        .autoId = {},
    };
    return layout;
}

} // namespace vt
