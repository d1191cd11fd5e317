#pragma once
// SYSHOTKEYS: one system-wide hot key and what it does (type, paste or copy a text, or run a
// task's script).

#include "store/record_layout.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct SysHotKeyRecord : StoredRecord {
    std::int32_t TaskID = 0; // the associated task's SCHEDULE ID; 0 when none
    std::string HotKey;      // key name, e.g. "Ctrl-Alt-F5"
    std::uint8_t Enabled = 0;
    std::string Description;
    std::string QuickText;
    std::string Action;     // "Text" or "Task"
    std::string TextMethod; // "Type", "Copy" or "Paste"

    std::string TEXT; // memo, at most 10000 bytes
};

template <> struct RecordLayout<SysHotKeyRecord> {
    // The hot key layout with its text memo, keyed by key name (unique) and description.
    static const TableLayout<SysHotKeyRecord>& get();
};

} // namespace vt
