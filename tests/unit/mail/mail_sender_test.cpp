/*
 * Drives SendStoredMessage and SendMessageFromScript through the mail fixture, which records every
 * library request, progress text, dialog box, stored value and log line. Each test edits
 * m_settings, m_news or the fixture's contacts, then builds the services and sends. Setting
 * m_library.result and m_library.reply decides what the library answers. The tests then inspect
 * the last request the library received and the side effects the sender left behind.
 */
#include "mail/mail_sender.hpp"
#include "organiser/contact_rules.hpp"
#include "platform/ini_file.hpp"
#include "support/mail_fixture.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Adds helpers for filling a contact category and for reading the values the sender stores after
// each send.
class MailSenderTest : public test::MailFixture {
protected:
    // Saves a contact with no detail lines. Mass mailings pick their blind copies from these
    // contacts by category.
    void addContact(std::string first, std::string last, std::string email, std::string category) {
        ContactRecord contact = NewContact();
        contact.FirstName = std::move(first);
        contact.LastName = std::move(last);
        contact.Email = std::move(email);
        contact.ContactCategory = std::move(category);
        SaveContact(store(), contact, {});
    }

    // The sender records its outcome under names such as Mail, MailError and EmailExitCode, and
    // this helper reads them back as text.
    std::string value(std::string_view name) { return m_values.text(name); }
};

TEST_F(MailSenderTest, OneMailIsAssembledFromTheMessageAndTheSettings) {
    MessageRecord m = message();
    m.CC = "carl@example.org";
    m.BCC = "dora@example.org";
    auto services = this->services();
    const auto outcome = SendStoredMessage(services, m);
    ASSERT_EQ(outcome.code, 0u);
    ASSERT_EQ(m_library.requests.size(), 1u);
    const MailMessage& sent = m_library.last();
    // Mail goes out in server mode 1 and logs to inmail.log. News uses mode 2 and inserver.log, as
    // the news test shows.
    EXPECT_EQ(sent.SERVERMODE, 1);
    EXPECT_EQ(sent.DEBUGFILE, (m_folder / "inmail.log").string());
    EXPECT_EQ(sent.MAILHOST, "mail.example.org");
    EXPECT_EQ(sent.FROM, "\"Ada Lovelace\" <ada@example.org>");
    EXPECT_EQ(sent.RETURNPATH, "ada@example.org");
    // The organization setting is cut to 20 characters: "Analytical Engines L" is exactly 20 long.
    EXPECT_EQ(sent.ORGANIZATION, "Analytical Engines L") << "20 characters of the setting";
    EXPECT_EQ(sent.MAILER, "Vantoric 2000");
    EXPECT_EQ(sent.SUBJECT, "Hello Bob");
    EXPECT_EQ(sent.body, "Dear Bob,\nsee you.");
    EXPECT_EQ(sent.bodyBufferSize, 10000u);
    EXPECT_EQ(sent.MESSAGETYPE, 6);
    ASSERT_EQ(sent.TOADR.size(), 1u);
    EXPECT_EQ(sent.TOADR[0].address, "bob@example.org");
    EXPECT_EQ(sent.TOADR[0].name, "Bob Babbage");
    ASSERT_EQ(sent.CCADR.size(), 1u);
    // A copy address has no contact name, so the address stands as its own name. A blind copy's
    // name stays empty.
    EXPECT_EQ(sent.CCADR[0].name, "carl@example.org") << "a copy is named by itself";
    ASSERT_EQ(sent.BCCADR.size(), 1u);
    EXPECT_EQ(sent.BCCADR[0].name, "");
    // Progress shows the sending text and is then cleared with an empty string.
    EXPECT_EQ(m_progress, (std::vector<std::string>{"Sending Email...", ""}));

    EXPECT_EQ(value("Mail"), "Sent");
    EXPECT_EQ(value("MailError"), "None");
    EXPECT_EQ(value("EmailHost"), "mail.example.org");
    EXPECT_EQ(value("EmailSenderName"), "Ada Lovelace");
    EXPECT_EQ(value("EmailReturnPath"), "ada@example.org");
    // A success log line has the category Email and the text "Sent " followed by the EmailTo
    // field.
    EXPECT_EQ(logLines(), (std::vector<test::LogLine>{{"Email", "Sent bob@example.org"}}));
}

