/*
 * Builds the VTUSD layout once and returns it by reference. The layout has thirteen byte ranges
 * covering all 73 bytes, and two keys: one on ID alone and one on User followed by ID.
 */
#include "store/vtusd_record.hpp"

namespace vt {

const TableLayout<VtusdRecord>& RecordLayout<VtusdRecord>::get() {
    using R = VtusdRecord;
    using enum FieldType;
    // Bytes 52 to 59 are two unnamed Zeros entries that are bound to no member of VtusdRecord. The
    // flags that follow are single bytes from 60 to 72, and Skipped takes the last of the 73
    // bytes.
    static const TableLayout<R> layout{
        .table = "VTUSD",
        .size = 73,
        .fields =
            {
                {"User", Text, 0, 40, &R::User},
                {"ID", Int32, 40, 4, &R::ID},
                {"Date", Date, 44, 4, &R::Date},
                {"Time", Time, 48, 4, &R::Time},
                {"", Zeros, 52, 4, {}},
                {"", Zeros, 56, 4, {}},
                {"SkipNextTime", Byte, 60, 1, &R::SkipNextTime},
                {"AdvanceWarnDate", Date, 61, 4, &R::AdvanceWarnDate},
                {"AdvanceWarnTime", Time, 65, 4, &R::AdvanceWarnTime},
                {"AdvanceWarned", Byte, 69, 1, &R::AdvanceWarned},
                {"Disabled", Byte, 70, 1, &R::Disabled},
                {"Completed", Byte, 71, 1, &R::Completed},
                {"Skipped", Byte, 72, 1, &R::Skipped},
            },
        .memos = {},
        .keys =
            {
                {"KEYID", {"ID"}},
                {"KEYUSER", {"User", "ID"}},
            },
        .autoId = {},
    };
    return layout;
}

} // namespace vt
