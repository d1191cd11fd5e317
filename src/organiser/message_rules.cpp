/*
 * Decides a message's kind from the start of its type text, sets up new messages, addresses them
 * to contacts and saves them. SaveMessage writes a copy and clears the contact category unless the
 * message is a mass mailing.
 */
#include "organiser/message_rules.hpp"

#include "organiser/contact_rules.hpp"
#include "store/table.hpp"

namespace vt {

MessageKind MessageKindOf(std::string_view type) {
    // substr stops at the text's end, so "Mass" is too short to match and gives SingleMail. "News
    // items" gives News. The match is case-sensitive, so "news" is a single mail.
    if (type.substr(0, message_types::kMassMailing.size()) == message_types::kMassMailing) {
        return MessageKind::MassMailing;
    }
    if (type.substr(0, message_types::kNews.size()) == message_types::kNews) {
        return MessageKind::News;
    }
    return MessageKind::SingleMail;
}

std::vector<std::string_view> MessageTypeChoices() {
    return {message_types::kEmail, message_types::kMassMailing, message_types::kNews};
}

MessageRecord NewMessage() {
    MessageRecord message;
    message.MessageType = std::string(message_types::kEmail);
    return message;
}

void AddressMessageTo(MessageRecord& message, const ContactRecord& contact) {
    message.ContactID = contact.ClientID;
    // The address is copied as stored, padding included; only the name is trimmed, through
    // ContactFullName.
    message.EmailTo = contact.Email;
    message.EmailToName = ContactFullName(contact);
}

std::optional<MessageRecord> FindMessage(RecordStore& store, std::int32_t emailId) {
    MessageRecord probe;
    probe.EmailID = emailId;
    return Table<MessageRecord>(store).getByKey("KEYEMAILID", probe);
}

void SaveMessage(RecordStore& store, MessageRecord& message) {
    // The copy keeps the caller's message unchanged if add or put throws. It is handed back only
    // after the write.
    MessageRecord saved = message;
    if (MessageKindOf(saved.MessageType) != MessageKind::MassMailing) {
        saved.ContactCategory.clear();
    }
    Table<MessageRecord> messages(store);
    if (saved.RowId == 0) {
        messages.add(saved);
    } else {
        messages.put(saved);
    }
    message = saved;
}

} // namespace vt
