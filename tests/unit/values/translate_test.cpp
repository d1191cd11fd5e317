/*
 * Tests for text translation: TranslateVariable resolves one name, and Translate expands every
 * bracketed reference in a text. Each test sets the fixture's settings, locale, clipboard, focus
 * window, stored values or contacts, then compares the results. The expected dates and times
 * assume the fixture's clock reads 31 October 1999, 14:05:09. Reserved names are tried first, then
 * names starting with =, then contact references, and last the value store.
 */
#include "script/translate.hpp"
#include "store/contact_record.hpp"
#include "store/table.hpp"
#include "support/value_fixture.hpp"

#include <gtest/gtest.h>
#include <string>

namespace vt {
namespace {

class TranslateTest : public test::ValueFixture {
protected:
    // Both helpers use the fixture's context, so whatever a test sets is what the translation
    // sees.
    std::string variable(std::string_view name) { return TranslateVariable(context(), name); }
    std::string translate(std::string_view text) { return Translate(context(), text); }

    // Each kind of number differs, so each DefaultContact choice picks a distinct number. The
    // ClientID is read after add and is the number a CONTACT reference names.
    std::int32_t addContact(std::string defaultContact, std::string company = "Acme") {
        ContactRecord contact;
        contact.FirstName = "Ada";
        contact.LastName = "Lovelace";
        contact.Company = std::move(company);
        contact.WorkDayPhone = "555-1000";
        contact.HomeEveningPhone = "555-2000";
        contact.OtherPhone = "555-3000";
        contact.Fax = "555-4000";
        contact.Email = "ada@example.org";
        contact.DefaultContact = std::move(defaultContact);
        Table<ContactRecord>(store()).add(contact);
        return contact.ClientID;
    }
};

// DateFormat d2 makes TODAY, YESTERDAY and TOMORROW read MM/DD/YYYY. DATE+1 crosses the month end
// as 19991101. The last two cases show that reserved names ignore case and trailing blanks.
TEST_F(TranslateTest, ReservedNamesGiveTodayNowAndTheDesktopsValues) {
    m_settings.DateFormat = "d2";
    m_locale.time = "h:mm AP";
    m_clipboard.setText("copied text   ");
    m_focus.setTitle("Untitled - Editor");
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"YYYY-MM-DD", "1999-10-31"}, {"DD-MM-YY", "31-10-99"},     {"MM-DD-YY", "10-31-99"},
        {"DDMMYY", "311099"},         {"MMDDYY", "103199"},         {"DATE", "19991031"},
        {"DATE-1", "19991030"},       {"DATE+1", "19991101"},       {"TODAY", "10/31/1999"},
        {"YESTERDAY", "10/30/1999"},  {"TOMORROW", "11/01/1999"},   {"TIME", "140509"},
        {"NOW", "2:05 PM"},           {"CLIPBOARD", "copied text"}, {"FOCUS", "Untitled - Editor"},
        {"today", "10/31/1999"},      {"Date ", "19991031"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(variable(c.name), c.value) << c.name;
    }
}

// Without DateFormat d2, TODAY reads OCT 31,1999. Other names match the store case-insensitively
// with trailing blanks clipped, and an unset name reads empty.
TEST_F(TranslateTest, ReservedNamesWinOverStoredOnesAndOtherNamesReadTheStore) {
    m_values.set("DATE", "stored date");
    m_values.set("TODAY", "stored today");
    m_values.set("Customer", "Smith   ");
    EXPECT_EQ(variable("DATE"), "19991031");
    EXPECT_EQ(variable("TODAY"), "OCT 31,1999");
    EXPECT_EQ(variable("customer"), "Smith");
    EXPECT_EQ(variable("never set"), "");
}

// An empty title gives an empty result.
TEST_F(TranslateTest, FocusTextIsCutTo254Bytes) {
    m_focus.setTitle(std::string(300, 'w'));
    EXPECT_EQ(variable("FOCUS").size(), 254u);
    m_focus.setTitle("");
    EXPECT_EQ(variable("FOCUS"), "");
}

// When evaluation fails, the whole name, including the =, is looked up in the store. With nothing
// stored under =(, the result is empty.
TEST_F(TranslateTest, AnExpressionGivesItsResultAndAFailureFallsThroughToTheStore) {
    m_values.set("=1/0", "stored under the name");
    EXPECT_EQ(variable("=2*21"), "42");
    EXPECT_EQ(variable("=AGE(DATE(10,31,1934), TODAY())"), "65 years");
    EXPECT_EQ(variable("='Mixed Case'"), "Mixed Case") << "quoted text keeps its case";
    EXPECT_EQ(variable("=1/0"), "stored under the name");
    EXPECT_EQ(variable("=("), "");
}

// The line is the name, then a comma and the company unless that is empty, then a dash and the
// number DefaultContact picks. None shows both business and home numbers.
TEST_F(TranslateTest, ContactReferencesShowNameCompanyAndTheDefaultNumber) {
    const struct {
        const char* defaultContact;
        const char* company;
        const char* line;
    } cases[] = {
        {"Business", "Acme", "Ada Lovelace, Acme - 555-1000"},
        {"Home", "Acme", "Ada Lovelace, Acme - 555-2000"},
        {"Other", "", "Ada Lovelace - 555-3000"},
        {"Fax", "Acme", "Ada Lovelace, Acme - 555-4000"},
        {"E-mail", "Acme", "Ada Lovelace, Acme - ada@example.org"},
        {"None", "Acme", "Ada Lovelace, Acme - Bus:555-1000/Res:555-2000"},
    };
    for (const auto& c : cases) {
        const auto id = addContact(c.defaultContact, c.company);
        EXPECT_EQ(variable("CONTACT " + std::to_string(id)), c.line) << c.defaultContact;
        EXPECT_EQ(translate("Call [contact " + std::to_string(id) + "] today"),
                  std::string("Call ") + c.line + " today");
    }
    m_values.set("CONTACT 999", "no such contact");
    EXPECT_EQ(variable("CONTACT 999"), "no such contact") << "a missing contact falls through";
}

// [[ gives a literal [ and [] a literal ], so [[[A] becomes [1. Inner references expand first and
// the outer bracket reads the result, so [NAME[INDEX]] becomes [NAME2] and then Bob. Inserted
// values are not rescanned, so [SELF] keeps its text and OPEN's [ does not pair with A]. Unknown
// names vanish.
TEST_F(TranslateTest, ExpandsReferencesInsideOut) {
    m_values.set("A", "1");
    m_values.set("NAME1", "Ada");
    m_values.set("NAME2", "Bob");
    m_values.set("INDEX", "2");
    m_values.set("OPEN", "[");
    m_values.set("SELF", "[SELF]");
    m_values.set("PART", "AME");
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"plain text", "plain text"},
        {"a [[b] c", "a [b] c"},
        {"a []b", "a ]b"},
        {"[[[A]", "[1"},
        {"x[A]y[A]z", "x1y1z"},
        {"[NAME[INDEX]]", "Bob"},
        {"[N[PART]1]", "Ada"},
        {"[[PART]]", "[PART]]"},
        {"[=[A]+[INDEX]*10]", "21"},
        {"unclosed [A", "unclosed [A"},
        {"[SELF] stays", "[SELF] stays"},
        {"[OPEN]A]", "[A]"},
        {"[unknown]!", "!"},
        {"trailing   ", "trailing"},
        {"[", "["},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translate(c.text), c.result) << c.text;
    }
}

