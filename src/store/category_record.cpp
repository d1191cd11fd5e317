/*
 * Describes the CATEGORIES table: a single 20-byte text field at offset 0 that fills the record
 * and serves as its only key. The layout is built on the first call.
 */
#include "store/category_record.hpp"

namespace vt {

const TableLayout<CategoryRecord>& RecordLayout<CategoryRecord>::get() {
    using R = CategoryRecord;
    static const TableLayout<R> layout{
        .table = "CATEGORIES",
        .size = 20,
        .fields = {{"Category", FieldType::Text, 0, 20, &R::Category}},
        .memos = {},
        .keys = {{"KEYCATEGORY", {"Category"}}},
        .autoId = {},
    };
    return layout;
}

} // namespace vt
