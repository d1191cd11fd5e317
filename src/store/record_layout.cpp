/*
 * Provides the byte helpers behind encodeRecord and decodeRecord: little-endian 32-bit integers,
 * and fixed-width text that is either space padded or zero terminated.
 */
#include "store/record_layout.hpp"

#include <algorithm>
#include <cstring>

namespace vt {

namespace detail {

void putInt32(std::span<std::uint8_t> out, int offset, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        // Writes the lowest byte first, e.g. 0x01020304 becomes 04 03 02 01. A negative value goes
        // through its unsigned bit pattern, so -1 becomes FF FF FF FF, and getInt32 turns it back
        // into -1.
        out[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(u >> (8 * i));
    }
}

std::int32_t getInt32(std::span<const std::uint8_t> in, int offset) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
        u |= static_cast<std::uint32_t>(in[static_cast<std::size_t>(offset + i)]) << (8 * i);
    }
    return static_cast<std::int32_t>(u);
}

void putText(std::span<std::uint8_t> out, int offset, int width, std::string_view text,
             FieldType type) {
    const bool zeroTerminated = type == FieldType::ZText;
    // ZText keeps one byte for its terminator, e.g. width 12 leaves room for 11 bytes of text and
    // the rest is zero.
    const auto room = static_cast<std::size_t>(zeroTerminated ? width - 1 : width);
    const auto value = cutToWidth(text, room);
    auto* start = out.data() + offset;
    std::memcpy(start, value.data(), value.size());
    std::fill(start + value.size(), start + width, zeroTerminated ? 0 : ' ');
}

std::string getText(std::span<const std::uint8_t> in, int offset, int width, FieldType type) {
    const auto* start = reinterpret_cast<const char*>(in.data() + offset);
    std::string_view raw(start, static_cast<std::size_t>(width));
    if (type == FieldType::ZText) {
        // When there is no zero byte, find returns npos and substr keeps the whole width.
        raw = raw.substr(0, raw.find('\0'));
    }
    // Both kinds drop trailing blanks, so the space padding written by putText never comes back as
    // text.
    return std::string(clipTrailingBlanks(raw));
}

} // namespace detail
} // namespace vt
