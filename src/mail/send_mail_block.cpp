/*
 * Converts between a MailMessage and the packed parameter block held in a MailMemory.
 * BuildSendMailBlock allocates the block first, then every text, list, body and report block
 * through Builder. Builder records each handle in owned and each failed list or body allocation in
 * failures; the handles and the four single-byte fields are written into the block last.
 * ReadSendMailBlock reverses this, turning handles back into texts, lists and the body, and
 * FreeSendMailBlock releases owned in reverse order. ReadUint32 and WriteUint32 do the
 * little-endian encoding for every 32-bit field.
 */
#include "mail/send_mail_block.hpp"

#include "core/fixed_text.hpp"

#include <cstring>

namespace vt {

namespace b = send_mail_block;

namespace {

// Out-of-range offsets are ignored on write and read as 0, matching WriteUint32 and ReadUint32.
void writeByte(std::span<std::byte> bytes, std::size_t offset, std::uint8_t value) {
    if (offset < bytes.size()) {
        bytes[offset] = static_cast<std::byte>(value);
    }
}

std::uint8_t readByte(std::span<const std::byte> bytes, std::size_t offset) {
    return offset < bytes.size() ? static_cast<std::uint8_t>(bytes[offset]) : 0;
}

// Copies `text`, cut to `width` - 1 bytes, into `bytes` at `offset` (the rest stays zero).
void writeText(std::span<std::byte> bytes, std::size_t offset, std::string_view text,
               std::size_t width) {
    // The text is cut to width - 1 bytes so the field's last byte is left for the terminating NUL;
    // an address field of 200 takes 199 bytes. There is no bounds check, so offset + width must
    // fit inside bytes.
    const auto cut = cutToWidth(text, width - 1);
    std::memcpy(bytes.data() + offset, cut.data(), cut.size());
}

std::string readText(std::span<const std::byte> bytes, std::size_t offset, std::size_t width) {
    const auto* start = reinterpret_cast<const char*>(bytes.data()) + offset;
    std::size_t length = 0;
    // Scanning stops at the first NUL or after width bytes. A field filled to its width with no
    // NUL therefore yields width characters, and the read stays inside the field.
    while (length < width && start[length] != '\0') {
        ++length;
    }
    return std::string(start, length);
}

// Allocates the blocks that a parameter block points to. Every handle goes through keep, so owned
// lists the handles in allocation order. Failed list and body allocations are appended to
// failures; failed texts are not recorded there.
class Builder {
public:
    Builder(MailMemory& memory, BuiltSendMailBlock& built)
        : m_memory(memory)
        , m_built(built) {}

    MailHandle keep(MailHandle handle) {
        if (handle != kNoMailHandle) {
            m_built.owned.push_back(handle);
        }
        return handle;
    }

    MailHandle text(std::string_view value, std::size_t width) {
        // The text block holds at most width - 1 characters, the same limit the fixed-width fields
        // use.
        return keep(m_memory.allocateText(cutToWidth(value, width - 1)));
    }

    MailHandle list(std::size_t entries, std::size_t entrySize) {
        // An empty list is passed as no handle and counts as no failure, so only a list with
        // entries whose allocation fails is recorded. For 3 addresses the block is 3 * 400 = 1200
        // bytes.
        if (entries == 0) {
            return kNoMailHandle;
        }
        const MailHandle handle = keep(m_memory.allocate(entries * entrySize));
        if (handle == kNoMailHandle) {
            m_built.failures.emplace_back(kCopyQueueAllocFailed);
        }
        return handle;
    }

    MailHandle addresses(const std::vector<MailAddress>& entries) {
        const MailHandle handle = list(entries.size(), b::kAddressEntrySize);
        const auto bytes = m_memory.block(handle);
        // Entry i starts at i * 400: the address at that offset and the name 200 bytes later, each
        // cut to 199. When the list could not be allocated, bytes is empty and nothing is written.
        for (std::size_t i = 0; i < entries.size() && !bytes.empty(); ++i) {
            const std::size_t at = i * b::kAddressEntrySize;
            writeText(bytes, at, entries[i].address, b::kAddressWidth);
            writeText(bytes, at + b::kAddressWidth, entries[i].name, b::kAddressWidth);
        }
        return handle;
    }

    MailHandle attachments(const std::vector<MailAttachment>& entries) {
        const MailHandle handle = list(entries.size(), b::kAttachmentEntrySize);
        const auto bytes = m_memory.block(handle);
        // Each 259-byte entry holds the file name, cut to 254 bytes, and the kind as a 32-bit
        // value at byte 255.
        for (std::size_t i = 0; i < entries.size() && !bytes.empty(); ++i) {
            const std::size_t at = i * b::kAttachmentEntrySize;
            writeText(bytes, at, entries[i].file, b::kAttachmentNameWidth);
            WriteUint32(bytes, at + b::kAttachmentNameWidth, entries[i].kind);
        }
        return handle;
    }

