#pragma once
// Describes a data file once: its fields with their byte offsets and widths, its memos and its
// keys. The same description drives the exact byte layout (encodeRecord/decodeRecord, used by
// exchange files) and the SQLite table that stores the records (RecordStore).

#include "core/fixed_text.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vt {

// Every record type derives from this: the store's position of the record. Not part of the byte
// layout; 0 for a record that has not been stored.
struct StoredRecord {
    std::int64_t RowId = 0;
};

enum class FieldType {
    Int32,   // signed 32-bit little-endian
    Byte,    // unsigned 8-bit (flags are 0 or 1)
    Date,    // DayNumber, 32-bit little-endian
    Time,    // TimeOfDay, 32-bit little-endian
    Text,    // fixed width, space padded; stored clipped of trailing blanks
    ZText,   // zero terminated, at most width - 1 bytes, the rest zero
    Spaces,  // reserved bytes written as spaces; no member
    Zeros,   // reserved bytes written as zero; no member
};

template <class Record>
using FieldMember = std::variant<std::monostate, std::int32_t Record::*, std::uint8_t Record::*,
                                 std::string Record::*>;

template <class Record> struct FieldSpec {
    std::string_view name; // column name: the field name without its prefix ("Date" for SCH:Date)
    FieldType type;
    int offset;
    int width;
    FieldMember<Record> member;
};

// A memo: text kept beside the record, at most `maxBytes` bytes.
template <class Record> struct MemoSpec {
    std::string_view name;
    int maxBytes;
    std::string Record::*member;
};

// A key: an ordered index. Its order is the listed columns, then the store position, so that
// it is total and stable.
struct KeySpec {
    std::string_view name; // e.g. "KEYDATEENABLED"
    std::vector<std::string_view> columns;
    bool unique = false;
};

template <class Record> struct TableLayout {
    std::string_view table;  // data file name, e.g. "SCHEDULE"
    int size;                // bytes of the fixed record
    std::vector<FieldSpec<Record>> fields;
    std::vector<MemoSpec<Record>> memos;
    std::vector<KeySpec> keys;
    // The Int32 field the store assigns on insert (auto-increment) and that is the record's
    // store position; empty when the table has none.
    std::string_view autoId;
};

// Specialised for each record type: `static const TableLayout<R>& get();`
template <class Record> struct RecordLayout;

template <class Record> const TableLayout<Record>& layoutOf() {
    return RecordLayout<Record>::get();
}

namespace detail {
void putInt32(std::span<std::uint8_t> out, int offset, std::int32_t value);
std::int32_t getInt32(std::span<const std::uint8_t> in, int offset);
void putText(std::span<std::uint8_t> out, int offset, int width, std::string_view text,
             FieldType type);
std::string getText(std::span<const std::uint8_t> in, int offset, int width, FieldType type);
} // namespace detail

// The record's fixed part in its exact byte layout (memos are not part of it).
template <class Record> std::vector<std::uint8_t> encodeRecord(const Record& record) {
    const auto& layout = layoutOf<Record>();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(layout.size), 0);
    for (const auto& field : layout.fields) {
        switch (field.type) {
        case FieldType::Int32:
        case FieldType::Date:
        case FieldType::Time:
            detail::putInt32(bytes, field.offset,
                             record.*std::get<std::int32_t Record::*>(field.member));
            break;
        case FieldType::Byte:
            bytes[static_cast<std::size_t>(field.offset)] =
                record.*std::get<std::uint8_t Record::*>(field.member);
            break;
        case FieldType::Text:
        case FieldType::ZText:
            detail::putText(bytes, field.offset, field.width,
                            record.*std::get<std::string Record::*>(field.member), field.type);
            break;
        case FieldType::Spaces:
            detail::putText(bytes, field.offset, field.width, {}, FieldType::Text);
            break;
        case FieldType::Zeros:
            break;
        }
    }
    return bytes;
}

// Reads a record from its exact byte layout; `bytes` must hold at least the layout's size.
// Text fields come back clipped of trailing blanks.
template <class Record> Record decodeRecord(std::span<const std::uint8_t> bytes) {
    const auto& layout = layoutOf<Record>();
    Record record{};
    for (const auto& field : layout.fields) {
        switch (field.type) {
        case FieldType::Int32:
        case FieldType::Date:
        case FieldType::Time:
            record.*std::get<std::int32_t Record::*>(field.member) =
                detail::getInt32(bytes, field.offset);
            break;
        case FieldType::Byte:
            record.*std::get<std::uint8_t Record::*>(field.member) =
                bytes[static_cast<std::size_t>(field.offset)];
            break;
        case FieldType::Text:
        case FieldType::ZText:
            record.*std::get<std::string Record::*>(field.member) =
                detail::getText(bytes, field.offset, field.width, field.type);
            break;
        case FieldType::Spaces:
        case FieldType::Zeros:
            break;
        }
    }
    return record;
}

} // namespace vt
