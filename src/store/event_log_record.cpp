/*
 * Describes a VT_LOG line as a 182-byte record of four text fields laid end to end: Date at 0–11,
 * Time at 12–21, Event at 22–53 and Subject at 54–181. It has no keys, memos or auto-number.
 */
#include "store/event_log_record.hpp"

namespace vt {

const TableLayout<EventLogRecord>& RecordLayout<EventLogRecord>::get() {
    using R = EventLogRecord;
    static const TableLayout<R> layout{
        .table = "VT_LOG",
        .size = 182,
        .fields =
            {
                {"Date", FieldType::Text, 0, 12, &R::Date},
                {"Time", FieldType::Text, 12, 10, &R::Time},
                {"Event", FieldType::Text, 22, 32, &R::Event},
                {"Subject", FieldType::Text, 54, 128, &R::Subject},
            },
        .memos = {},
        .keys = {},
        .autoId = {},
    };
    return layout;
}

} // namespace vt
