/*
 * Defines the fixed 4435-byte MSGLINK layout, with ID as the unique key and as the auto ID the
 * store assigns. Its widths tile the record without a gap: 4 + 60 + 4096 + 20 reserved zero bytes
 * + 255 = 4435.
 */
#include "store/message_link_record.hpp"

namespace vt {

const TableLayout<MessageLinkRecord>& RecordLayout<MessageLinkRecord>::get() {
    using R = MessageLinkRecord;
    using enum FieldType;
    static const TableLayout<R> layout{
        .table = "MSGLINK",
        .size = 4435,
        .fields =
            {
                {"ID", Int32, 0, 4, &R::ID},
                {"Description", Text, 4, 60, &R::Description},
                {"Message", Text, 64, 4096, &R::Message},
                {"", Zeros, 4160, 20, {}},
                {"AlarmFile", Text, 4180, 255, &R::AlarmFile},
            },
        .memos = {},
        .keys = {{"K_ID", {"ID"}, true}},
        .autoId = "ID",
    };
    return layout;
}

} // namespace vt
