/*
 * Builds a contact's display texts and saves or removes a contact together with its detail lines.
 * ContactDetails places a K_Contact cursor at the contact's number with the lowest possible
 * sequence and reads until the number changes. SaveContact and RemoveContact both use it to find
 * the old lines. Each runs inside a Transaction, so the contact and its lines change together.
 */
#include "organiser/contact_rules.hpp"

#include "core/fixed_text.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <limits>

namespace vt {

namespace {

// Strips only spaces. For example " Ann " gives "Ann" and an all-blank text gives "".
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

std::vector<std::string_view> DefaultContactChoices() {
    using namespace contact_defaults;
    return {kBusiness, kHome, kOther, kFax, kEmail, kNone};
}

ContactRecord NewContact() {
    ContactRecord contact;
    contact.DefaultContact = std::string(contact_defaults::kNone);
    return contact;
}

std::string ContactLine(const ContactRecord& contact) {
    using namespace contact_defaults;
    // Each field is clipped, so padded fixed-width fields leave no inner gaps. Unlike
    // ContactFullName, a blank first name leaves a leading blank here.
    std::string line = Clipped(contact.FirstName) + " " + Clipped(contact.LastName);
    if (!Clipped(contact.Company).empty()) {
        line += ", " + Clipped(contact.Company);
    }
    line += " - ";
    // The choice is clipped before comparing, so a padded "Fax" still matches. "None", blank or
    // any unknown text falls to the Bus/Res form, e.g. "Ann Lee - Bus:555-1234/Res:".
    const std::string choice = Clipped(contact.DefaultContact);
    if (choice == kBusiness) {
        line += Clipped(contact.WorkDayPhone);
    } else if (choice == kHome) {
        line += Clipped(contact.HomeEveningPhone);
    } else if (choice == kOther) {
        line += Clipped(contact.OtherPhone);
    } else if (choice == kFax) {
        line += Clipped(contact.Fax);
    } else if (choice == kEmail) {
        line += Clipped(contact.Email);
    } else {
        line +=
            "Bus:" + Clipped(contact.WorkDayPhone) + "/Res:" + Clipped(contact.HomeEveningPhone);
    }
    return Clipped(line);
}

std::string ContactFullName(const ContactRecord& contact) {
    // First name "" and last name "Lee" give " Lee", trimmed to "Lee"; both blank give "".
    return trimmed(Clipped(contact.FirstName) + " " + Clipped(contact.LastName));
}

std::optional<ContactRecord> FindContact(RecordStore& store, std::int32_t clientId) {
    ContactRecord probe;
    probe.ClientID = clientId;
    return Table<ContactRecord>(store).getByKey("KEYCLIENTID", probe);
}

std::vector<ContactDetailRecord> ContactDetails(RecordStore& store, std::int32_t clientId) {
    ContactDetailRecord probe;
    probe.ClientID = clientId;
    // The lowest sequence value makes setAtKey land on the contact's first line, whatever numbers
    // its lines carry.
    probe.Sequence = std::numeric_limits<std::int32_t>::min();
    auto cursor = Table<ContactDetailRecord>(store).cursor("K_Contact");
    cursor.setAtKey(probe);
    std::vector<ContactDetailRecord> details;
    while (auto detail = cursor.next()) {
        // The index orders by ClientID first, so the first record with another number ends this
        // contact's lines.
        if (detail->ClientID != clientId) {
            break;
        }
        details.push_back(std::move(*detail));
    }
    return details;
}

void SaveContact(RecordStore& store, ContactRecord& contact,
                 std::vector<ContactDetailRecord> details) {
    Transaction transaction(store);
    Table<ContactRecord> contacts(store);
    // The work is done on a copy, so a throw leaves the caller's record as it was. add may give
    // the copy its number and position.
    ContactRecord saved = contact;
    if (saved.RowId == 0) {
        contacts.add(saved);
    } else {
        contacts.put(saved);
    }
    Table<ContactDetailRecord> lines(store);
    // Old lines are read after the add, so a new contact is looked up under the number it was just
    // given; such a contact has none.
    for (const auto& old : ContactDetails(store, saved.ClientID)) {
        lines.remove(old);
    }
    std::int32_t sequence = 0;
    for (auto& detail : details) {
        // Clearing RowId makes each line a new record. Sequences restart at 1 in the order given,
        // so three lines become 1, 2 and 3.
        detail.RowId = 0;
        detail.ClientID = saved.ClientID;
        detail.Sequence = ++sequence;
        lines.add(detail);
    }
    transaction.commit();
    // Only a committed save hands the new number and position back.
    contact = saved;
}

void RemoveContact(RecordStore& store, const ContactRecord& contact) {
    Transaction transaction(store);
    Table<ContactDetailRecord> lines(store);
    // Lines are removed before the contact, both in one transaction. The record passed must carry
    // its ClientID for the lines to be found.
    for (const auto& detail : ContactDetails(store, contact.ClientID)) {
        lines.remove(detail);
    }
    Table<ContactRecord>(store).remove(contact);
    transaction.commit();
}

} // namespace vt
