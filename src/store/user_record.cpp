/*
 * Describes the USERS table. UserName fills bytes 0 to 39 and DataPath fills bytes 40 to 294,
 * which together make up all 295 bytes. The table has one key, on UserName, and no memos.
 */
#include "store/user_record.hpp"

namespace vt {

const TableLayout<UserRecord>& RecordLayout<UserRecord>::get() {
    using R = UserRecord;
    using enum FieldType;
    static const TableLayout<R> layout{
        .table = "USERS",
        .size = 295,
        .fields =
            {
                {"UserName", Text, 0, 40, &R::UserName},
                {"DataPath", Text, 40, 255, &R::DataPath},
            },
        .memos = {},
        .keys = {{"KEYUSERNAME", {"UserName"}}},
        .autoId = {},
    };
    return layout;
}

} // namespace vt