TEST_F(MailSenderTest, WithoutASenderNameOneMailIsFromTheSenderAddress) {
    m_settings.SenderName.clear();
    auto services = this->services();
    SendStoredMessage(services, message());
    // Without a sender name, FROM drops the quoted "Name" <address> form and holds the bare
    // address.
    EXPECT_EQ(m_library.last().FROM, "ada@example.org");
}

TEST_F(MailSenderTest, NotApplicableAloneGivesNoRecipientsWithoutCallingTheLibrary) {
    MessageRecord m = message();
    // "n/a" means no To address. With no CC or BCC either, the send stops with code 15 before the
    // library is called.
    m.EmailTo = "n/a";
    auto services = this->services();
    const auto outcome = SendStoredMessage(services, m);
    EXPECT_EQ(outcome.code, 15u);
    EXPECT_EQ(outcome.errorText, "No recipiens specified");
    EXPECT_TRUE(m_library.requests.empty());
    EXPECT_EQ(value("Mail"), "Error");
    EXPECT_EQ(value("MailError"), "No recipiens specified");
    // A failure writes two lines: the error text after "Error:" and two spaces, then "Could not
    // send" followed by the EmailTo field.
    EXPECT_EQ(logLines(), (std::vector<test::LogLine>{
                              {"Mail Error", "Error:  No recipiens specified"},
                              {"Mail Error", "Could not send n/a"},
                          }));
    EXPECT_TRUE(m_dialogs.messages().empty()) << "one mail reports through its caller";

    // A CC alone is enough to send. TOADR stays empty because "n/a" is still dropped.
    m.CC = "carl@example.org";
    EXPECT_EQ(SendStoredMessage(services, m).code, 0u) << "a copy alone is a recipient";
    EXPECT_TRUE(m_library.last().TOADR.empty());
}

TEST_F(MailSenderTest, LibraryResultsAreReportedWithTheirTexts) {
    auto services = this->services();
    m_library.result = 1200;
    // 1200 passes through EffectiveMailResult and becomes 0.
    EXPECT_EQ(SendStoredMessage(services, message()).code, 0u) << "above 1,000 is success";

    m_library.result = 9;
    m_library.reply = "550 5.1.1 Mailbox unavailable   ";
    const auto outcome = SendStoredMessage(services, message());
    EXPECT_EQ(outcome.code, 9u);
    EXPECT_EQ(outcome.errorText, "Mail Server Error:\r550 5.1.1 Mailbox unavailable");
    EXPECT_EQ(value("Mail"), "Error");
    EXPECT_EQ(value("MailError"), outcome.errorText);
    const auto lines = logLines();
    // The first line is the success logged by the 1200 send; the failed send adds the two error
    // lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], (test::LogLine{"Mail Error", "Error:  " + outcome.errorText}));
    EXPECT_EQ(lines[2], (test::LogLine{"Mail Error", "Could not send bob@example.org"}));
}

// Of these contacts only Carl and Dora are blind-copied. "friends" differs in case, "No Address"
// has no email, and Eve is in Work, so the category match is case-sensitive and needs an address.
TEST_F(MailSenderTest, AMassMailingCopiesTheSenderAndBlindCopiesTheCategory) {
    addContact("Carl", "Zeiss", "carl@example.org", "Friends");
    addContact("", "Dora ", "dora@example.org", "Friends");
    addContact("Fay", "Lower", "fay@example.org", "friends");
    addContact("No", "Address", "", "Friends");
    addContact("Eve", "Other", "eve@example.org", "Work");
    MessageRecord m = message("Mass Mailing");
    // Upper-case "N/A" is dropped just like "n/a".
    m.EmailTo = "N/A";
    m.ContactCategory = "Friends";
    m_settings.SenderName.clear();
    auto services = this->services();
    ASSERT_EQ(SendStoredMessage(services, m).code, 0u);
    const MailMessage& sent = m_library.last();
    EXPECT_EQ(sent.FROM, "") << "a mass mailing without a sender name leaves FROM empty";
    ASSERT_EQ(sent.TOADR.size(), 1u);
    EXPECT_EQ(sent.TOADR[0].address, "ada@example.org");
    // In a mass mailing the To line goes to the sender, named after the category with "(Copy to
    // Sender)".
    EXPECT_EQ(sent.TOADR[0].name, "Friends (Copy to Sender)");
    ASSERT_EQ(sent.BCCADR.size(), 2u);
    EXPECT_EQ(sent.BCCADR[0].address, "carl@example.org");
    EXPECT_EQ(sent.BCCADR[0].name, "Carl Zeiss");
    EXPECT_EQ(sent.BCCADR[1].address, "dora@example.org");
    // The name is built from a blank first name and "Dora " and comes out trimmed, with no blanks
    // around it.
    EXPECT_EQ(sent.BCCADR[1].name, "Dora");
}

