/*
 * Defines the 116-byte PENDSTART layout. Its seven fields tile the record from 0 to 116. ID is
 * store-assigned and unique, and UserName is a second, non-unique key whose equal names are
 * ordered by store position.
 */
#include "store/pending_start_record.hpp"

namespace vt {

const TableLayout<PendingStartRecord>& RecordLayout<PendingStartRecord>::get() {
    using R = PendingStartRecord;
    using enum FieldType;
    static const TableLayout<R> layout{
        .table = "PENDSTART",
        .size = 116,
        .fields =
            {
                {"ID", Int32, 0, 4, &R::ID},
                {"TaskID", Int32, 4, 4, &R::TaskID},
                {"MarkID", Int32, 8, 4, &R::MarkID},
                {"Description", Text, 12, 60, &R::Description},
                {"UserName", Text, 72, 36, &R::UserName},
                {"Date", Int32, 108, 4, &R::Date},
                {"Time", Int32, 112, 4, &R::Time},
            },
        .memos = {},
        .keys = {{"KEYPENDID", {"ID"}, true}, {"KEYPENDUSER", {"UserName"}}},
        .autoId = "ID",
    };
    return layout;
}

} // namespace vt
