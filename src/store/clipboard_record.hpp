#pragma once
// CLIPBOARD: one entry of the clipboard history.

#include "core/day_number.hpp"
#include "store/record_layout.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct ClipboardRecord : StoredRecord {
    std::string Abbreviation;
    std::string Category; // on capture the foreground window's title, or "General"
    DayNumber ClipDate = kNoDate;
    TimeOfDay ClipTime = kNoTime;
    std::string ClipHashKey;   // the letters A-Z of the contents, upper-cased
    std::uint8_t ClipKeep = 0; // 1 = never pruned

    std::string ClipContents; // memo, at most 8192 bytes
};

template <> struct RecordLayout<ClipboardRecord> {
    // The clipboard entry layout with its contents memo and its four keys.
    static const TableLayout<ClipboardRecord>& get();
};

} // namespace vt