// With no category and no To address, a mass mailing fails with code 15 before the library is
// called. It also shows a box, which a single mail does not.
TEST_F(MailSenderTest, AMassMailingWithoutRecipientsShowsItsBox) {
    MessageRecord m = message("Mass Mailing");
    m.EmailTo = "n/a";
    auto services = this->services();
    EXPECT_EQ(SendStoredMessage(services, m).code, 15u);
    EXPECT_TRUE(m_library.requests.empty());
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].title, "Error Sending Mass Mailing");
    // The box lists the error, host, return path, sender name, mailer, an empty line, subject and
    // category, each ended by \r. The category is empty here, so the text ends after the subject.
    EXPECT_EQ(m_dialogs.messages()[0].text,
              "Error: No recipients.\rmail.example.org\rada@example.org\rAda Lovelace\r"
              "Vantoric 2000\r\rHello Bob\r");
    // A mass mailing stores "No recipients" rather than the code-15 library text.
    EXPECT_EQ(value("MailError"), "No recipients");
    EXPECT_EQ(logLines(), (std::vector<test::LogLine>{{"Mail Error", "Error:  No recipients"},
                                                      {"Mail Error", "Could not send n/a"}}));
}

TEST_F(MailSenderTest, AFailedMassMailingShowsTheSettingsItUsed) {
    MessageRecord m = message("Mass Mailing");
    m.ContactCategory = "Friends";
    m_library.result = 6;
    auto services = this->services();
    SendStoredMessage(services, m);
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    // The category comes last and, as the final field, has no \r after it.
    EXPECT_EQ(m_dialogs.messages()[0].text,
              "Error: Failed to connect. Mail Server not found!\rmail.example.org\r"
              "ada@example.org\rAda Lovelace\rVantoric 2000\r\rHello Bob\rFriends");
}

TEST_F(MailSenderTest, NewsIsPostedWithTheNewsSettings) {
    // m_news supplies the news user name and password that the request carries.
    m_news = {"reader", "secret"};
    MessageRecord m = message("News");
    m.EmailTo = "comp.lang.c++";
    auto services = this->services();
    ASSERT_EQ(SendStoredMessage(services, m).code, 0u);
    const MailMessage& sent = m_library.last();
    EXPECT_EQ(sent.SERVERMODE, 2);
    EXPECT_EQ(sent.DEBUGFILE, (m_folder / "inserver.log").string());
    EXPECT_EQ(sent.MAILHOST, "news.example.org");
    EXPECT_EQ(sent.RETURNPATH, "ada@news.example.org");
    // For news, FROM holds the sender name alone, without an address.
    EXPECT_EQ(sent.FROM, "Ada Lovelace");
    EXPECT_EQ(sent.USERNAME, "reader");
    EXPECT_EQ(sent.USERPASSWORD, "secret");
    // Only mail sends record the host, sender and return path values.
    EXPECT_EQ(value("EmailHost"), "") << "news records no mail values";
    EXPECT_EQ(logLines(), (std::vector<test::LogLine>{{"News", "Sent comp.lang.c++"}}));

    m_library.result = 8;
    EXPECT_EQ(SendStoredMessage(services, m).code, 8u);
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].title, "Error Sending News Article");
    EXPECT_EQ(m_dialogs.messages()[0].text,
              "Error: Failed to receive\rnews.example.org\rada@news.example.org\rAda Lovelace\r"
              "Vantoric 2000\r\rHello Bob\r");
    const auto lines = logLines();
    // News failures show a box titled for a news article and log under "News Error".
    EXPECT_EQ(lines.back(), (test::LogLine{"News Error", "Could not send comp.lang.c++"}));
}