TEST_F(TranslateTest, LongTextsAreBoundedByTheBufferAndTheStepLimit) {
    const std::string longName = "[" + std::string(6000, 'a') + "]";
    EXPECT_EQ(translate(longName), longName) << "the walk gives up after 5000 steps";

    // 200 references to a 200-character value would give 40000 characters. The result stops at
    // kTranslateBufferSize.
    m_values.set("X", std::string(200, 'x'));
    std::string many;
    for (int i = 0; i < 200; ++i) {
        many += "[X]";
    }
    const std::string expanded = translate(many);
    EXPECT_EQ(expanded.size(), kTranslateBufferSize);
    EXPECT_EQ(expanded.find_first_not_of('x'), std::string::npos);
}

// Every name is logged, even an unset one. An = name also logs its expression and its result.
TEST_F(TranslateTest, DebugModeLogsEveryNameAndEvaluation) {
    m_settings.Debug = true;
    translate("[A] [=1+1]");
    const std::vector<test::LogLine> expected{
        {"TranslateVariable", "A"},
        {"TranslateVariable", "=1+1"},
        {"Evaluation", "1+1"},
        {"Evaluation", "Result:  2"},
    };
    EXPECT_EQ(logLines(), expected);
}

TEST_F(TranslateTest, NoDebugLinesOutsideDebugMode) {
    translate("[A] [=1+1]");
    EXPECT_TRUE(logLines().empty());
}

} // namespace
} // namespace vt
