/*
 * Checks the contact rules against a fresh store: defaults of a new contact, and SaveContact
 * numbering the contact and its detail lines. It also covers replacing the lines on edit, removing
 * them with the contact, leaving the store unchanged when a save fails, and building the full
 * name.
 */
#include "organiser/contact_rules.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace vt {
namespace {

class ContactRulesTest : public ::testing::Test {
protected:
    ContactRulesTest() {
        RecordStore::createFile(m_folder / "VT97.TPS", programSchema());
        m_store = RecordStore::open(m_folder / "VT97.TPS", programSchema());
    }

    // Builds a detail line with only a label and value. SaveContact supplies the sequence number.
    static ContactDetailRecord line(std::string label, std::string value) {
        ContactDetailRecord detail;
        detail.DataLabel = std::move(label);
        detail.DataValue = std::move(value);
        return detail;
    }

    // Renders each line as "sequence:label=value" so a whole list compares in one assertion.
    static std::vector<std::string> texts(const std::vector<ContactDetailRecord>& details) {
        std::vector<std::string> result;
        for (const auto& d : details) {
            result.push_back(std::to_string(d.Sequence) + ":" + d.DataLabel + "=" + d.DataValue);
        }
        return result;
    }

    test::TempFolder m_folder;
    std::unique_ptr<RecordStore> m_store;
};

TEST_F(ContactRulesTest, ANewContactDefaultsToNone) {
    EXPECT_EQ(NewContact().DefaultContact, "None");
    // ClientID 0 marks an unsaved contact; saving assigns a real one.
    EXPECT_EQ(NewContact().ClientID, 0);
}

TEST_F(ContactRulesTest, SavingNumbersTheContactAndItsDetailLines) {
    ContactRecord ada = NewContact();
    ada.FirstName = "Ada";
    ada.LastName = "Lovelace";
    SaveContact(*m_store, ada, {line("Birthday", "Dec 10"), line("Pager", "77")});
    ContactRecord bob = NewContact();
    bob.LastName = "Babbage";
    SaveContact(*m_store, bob, {line("Club", "Analytical")});

    // Each save of a new contact assigns a distinct, nonzero ClientID.
    ASSERT_NE(ada.ClientID, 0);
    ASSERT_NE(bob.ClientID, ada.ClientID);
    // Lines are numbered from 1 in the order they were passed.
    EXPECT_EQ(texts(ContactDetails(*m_store, ada.ClientID)),
              (std::vector<std::string>{"1:Birthday=Dec 10", "2:Pager=77"}));

    // Editing replaces the lines and numbers them again, leaving other contacts alone.
    ada.Company = "Engines Ltd";
    SaveContact(*m_store, ada, {line("Pager", "78")});
    EXPECT_EQ(texts(ContactDetails(*m_store, ada.ClientID)),
              (std::vector<std::string>{"1:Pager=78"}));
    EXPECT_EQ(texts(ContactDetails(*m_store, bob.ClientID)),
              (std::vector<std::string>{"1:Club=Analytical"}));
    EXPECT_EQ(FindContact(*m_store, ada.ClientID)->Company, "Engines Ltd");
    // Editing updates the existing contact, so there are still two.
    EXPECT_EQ(Table<ContactRecord>(*m_store).count(), 2);
}

TEST_F(ContactRulesTest, RemovingAContactRemovesItsDetailLines) {
    ContactRecord ada = NewContact();
    ada.LastName = "Lovelace";
    SaveContact(*m_store, ada, {line("a", "1"), line("b", "2")});
    ContactRecord bob = NewContact();
    bob.LastName = "Babbage";
    SaveContact(*m_store, bob, {line("c", "3")});

    RemoveContact(*m_store, ada);
    EXPECT_FALSE(FindContact(*m_store, ada.ClientID).has_value());
    EXPECT_TRUE(ContactDetails(*m_store, ada.ClientID).empty());
    // Only Bob's single line remains in the detail table.
    EXPECT_EQ(Table<ContactDetailRecord>(*m_store).count(), 1);
}

TEST_F(ContactRulesTest, AFailedSaveChangesNothing) {
    ContactRecord ada = NewContact();
    ada.LastName = "Lovelace";
    SaveContact(*m_store, ada, {line("a", "1")});
    ContactRecord ghost = ada;
    ghost.RowId = 9999; // no record there: the write fails
    ghost.LastName = "Ghost";
    // Writing to a missing row throws StoreError.
    EXPECT_THROW(SaveContact(*m_store, ghost, {line("b", "2")}), StoreError);
    EXPECT_EQ(ghost.RowId, 9999) << "a failed save hands nothing back";
    // Ada's lines are still there after the failed save, and no line "b" was added.
    EXPECT_EQ(texts(ContactDetails(*m_store, ada.ClientID)), (std::vector<std::string>{"1:a=1"}));
}

TEST_F(ContactRulesTest, FullNameDropsBlanksAround) {
    ContactRecord contact;
    contact.FirstName = "";
    contact.LastName = "Lovelace  ";
    // The name is trimmed, and an empty first name adds no leading blank.
    EXPECT_EQ(ContactFullName(contact), "Lovelace");
    contact.FirstName = "Ada";
    EXPECT_EQ(ContactFullName(contact), "Ada Lovelace");
}

} // namespace
} // namespace vt
