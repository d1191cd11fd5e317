/*
 * Describes the CONFIG table: a 64-byte Name at offset 0 and a 1024-byte Value at offset 64, which
 * together fill the 1088 bytes. The key on Name is unique.
 */
#include "store/config_record.hpp"

namespace vt {

const TableLayout<ConfigRecord>& RecordLayout<ConfigRecord>::get() {
    using R = ConfigRecord;
    using enum FieldType;
    static const TableLayout<R> layout{
        .table = "CONFIG",
        .size = 1088,
        .fields =
            {
                {"Name", Text, 0, static_cast<int>(kConfigNameWidth), &R::Name},
                {"Value", Text, 64, static_cast<int>(kConfigValueWidth), &R::Value},
            },
        .memos = {},
        .keys = {{"KEYNAME", {"Name"}, true}},
        .autoId = {},
    };
    return layout;
}

} // namespace vt
