#pragma once
// The _SendMail parameter block: 88 packed little-endian bytes whose pointers and memory
// handles are 32-bit handles into a MailMemory. Strings are NUL-terminated blocks; address
// lists are blocks of 400-byte entries (address in the first 200 bytes, name in the second
// 200); attachment lists blocks of 259-byte entries (file name in 255 bytes, kind in 4); the
// body a block one byte longer than its text buffer.

#include "mail/mail_memory.hpp"
#include "mail/mail_message.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

namespace send_mail_block {
inline constexpr std::size_t kSize = 88;
inline constexpr std::size_t kMailHost = 0;
inline constexpr std::size_t kMailer = 4;
inline constexpr std::size_t kFrom = 8;
inline constexpr std::size_t kReturnPath = 12;
inline constexpr std::size_t kOrganization = 16;
inline constexpr std::size_t kSubject = 20;
inline constexpr std::size_t kToName = 24;
inline constexpr std::size_t kToList = 28;
inline constexpr std::size_t kCcList = 32;
inline constexpr std::size_t kBccList = 36;
inline constexpr std::size_t kPriority = 40;
inline constexpr std::size_t kServerMode = 41;
inline constexpr std::size_t kUserName = 42;
inline constexpr std::size_t kUserPassword = 46;
inline constexpr std::size_t kMessageText = 50;
inline constexpr std::size_t kMessageTextHandle = 54;
inline constexpr std::size_t kMessageType = 58;
inline constexpr std::size_t kAttachments = 59;
inline constexpr std::size_t kCallback = 63;
inline constexpr std::size_t kOemToAnsi = 67;
inline constexpr std::size_t kDebugFile = 68;
inline constexpr std::size_t kBytesProcessed = 72;
inline constexpr std::size_t kBytesTotal = 76;
inline constexpr std::size_t kUserCancel = 80;
inline constexpr std::size_t kServerErrorMessage = 84;

// Widths of the object's texts, NUL included.
inline constexpr std::size_t kTextWidth = 200;
inline constexpr std::size_t kDebugFileWidth = 255;
inline constexpr std::size_t kAddressEntrySize = 400;
inline constexpr std::size_t kAddressWidth = 200;
inline constexpr std::size_t kAttachmentEntrySize = 259;
inline constexpr std::size_t kAttachmentNameWidth = 255;
inline constexpr std::size_t kServerErrorSize = 500;
} // namespace send_mail_block

// The failure of building a list or body block, as the program shows it.
inline constexpr std::string_view kCopyQueueAllocFailed = "CopyQueueToMemory: GlobalAlloc failed!";

// A parameter block built in a MailMemory, with every block it owns.
struct BuiltSendMailBlock {
    MailHandle block = kNoMailHandle;
    MailHandle bytesProcessed = kNoMailHandle;
    MailHandle bytesTotal = kNoMailHandle;
    MailHandle userCancel = kNoMailHandle;
    MailHandle serverError = kNoMailHandle;
    std::vector<MailHandle> owned; // every handle, the block's included
    // The "CopyQueueToMemory" texts of lists that could not be built (they were passed empty).
    std::vector<std::string> failures;
};

// Builds the parameter block of `message` in `memory`; texts are cut to their widths. A list
// whose block cannot be allocated is passed as empty and its failure text recorded. Returns
// block = kNoMailHandle when even the block itself cannot be allocated.
BuiltSendMailBlock BuildSendMailBlock(const MailMessage& message, MailMemory& memory);

// Frees every block of `built` (the list blocks and the body first, then the block).
void FreeSendMailBlock(const BuiltSendMailBlock& built, MailMemory& memory);

// What _SendMail reads from a block: the message, and the handles it reports through.
struct SendMailRequest {
    MailMessage message;
    MailHandle bytesProcessed = kNoMailHandle;
    MailHandle bytesTotal = kNoMailHandle;
    MailHandle userCancel = kNoMailHandle;
    MailHandle serverError = kNoMailHandle;
    MailHandle callback = kNoMailHandle;
};

// Reads the parameter block `block` of `memory`; nullopt when there is no such block or it is
// shorter than 88 bytes.
std::optional<SendMailRequest> ReadSendMailBlock(const MailMemory& memory, MailHandle block);

// The little-endian 32-bit value at `offset` of `bytes` (0 past the end).
std::uint32_t ReadUint32(std::span<const std::byte> bytes, std::size_t offset);
// Writes the little-endian 32-bit `value` at `offset` of `bytes` (nothing past the end).
void WriteUint32(std::span<std::byte> bytes, std::size_t offset, std::uint32_t value);

} // namespace vt