TEST_F(MailSenderTest, MissingSettingsShowTheNotSetUpBoxes) {
    m_settings.Sender.clear();
    m_settings.NHost.clear();
    auto services = this->services();
    // A missing sender address blocks mail, and a missing news host blocks news. Each send returns
    // 1 without calling the library and shows its own box.
    EXPECT_EQ(SendStoredMessage(services, message()).code, 1u);
    EXPECT_EQ(SendStoredMessage(services, message("News")).code, 1u);
    EXPECT_TRUE(m_library.requests.empty());
    ASSERT_EQ(m_dialogs.messages().size(), 2u);
    EXPECT_EQ(m_dialogs.messages()[0].title, "Error!");
    EXPECT_EQ(m_dialogs.messages()[0].text, "Email not setup.  Select File->Setup, Email tab, and "
                                            "fill in the required information.");
    EXPECT_EQ(m_dialogs.messages()[1].text, "Email (News) not setup. Select File->Setup, Email "
                                            "tab, and fill in the required information.");
}

// A script send returns the result code, stores it as EmailExitCode, and stamps LastDateSent only
// when the send succeeds.
TEST_F(MailSenderTest, AScriptSendStoresTheResultAndTheLastSentDate) {
    const MessageRecord m = message();
    auto services = this->services();
    EXPECT_EQ(SendMessageFromScript(services, m.EmailID), 0u);
    EXPECT_EQ(value("EmailExitCode"), "0");
    EXPECT_EQ(FindMessage(store(), m.EmailID)->LastDateSent, m_clock.today());

    // An unknown message ID gives 1 and logs a Script error line.
    EXPECT_EQ(SendMessageFromScript(services, 4242), 1u);
    EXPECT_EQ(value("EmailExitCode"), "1");
    EXPECT_EQ(logLines().back(), (test::LogLine{"Script", "Error sending message"}));

    const MessageRecord other = message();
    m_library.result = 4;
    EXPECT_EQ(SendMessageFromScript(services, other.EmailID), 4u);
    EXPECT_EQ(value("EmailExitCode"), "4");
    // The second message failed with code 4, so its last-sent date stays kNoDate.
    EXPECT_EQ(FindMessage(store(), other.EmailID)->LastDateSent, kNoDate);
}

TEST_F(MailSenderTest, AttachmentPatternsAreExpandedAndLoggedInDebugMode) {
    std::filesystem::create_directory(m_folder / "out");
    std::ofstream(m_folder / "out" / "a.txt") << "a";
    std::ofstream(m_folder / "out" / "b.txt") << "b";
    const std::string out = (m_folder / "out").string();
    MessageRecord m = message();
    // Attachment patterns are separated by ';'. A wildcard expands to its matching files, and a
    // plain name is passed on as given.
    m.Attachment = out + "/*.txt;report.doc";
    m_settings.Debug = true;
    auto services = this->services();
    SendStoredMessage(services, m);
    const auto& files = m_library.last().ATTACHMENTS;
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].file, out + "/a.txt");
    EXPECT_EQ(files[1].file, out + "/b.txt");
    EXPECT_EQ(files[2].file, "report.doc");
    // Each attachment is marked with kind 8.
    EXPECT_EQ(files[0].kind, 8u);

    // In debug mode each pattern is written as LogN and each expanded file as WildCardLogN. The
    // wildcard gave two files, so report.doc becomes WildCardLog3.
    const IniFile debug(m_folder / "DEBUG.INI");
    EXPECT_EQ(debug.get("E-mail", "Log1"), out + "/*.txt");
    EXPECT_EQ(debug.get("E-mail", "Log2"), "report.doc");
    EXPECT_EQ(debug.get("E-mail", "WildCardLog1"), out + "/a.txt");
    EXPECT_EQ(debug.get("E-mail", "WildCardLog3"), "report.doc");
}

} // namespace
} // namespace vt
