#pragma once
// The rules of contacts: a new contact's defaults, the one-line form that value references and
// lists show, the name a message addresses, and saving or removing a contact with its detail
// lines.

#include "store/contact_detail_record.hpp"
#include "store/contact_record.hpp"
#include "store/record_store.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

namespace contact_defaults {
inline constexpr std::string_view kBusiness = "Business";
inline constexpr std::string_view kHome = "Home";
inline constexpr std::string_view kOther = "Other";
inline constexpr std::string_view kFax = "Fax";
inline constexpr std::string_view kEmail = "E-mail";
inline constexpr std::string_view kNone = "None";
} // namespace contact_defaults

// The choices the contact form offers for DefaultContact, in order.
std::vector<std::string_view> DefaultContactChoices();

// A new contact: every field blank, DefaultContact "None".
ContactRecord NewContact();

// First name, a blank and last name, then ", " and the company when it is set, then " - " and
// the number DefaultContact picks ("Business" work phone, "Home" home phone, "Other" other
// phone, "Fax" fax, "E-mail" address, else "Bus:" work "/Res:" home); trailing blanks removed.
std::string ContactLine(const ContactRecord& contact);

// First name, a blank and last name, with blanks around removed (the name mail addresses).
std::string ContactFullName(const ContactRecord& contact);

// The contact numbered `clientId`, nullopt when there is none. Throws StoreError.
std::optional<ContactRecord> FindContact(RecordStore& store, std::int32_t clientId);

// The detail lines of contact `clientId` in sequence order. Throws StoreError.
std::vector<ContactDetailRecord> ContactDetails(RecordStore& store, std::int32_t clientId);

// Saves `contact` (added when it has no position yet, which numbers it) and replaces its detail
// lines by `details`, numbered 1, 2 ... in the order given, all in one transaction. Throws
// StoreError; nothing is changed then.
void SaveContact(RecordStore& store, ContactRecord& contact,
                 std::vector<ContactDetailRecord> details);

// Removes `contact` and its detail lines in one transaction. Throws StoreError.
void RemoveContact(RecordStore& store, const ContactRecord& contact);

} // namespace vt
