/*
 * Lays out a HOLIDAYS record in 54 bytes: a 4-byte date at offset 0, then 30 bytes of description
 * and 20 bytes of type. Its one key is on the date alone.
 */
#include "store/holiday_record.hpp"

namespace vt {

const TableLayout<HolidayRecord>& RecordLayout<HolidayRecord>::get() {
    using R = HolidayRecord;
    using enum FieldType;
    static const TableLayout<R> layout{
        .table = "HOLIDAYS",
        .size = 54,
        .fields =
            {
                {"HolidayDate", Date, 0, 4, &R::HolidayDate},
                {"Holiday", Text, 4, 30, &R::Holiday},
                {"HolidayType", Text, 34, 20, &R::HolidayType},
            },
        .memos = {},
        .keys = {{"KEYHOLIDAYDATE", {"HolidayDate"}}},
        .autoId = {},
    };
    return layout;
}

} // namespace vt
