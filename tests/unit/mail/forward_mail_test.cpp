/*
 * Tests mail forwarding. LoadForwardRecipient reads the recipient from the Email section of
 * VTMSG.INI in the fixture folder. GenerateEmail saves the recipient it is given back there, then
 * sends in one of two ways. It either sends directly through the fake mail library and reports in
 * a Status box and in the Mail and MailError values, or, with UseMAPI, it stores the message and
 * starts MAPIMAIL.EXE with its ID.
 */
#include "mail/forward_mail.hpp"
#include "platform/ini_file.hpp"
#include "support/mail_fixture.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

class ForwardMailTest : public test::MailFixture {};

TEST_F(ForwardMailTest, TheRecipientIsReadFromAndSavedToVtmsgIni) {
    // Without an ini file the recipient is empty.
    EXPECT_EQ(LoadForwardRecipient(m_folder.path()).recipient, "");
    {
        IniFile ini(m_folder / "VTMSG.INI");
        ini.set("Email", "Recipient", "bob@example.org");
        ini.set("Email", "RecipientName", "Bob");
        ASSERT_TRUE(ini.save());
    }
    const auto read = LoadForwardRecipient(m_folder.path());
    EXPECT_EQ(read.recipient, "bob@example.org");
    EXPECT_EQ(read.recipientName, "Bob");

    auto services = this->services();
    // The saved recipient is replaced, and the name is cleared along with it.
    GenerateEmail(services, "Note", "text", {"carl@example.org", ""});
    const auto saved = LoadForwardRecipient(m_folder.path());
    EXPECT_EQ(saved.recipient, "carl@example.org");
    EXPECT_EQ(saved.recipientName, "");
}

TEST_F(ForwardMailTest, SendsDirectlyAndReportsInAStatusBox) {
    auto services = this->services();
    // An empty subject becomes "Forwarded Message", and the 5000-character body is cut to 4096.
    const auto outcome =
        GenerateEmail(services, "", std::string(5000, 'b'), {"carl@example.org", ""});
    ASSERT_EQ(outcome.code, 0u);
    const MailMessage& sent = m_library.last();
    EXPECT_EQ(sent.FROM, "Ada Lovelace") << "the sender's name alone";
    EXPECT_EQ(sent.RETURNPATH, "ada@example.org");
    EXPECT_EQ(sent.MAILER, "Vantoric");
    EXPECT_EQ(sent.SUBJECT, "Forwarded Message");
    ASSERT_EQ(sent.TOADR.size(), 1u);
    EXPECT_EQ(sent.TOADR[0].name, "carl@example.org") << "no name: the address stands in";
    EXPECT_EQ(sent.body.size(), 4096u);
    EXPECT_EQ(sent.bodyBufferSize, 4096u);
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].title, "Status");
    EXPECT_EQ(m_dialogs.messages()[0].text, "Message sent.");
    EXPECT_EQ(m_values.text("Mail"), "Sent");

    // A nonzero result makes the report "not sent", with the library's error text, the sender and
    // the host joined by CR characters; MailError keeps the text.
    m_library.result = 7;
    GenerateEmail(services, "Title", "text", {"carl@example.org", "Carl"});
    EXPECT_EQ(m_library.last().SUBJECT, "Title");
    EXPECT_EQ(m_library.last().TOADR[0].name, "Carl");
    EXPECT_EQ(m_dialogs.messages().back().text,
              "Message was not sent.\r\rError:\rFailed to send\r\rSender:ada@example.org\r"
              "Host:mail.example.org");
    EXPECT_EQ(m_values.text("MailError"), "Failed to send");
}

TEST_F(ForwardMailTest, WithMapiTheTextIsStoredAndHandedToTheMapiProgram) {
    m_settings.UseMAPI = true;
    auto services = this->services();
    const auto outcome = GenerateEmail(services, "Title", "Body", {"carl@example.org", "Carl"});
    EXPECT_EQ(outcome.code, 0u);
    // With MAPI nothing goes through the mail library.
    EXPECT_TRUE(m_library.requests.empty());
    ASSERT_EQ(m_processes.processStarts.size(), 1u);
    const std::string& command = m_processes.processStarts[0].commandLine;
    ASSERT_TRUE(command.starts_with("MAPIMAIL.EXE ")) << command;
    // 13 is the length of "MAPIMAIL.EXE " with its blank, so the rest is the stored message ID.
    const auto stored = FindMessage(store(), std::stoi(command.substr(13)));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->MessageType, "Email");
    EXPECT_EQ(stored->Subject, "Title");
    EXPECT_EQ(stored->EmailTo, "carl@example.org");
    EXPECT_EQ(stored->EmailToName, "Carl");
    EXPECT_EQ(stored->MESSAGE, "Body");
}

} // namespace
} // namespace vt