    MailHandle body(std::string_view text, std::size_t bufferSize) {
        // The body is cut to bufferSize and its trailing blanks are clipped, but the block is
        // bufferSize + 1 bytes whatever the text's length. ReadSendMailBlock takes that byte off
        // again to recover bodyBufferSize. With bufferSize 0 the block is one byte and no text is
        // copied.
        const std::string_view clipped = clipTrailingBlanks(cutToWidth(text, bufferSize));
        const MailHandle handle = keep(m_memory.allocate(bufferSize + 1));
        if (handle == kNoMailHandle) {
            m_built.failures.emplace_back(kCopyQueueAllocFailed);
            return handle;
        }
        std::memcpy(m_memory.block(handle).data(), clipped.data(), clipped.size());
        return handle;
    }

private:
    MailMemory& m_memory;
    BuiltSendMailBlock& m_built;
};

std::vector<MailAddress> readAddresses(const MailMemory& memory, MailHandle handle) {
    std::vector<MailAddress> entries;
    const auto bytes = memory.block(handle);
    // Only whole 400-byte entries are read. A trailing partial entry is dropped, a missing handle
    // (an empty block) gives no entries, and an 800-byte block yields two.
    for (std::size_t at = 0; at + b::kAddressEntrySize <= bytes.size();
         at += b::kAddressEntrySize) {
        entries.push_back({readText(bytes, at, b::kAddressWidth),
                           readText(bytes, at + b::kAddressWidth, b::kAddressWidth)});
    }
    return entries;
}

std::vector<MailAttachment> readAttachments(const MailMemory& memory, MailHandle handle) {
    std::vector<MailAttachment> entries;
    const auto bytes = memory.block(handle);
    for (std::size_t at = 0; at + b::kAttachmentEntrySize <= bytes.size();
         at += b::kAttachmentEntrySize) {
        entries.push_back({readText(bytes, at, b::kAttachmentNameWidth),
                           ReadUint32(bytes, at + b::kAttachmentNameWidth)});
    }
    return entries;
}

} // namespace

std::uint32_t ReadUint32(std::span<const std::byte> bytes, std::size_t offset) {
    if (offset + 4 > bytes.size()) {
        return 0;
    }
    std::uint32_t value = 0;
    // Byte offset + 3 is taken first and shifted up, so bytes 01 02 03 04 read as 0x04030201, low
    // byte first in memory.
    for (int i = 3; i >= 0; --i) {
        value =
            (value << 8) | static_cast<std::uint8_t>(bytes[offset + static_cast<std::size_t>(i)]);
    }
    return value;
}

void WriteUint32(std::span<std::byte> bytes, std::size_t offset, std::uint32_t value) {
    if (offset + 4 > bytes.size()) {
        return;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // Byte i takes bits 8*i to 8*i+7, the inverse of ReadUint32.
        bytes[offset + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
    }
}

BuiltSendMailBlock BuildSendMailBlock(const MailMessage& message, MailMemory& memory) {
    BuiltSendMailBlock built;
    Builder make(memory, built);
    // The block itself is allocated first, so it is owned[0] and FreeSendMailBlock frees it last.
    // If this allocation fails, nothing else is allocated.
    const MailHandle block = make.keep(memory.allocate(b::kSize));
    if (block == kNoMailHandle) {
        built.failures.emplace_back(kCopyQueueAllocFailed);
        return built;
    }
    struct Pointer {
        std::size_t offset;
        MailHandle handle;
    };
    // The elements of a braced list are evaluated in order, so the blocks are allocated in the
    // order listed. The four report handles are stored in built as the list is formed. MESSAGETEXT
    // stays empty, so readers take the body from the handle at kMessageTextHandle.
    const Pointer pointers[] = {
        {b::kMailHost, make.text(message.MAILHOST, b::kTextWidth)},
        {b::kMailer, make.text(message.MAILER, b::kTextWidth)},
        {b::kFrom, make.text(message.FROM, b::kTextWidth)},
        {b::kReturnPath, make.text(message.RETURNPATH, b::kTextWidth)},
        {b::kOrganization, make.text(message.ORGANIZATION, b::kTextWidth)},
        {b::kSubject, make.text(message.SUBJECT, b::kTextWidth)},
        {b::kToName, make.text(message.TONAME, b::kTextWidth)},
        {b::kToList, make.addresses(message.TOADR)},
        {b::kCcList, make.addresses(message.CCADR)},
        {b::kBccList, make.addresses(message.BCCADR)},
        {b::kUserName, make.text(message.USERNAME, b::kTextWidth)},
        {b::kUserPassword, make.text(message.USERPASSWORD, b::kTextWidth)},
        {b::kMessageText, kNoMailHandle}, // MESSAGETEXTAVAIL is always 0
        {b::kMessageTextHandle, make.body(message.body, message.bodyBufferSize)},
        {b::kAttachments, make.attachments(message.ATTACHMENTS)},
        {b::kCallback, message.SENDMAILCALLBACK
                           ? make.keep(memory.addCallback(message.SENDMAILCALLBACK))
                           : kNoMailHandle},
        {b::kDebugFile, make.text(message.DEBUGFILE, b::kDebugFileWidth)},
        {b::kBytesProcessed, built.bytesProcessed = make.keep(memory.allocate(4))},
        {b::kBytesTotal, built.bytesTotal = make.keep(memory.allocate(4))},
        {b::kUserCancel, built.userCancel = make.keep(memory.allocate(1))},
        {b::kServerErrorMessage,
         built.serverError = make.keep(memory.allocate(b::kServerErrorSize))},
    };
    // The handles are written only after every allocation, so a list that failed leaves
    // kNoMailHandle in its slot.
    const auto bytes = memory.block(block);
    for (const auto& pointer : pointers) {
        WriteUint32(bytes, pointer.offset, pointer.handle);
    }
    writeByte(bytes, b::kPriority, message.PRIORITY);
    writeByte(bytes, b::kServerMode, message.SERVERMODE);
    writeByte(bytes, b::kMessageType, message.MESSAGETYPE);
    writeByte(bytes, b::kOemToAnsi, message.OEMTOANSI);
    built.block = block;
    return built;
}

void FreeSendMailBlock(const BuiltSendMailBlock& built, MailMemory& memory) {
    // Reverse order frees the dependent blocks before the block that points to them.
    for (auto handle = built.owned.rbegin(); handle != built.owned.rend(); ++handle) {
        memory.free(*handle);
    }
}

std::optional<SendMailRequest> ReadSendMailBlock(const MailMemory& memory, MailHandle block) {
    const auto bytes = memory.block(block);
    // Fewer than kSize bytes, which includes a handle with no block, means there is no request.
    if (bytes.size() < b::kSize) {
        return std::nullopt;
    }
    const auto text = [&](std::size_t offset) { return memory.text(ReadUint32(bytes, offset)); };
    SendMailRequest request;
    MailMessage& m = request.message;
    m.MAILHOST = text(b::kMailHost);
    m.MAILER = text(b::kMailer);
    m.FROM = text(b::kFrom);
    m.RETURNPATH = text(b::kReturnPath);
    m.ORGANIZATION = text(b::kOrganization);
    m.SUBJECT = text(b::kSubject);
    m.TONAME = text(b::kToName);
    m.TOADR = readAddresses(memory, ReadUint32(bytes, b::kToList));
    m.CCADR = readAddresses(memory, ReadUint32(bytes, b::kCcList));
    m.BCCADR = readAddresses(memory, ReadUint32(bytes, b::kBccList));
    m.PRIORITY = readByte(bytes, b::kPriority);
    m.SERVERMODE = readByte(bytes, b::kServerMode);
    m.USERNAME = text(b::kUserName);
    m.USERPASSWORD = text(b::kUserPassword);
    const MailHandle bodyHandle = ReadUint32(bytes, b::kMessageTextHandle);
    const MailHandle textPointer = ReadUint32(bytes, b::kMessageText);
    // A MESSAGETEXT handle other than kNoMailHandle takes precedence over the body block, while
    // the body block still sets bodyBufferSize.
    m.body = textPointer != kNoMailHandle ? memory.text(textPointer) : memory.text(bodyHandle);
    const auto bodyBytes = memory.block(bodyHandle);
    // Undoes the extra byte that Builder::body allocates: a 1001-byte block gives a buffer size of
    // 1000, and a missing block gives 0.
    m.bodyBufferSize = bodyBytes.empty() ? 0 : bodyBytes.size() - 1;
    m.MESSAGETYPE = readByte(bytes, b::kMessageType);
    m.ATTACHMENTS = readAttachments(memory, ReadUint32(bytes, b::kAttachments));
    m.OEMTOANSI = readByte(bytes, b::kOemToAnsi);
    m.DEBUGFILE = text(b::kDebugFile);
    request.callback = ReadUint32(bytes, b::kCallback);
    request.bytesProcessed = ReadUint32(bytes, b::kBytesProcessed);
    request.bytesTotal = ReadUint32(bytes, b::kBytesTotal);
    request.userCancel = ReadUint32(bytes, b::kUserCancel);
    request.serverError = ReadUint32(bytes, b::kServerErrorMessage);
    return request;
}

} // namespace vt
