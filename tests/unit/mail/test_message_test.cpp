/*
 * Checks SendTestMessage, which mails a test message to the user's own address using settings as
 * typed rather than as saved. It returns the title and text of the box it also shows through the
 * dialogs. The tests cover a missing host, a clean send, a server error, and sending through an
 * outside MAPI program.
 */
#include "mail/test_message.hpp"
#include "support/mail_fixture.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

class TestMessageTest : public test::MailFixture {};

TEST_F(TestMessageTest, NeedsTheReplyToAddressAndTheHost) {
    Settings typed = m_settings;
    // A host made only of blanks counts as missing. The message is refused before the library is
    // called, and the box is also shown.
    typed.Host = "  ";
    auto services = this->services();
    const auto box = SendTestMessage(services, typed);
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text, "You must enter your reply to address and mail host.");
    EXPECT_TRUE(m_library.requests.empty());
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
}

TEST_F(TestMessageTest, SendsTheTestMessageToTheUsersOwnAddress) {
    Settings typed = m_settings;
    typed.Host = "smtp.typed.example";
    auto services = this->services();
    const auto box = SendTestMessage(services, typed);
    EXPECT_EQ(box.title, "Success");
    EXPECT_EQ(box.text, "Test message sent without errors.");
    const MailMessage& sent = m_library.last();
    EXPECT_EQ(sent.MAILHOST, "smtp.typed.example") << "the settings as typed, not as saved";
    EXPECT_EQ(sent.FROM, "\"Ada Lovelace\" <ada@example.org>");
    EXPECT_EQ(sent.RETURNPATH, "ada@example.org");
    EXPECT_EQ(sent.ORGANIZATION, "Analytical Engines L");
    EXPECT_EQ(sent.MAILER, "Vantoric 2000");
    EXPECT_EQ(sent.SUBJECT, "Test E-mail");
    ASSERT_EQ(sent.TOADR.size(), 1u);
    EXPECT_EQ(sent.TOADR[0].address, "ada@example.org");
    EXPECT_EQ(sent.TOADR[0].name, "Ada Lovelace");
    // The body names the sender and the mailer and ends with a space and CR LF.
    EXPECT_EQ(sent.body, "This is a test e-mail from Ada Lovelace using Vantoric 2000 \r\n");
    EXPECT_EQ(sent.DEBUGFILE, (m_folder / "inmail.log").string());
}

TEST_F(TestMessageTest, WithoutANameTheSenderAloneAndUnknownInTheText) {
    Settings typed = m_settings;
    typed.SenderName.clear();
    m_library.result = 9;
    m_library.reply = "554 Transaction failed";
    auto services = this->services();
    const auto box = SendTestMessage(services, typed);
    EXPECT_EQ(m_library.last().FROM, "ada@example.org");
    EXPECT_EQ(m_library.last().body, "This is a test e-mail from Unknown using Vantoric 2000 \r\n");
    // A failure gives a Warning box: "Test message not sent.", two CR LF, then "Error:" and two
    // spaces before the result text.
    EXPECT_EQ(box.title, "Warning");
    EXPECT_EQ(box.text,
              "Test message not sent.\r\n\r\nError:  Mail Server Error:\r554 Transaction failed");
}

// With UseMAPI the message is sent by starting MAPIMAIL.EXE instead of the library. A 0 ms wait
// keeps the test from pausing.
TEST_F(TestMessageTest, WithMapiTheOutsideProgramSends) {
    Settings typed = m_settings;
    typed.UseMAPI = true;
    auto services = this->services();
    const auto box = SendTestMessage(services, typed, std::chrono::milliseconds(0));
    EXPECT_EQ(box.title, "Status");
    EXPECT_TRUE(box.text.starts_with("Test message sent.  If you did not receive any errors"));
    ASSERT_EQ(m_processes.processStarts.size(), 1u);
    EXPECT_EQ(m_processes.processStarts[0].commandLine, "MAPIMAIL.EXE");
    EXPECT_EQ(m_processes.open.size(), 0u) << "the handle is given back";

    // A start error is reported with its number in parentheses.
    m_processes.processStartError = 2;
    const auto failed = SendTestMessage(services, typed, std::chrono::milliseconds(0));
    EXPECT_EQ(failed.title, "Warning");
    EXPECT_EQ(failed.text,
              "Test message not sent.\r\n\r\nError:  MAPIMAIL.EXE could not be started (2)");
}

} // namespace
} // namespace vt
