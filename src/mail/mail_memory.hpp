#pragma once
// The memory the mail parameter block points into. Its pointers and memory handles are 32-bit
// handles into this table, so the block keeps its packed 32-bit layout on a 64-bit system, and
// a handle to freed memory finds nothing instead of pointing at it. Handles are never reused.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// A block or callback of a MailMemory; 0 is none.
using MailHandle = std::uint32_t;
inline constexpr MailHandle kNoMailHandle = 0;

// The progress callback the block may name: bytes sent so far and bytes in all.
using MailProgressCallback = std::function<void(std::uint32_t processed, std::uint32_t total)>;

class MailMemory {
public:
    // The most bytes all live blocks may hold together by default.
    static constexpr std::size_t kDefaultCapacity = 64u * 1024 * 1024;

    // A table whose live blocks hold at most `capacity` bytes together.
    explicit MailMemory(std::size_t capacity = kDefaultCapacity)
        : m_capacity(capacity) {}

    // A new zero-filled block of `size` bytes; kNoMailHandle when the capacity would be
    // exceeded.
    MailHandle allocate(std::size_t size);
    // A new block holding `text` and a terminating NUL; kNoMailHandle as allocate().
    MailHandle allocateText(std::string_view text);
    // Frees the block or callback `handle`; unknown handles are ignored.
    void free(MailHandle handle);

    // The bytes of block `handle`; empty for an unknown or freed handle.
    std::span<std::byte> block(MailHandle handle);
    std::span<const std::byte> block(MailHandle handle) const;
    // The NUL-terminated text at the start of block `handle` (at most the block's size); empty
    // for an unknown handle.
    std::string text(MailHandle handle) const;

    // Registers `callback` and returns its handle.
    MailHandle addCallback(MailProgressCallback callback);
    // The callback of `handle`, or null.
    const MailProgressCallback* callback(MailHandle handle) const;

    // How many blocks and callbacks are live.
    std::size_t liveCount() const { return m_blocks.size() + m_callbacks.size(); }
    // How many bytes the live blocks hold.
    std::size_t liveBytes() const { return m_liveBytes; }

private:
    std::size_t m_capacity;
    std::size_t m_liveBytes = 0;
    MailHandle m_next = 1;
    std::map<MailHandle, std::vector<std::byte>> m_blocks;
    std::map<MailHandle, MailProgressCallback> m_callbacks;
};

} // namespace vt
