#pragma once
// The rules of stored mail and news messages (MESSAGES): their kinds, a new message, addressing
// one to a contact, and saving.

#include "store/contact_record.hpp"
#include "store/message_record.hpp"
#include "store/record_store.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vt {

namespace message_types {
inline constexpr std::string_view kEmail = "Email";
inline constexpr std::string_view kMassMailing = "Mass Mailing";
inline constexpr std::string_view kNews = "News";
} // namespace message_types

// How a message is sent, by its type field.
enum class MessageKind { SingleMail, MassMailing, News };

// The kind of the type text `type`: "Mass Mailing" on all 12 characters, "News" on the first
// 4, anything else one mail.
MessageKind MessageKindOf(std::string_view type);

// The types the message form offers, in order.
std::vector<std::string_view> MessageTypeChoices();

// A new message: type "Email", everything else blank.
MessageRecord NewMessage();

// Addresses `message` to `contact`: its number, e-mail address and first and last name.
void AddressMessageTo(MessageRecord& message, const ContactRecord& contact);

// The message numbered `emailId`, nullopt when there is none. Throws StoreError.
std::optional<MessageRecord> FindMessage(RecordStore& store, std::int32_t emailId);

// Saves `message` (added when it has no position yet, which numbers it); the contact category
// is kept for a mass mailing only. Throws StoreError.
void SaveMessage(RecordStore& store, MessageRecord& message);

} // namespace vt
