/*
 * Keeps the blocks and progress callbacks of a mail parameter block in maps keyed by 32-bit
 * handles, all drawn from one counter that starts at 1. Allocation enforces a total byte capacity
 * over live blocks, and freeing a block returns its bytes to that budget. Lookups of unknown or
 * freed handles give an empty span, an empty string or null.
 */
#include "mail/mail_memory.hpp"

#include <algorithm>
#include <cstring>

namespace vt {

MailHandle MailMemory::allocate(std::size_t size) {
    // The min keeps the subtraction from wrapping below zero; with capacity 100 and 60 bytes live
    // a 41-byte request is refused. A counter that has wrapped to 0 refuses every further handle.
    if (size > m_capacity - std::min(m_capacity, m_liveBytes) || m_next == 0) {
        return kNoMailHandle;
    }
    const MailHandle handle = m_next++;
    m_blocks.emplace(handle, std::vector<std::byte>(size));
    m_liveBytes += size;
    return handle;
}

MailHandle MailMemory::allocateText(std::string_view text) {
    // The extra byte holds the NUL; the block is zero-filled, so only the text itself is copied.
    const MailHandle handle = allocate(text.size() + 1);
    if (handle != kNoMailHandle) {
        std::memcpy(m_blocks[handle].data(), text.data(), text.size());
    }
    return handle;
}

// Blocks and callbacks share one counter, so a handle lives in at most one of the two maps.
void MailMemory::free(MailHandle handle) {
    if (const auto found = m_blocks.find(handle); found != m_blocks.end()) {
        m_liveBytes -= found->second.size();
        m_blocks.erase(found);
        return;
    }
    m_callbacks.erase(handle);
}

std::span<std::byte> MailMemory::block(MailHandle handle) {
    const auto found = m_blocks.find(handle);
    return found == m_blocks.end() ? std::span<std::byte>() : std::span<std::byte>(found->second);
}

std::span<const std::byte> MailMemory::block(MailHandle handle) const {
    const auto found = m_blocks.find(handle);
    return found == m_blocks.end() ? std::span<const std::byte>()
                                   : std::span<const std::byte>(found->second);
}

std::string MailMemory::text(MailHandle handle) const {
    const auto bytes = block(handle);
    const auto* start = reinterpret_cast<const char*>(bytes.data());
    // The text ends at the first NUL or at the block's end, whichever comes first.
    const auto* end = std::find(start, start + bytes.size(), '\0');
    return std::string(start, end);
}

MailHandle MailMemory::addCallback(MailProgressCallback callback) {
    if (m_next == 0) {
        return kNoMailHandle;
    }
    const MailHandle handle = m_next++;
    m_callbacks.emplace(handle, std::move(callback));
    return handle;
}

const MailProgressCallback* MailMemory::callback(MailHandle handle) const {
    const auto found = m_callbacks.find(handle);
    // The pointer stays valid until the handle is freed, since map elements do not move.
    return found == m_callbacks.end() ? nullptr : &found->second;
}

} // namespace vt
