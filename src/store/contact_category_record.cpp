/*
 * Describes the CONTACTCATEGORIES table: a single 20-byte category name at offset 0 filling the
 * record, used as its only key, built on the first call.
 */
#include "store/contact_category_record.hpp"

namespace vt {

const TableLayout<ContactCategoryRecord>& RecordLayout<ContactCategoryRecord>::get() {
    using R = ContactCategoryRecord;
    static const TableLayout<R> layout{
        .table = "CONTACTCATEGORIES",
        .size = 20,
        .fields = {{"ContactCategory", FieldType::Text, 0, 20, &R::ContactCategory}},
        .memos = {},
        .keys = {{"KEYCONTACTCATEGORIES", {"ContactCategory"}}},
        .autoId = {},
    };
    return layout;
}

} // namespace vt
