/*
 * Describes the CONTACTDETAILS table: two 32-bit numbers, then a 30-byte label and a 90-byte
 * value, giving 4 + 4 + 30 + 90 = 128 bytes. Its key orders the lines by contact, then by
 * sequence.
 */
#include "store/contact_detail_record.hpp"

namespace vt {

const TableLayout<ContactDetailRecord>& RecordLayout<ContactDetailRecord>::get() {
    using R = ContactDetailRecord;
    using enum FieldType;
    static const TableLayout<R> layout{
        .table = "CONTACTDETAILS",
        .size = 128,
        .fields =
            {
                {"ClientID", Int32, 0, 4, &R::ClientID},
                {"Sequence", Int32, 4, 4, &R::Sequence},
                {"DataLabel", Text, 8, 30, &R::DataLabel},
                {"DataValue", Text, 38, 90, &R::DataValue},
            },
        .memos = {},
        .keys = {{"K_Contact", {"ClientID", "Sequence"}}},
        .autoId = {},
    };
    return layout;
}

} // namespace vt
