/*
 * Describes the CLIPBOARDCATEGORIES table: a single 20-byte name at offset 0 filling the record.
 * The true after its key's field list marks that key unique.
 */
#include "store/clipboard_category_record.hpp"

namespace vt {

const TableLayout<ClipboardCategoryRecord>& RecordLayout<ClipboardCategoryRecord>::get() {
    using R = ClipboardCategoryRecord;
    static const TableLayout<R> layout{
        .table = "CLIPBOARDCATEGORIES",
        .size = 20,
        .fields = {{"Category", FieldType::Text, 0, 20, &R::Category}},
        .memos = {},
        .keys = {{"KEYCATEGORY", {"Category"}, true}},
        .autoId = {},
    };
    return layout;
}

} // namespace vt
