/*
 * Describes how a SysHotKeyRecord maps onto its 139-byte record and the SYSHOTKEYS table.
 */
#include "store/sys_hot_key_record.hpp"

namespace vt {

const TableLayout<SysHotKeyRecord>& RecordLayout<SysHotKeyRecord>::get() {
    using R = SysHotKeyRecord;
    using enum FieldType;
    // Built once on first call. Offsets run end to end (0+4=4, 4+20=24, ..., 109+30=139) and match
    // the size. K_HOTKEY is unique, so no two records share a hot key name.
    static const TableLayout<R> layout{
        .table = "SYSHOTKEYS",
        .size = 139,
        .fields =
            {
                {"TaskID", Int32, 0, 4, &R::TaskID},
                {"HotKey", Text, 4, 20, &R::HotKey},
                {"Enabled", Byte, 24, 1, &R::Enabled},
                {"Description", Text, 25, 40, &R::Description},
                {"QuickText", Text, 65, 40, &R::QuickText},
                {"Action", Text, 105, 4, &R::Action},
                {"TextMethod", Text, 109, 30, &R::TextMethod},
            },
        .memos = {{"TEXT", 10000, &R::TEXT}},
        .keys =
            {
                {"K_HOTKEY", {"HotKey"}, true},
                {"K_DESCRIPTION", {"Description"}},
            },
        .autoId = {},
    };
    return layout;
}

} // namespace vt
