/*
 * Checks the message rules through their free functions. MessageKindOf maps the type text to a
 * sending kind, NewMessage and AddressMessageTo fill a record from defaults and then from a
 * contact, and SaveMessage and FindMessage round-trip the record through a store file made fresh
 * in a temporary folder.
 */
#include "organiser/message_rules.hpp"
#include "store/program_schema.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Only the exact texts "Mass Mailing", "News" and "Newsletter" choose a kind other than
// SingleMail; near misses fall back to SingleMail. Those near misses are "Mass Mail", lowercase
// "news", an empty string and an unknown type.
TEST(MessageRules, TheTypeFieldDecidesHowAMessageIsSent) {
    const struct {
        const char* type;
        MessageKind kind;
    } cases[] = {
        {"Email", MessageKind::SingleMail},     {"Mass Mailing", MessageKind::MassMailing},
        {"Mass Mail", MessageKind::SingleMail}, {"News", MessageKind::News},
        {"Newsletter", MessageKind::News},      {"news", MessageKind::SingleMail},
        {"", MessageKind::SingleMail},          {"Fax", MessageKind::SingleMail},
    };
    for (const auto& c : cases) {
        // Streaming the type text names the failing case, since every case reports from this same
        // line.
        EXPECT_EQ(MessageKindOf(c.type), c.kind) << c.type;
    }
}

TEST(MessageRules, AddressingTakesTheContactsNumberAddressAndName) {
    ContactRecord contact;
    contact.ClientID = 12;
    contact.FirstName = "Ada";
    contact.LastName = "Lovelace";
    contact.Email = "ada@example.org";
    MessageRecord message = NewMessage();
    EXPECT_EQ(message.MessageType, "Email");
    AddressMessageTo(message, contact);
    EXPECT_EQ(message.ContactID, 12);
    EXPECT_EQ(message.EmailTo, "ada@example.org");
    // The display name is the first and last name joined by one space.
    EXPECT_EQ(message.EmailToName, "Ada Lovelace");
}

TEST(MessageRules, SavingNumbersTheMessageAndKeepsACategoryOnlyForMassMailings) {
    test::TempFolder folder;
    RecordStore::createFile(folder / "VT97.TPS", programSchema());
    auto store = RecordStore::open(folder / "VT97.TPS", programSchema());
    MessageRecord single = NewMessage();
    single.ContactCategory = "Friends";
    SaveMessage(*store, single);
    MessageRecord mass = NewMessage();
    mass.MessageType = "Mass Mailing";
    mass.ContactCategory = "Friends";
    SaveMessage(*store, mass);

    EXPECT_GT(single.EmailID, 0);
    EXPECT_NE(mass.EmailID, single.EmailID);
    // The single mail was given "Friends" before saving, yet its stored category comes back empty;
    // only the mass mailing keeps it.
    EXPECT_EQ(FindMessage(*store, single.EmailID)->ContactCategory, "");
    EXPECT_EQ(FindMessage(*store, mass.EmailID)->ContactCategory, "Friends");
    // A number that was never assigned gives an empty optional rather than a record.
    EXPECT_FALSE(FindMessage(*store, 999).has_value());
}

} // namespace
} // namespace vt
