// Mail through the real mail library against a real SMTP server (Python's aiosmtpd) on
// 127.0.0.1: the received message is parsed back by the server with Python's email package.

#include "core/fixed_text.hpp"
#include "linux/python_server.hpp"
#include "mail/mail_results.hpp"
#include "mail/mail_sender.hpp"
#include "mail/send_mail.hpp"
#include "mail/send_mail_block.hpp"
#include "mail/test_message.hpp"
#include "support/mail_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace vt {
namespace {

// Runs a real SMTP server in a Python child process and checks what the mail code delivers to it.
// The embedded script picks a free loopback port by binding port 0 and closing the socket, then
// starts an aiosmtpd controller on that port and prints it on a READY line. Its handler rejects
// any recipient whose address contains "refused" with a 550 reply. Each accepted message is parsed
// and written as JSON to message-1.json, message-2.json and so on, with the trailing newlines
// stripped from its plain body. Every test sends through the library, reads those files back in
// order, and checks the headers, envelope, body, attachments, session log and result codes.
const char* const kSmtpServer = R"PY(
import email, json, os, socket, sys, threading
from email import policy
from aiosmtpd.controller import Controller

folder = sys.argv[1]
count = 0

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if 'refused' in address:
            return '550 5.1.1 <%s>: Recipient address rejected' % address
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        global count
        count += 1
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=policy.default)
        body = message.get_body(preferencelist=('plain',))
        summary = {
            'mail_from': envelope.mail_from,
            'rcpt_tos': envelope.rcpt_tos,
            'headers': {key: str(value) for key, value in message.items()},
            'raw_headers': raw.split(b'\r\n\r\n', 1)[0].decode('utf-8', 'replace'),
            # aiosmtpd keeps no line end after the last line of the data.
            'body': body.get_content().replace('\r\n', '\n').rstrip('\n') if body is not None else None,
            'attachments': [{'filename': part.get_filename(),
                             'content': part.get_payload(decode=True).decode('latin-1')}
                            for part in message.iter_attachments()],
        }
        with open(os.path.join(folder, 'message-%d.json' % count), 'w') as out:
            json.dump(summary, out)
        return '250 Message accepted for delivery'

probe = socket.socket()
probe.bind(('127.0.0.1', 0))
port = probe.getsockname()[1]
probe.close()
controller = Controller(Handler(), hostname='127.0.0.1', port=port)
controller.start()
print('READY %d' % port, flush=True)
threading.Event().wait()
)PY";

class SmtpMailTest : public test::MailFixture {
protected:
    void SetUp() override {
        // The script writes its JSON files into this folder, so it has to exist before the server
        // starts.
        std::filesystem::create_directory(m_folder / "server");
        m_server = std::make_unique<test::PythonServer>(m_folder / "server", "smtp_server.py",
                                                        kSmtpServer);
        // ASSERT inside SetUp stops the test before it runs, so no test sends mail when the server
        // never signalled readiness.
        ASSERT_TRUE(m_server->ready()) << m_server->failure();
        m_settings.Host = "127.0.0.1:" + std::to_string(m_server->port());
    }

    // Starts from the fixture's services and swaps in _SendMail, so sending goes through the real
    // library over SMTP to the server from SetUp.
    MailServices realServices() {
        MailServices s = services();
        s.sendMail = _SendMail;
        return s;
    }

    // The messages the server received, in order.
    std::vector<nlohmann::json> received() {
        std::vector<nlohmann::json> messages;
        // Reads message-1, message-2 and so on, and stops at the first missing number. The result
        // therefore matches the order of the server's counter, and an empty vector means nothing
        // was accepted.
        for (int i = 1;; ++i) {
            std::ifstream in(m_folder / "server" / ("message-" + std::to_string(i) + ".json"));
            if (!in) {
                return messages;
            }
            messages.push_back(nlohmann::json::parse(in));
        }
    }

    // Returns the session transcript the library writes. Lines starting "> " are sent and lines
    // starting "< " are replies. The text goes into failure output so a broken exchange can be
    // read.
    std::string mailLog() {
        std::ifstream in(m_folder / "inmail.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Owns the child process for the length of one test.
    std::unique_ptr<test::PythonServer> m_server;
};

TEST_F(SmtpMailTest, DeliversTheAssembledMessageWithAttachmentsAndBlindCopies) {
    std::filesystem::create_directory(m_folder / "files");
    std::ofstream(m_folder / "files" / "a.txt") << "first file";
    std::ofstream(m_folder / "files" / "b.TXT") << "second file";
    // The .doc file sits in the same folder but must not match the "*.txt" pattern. b.TXT must
    // match it, so the match ignores case.
    std::ofstream(m_folder / "files" / "c.doc") << "not matched";
    // Binary mode keeps the three raw bytes, including 0xFF, exactly as written.
    std::ofstream(m_folder / "report.doc", std::ios::binary) << std::string("\x01\x02\xff", 3);
    const std::string files = (m_folder / "files").string();

    MessageRecord m = message();
    m.CC = "carl@example.org";
    m.BCC = "dora@example.org, eve@example.org";
    // [who] and [=6*7] must be filled in before sending, giving "Bob" and "42". The line that
    // starts with a dot checks that SMTP dot-stuffing is undone on arrival.
    m.MESSAGE = "Dear [who],\nthe total is [=6*7].\n.a line with a dot\n";
    // Two attachment entries separated by "; ": a wildcard that expands to two files, then a
    // single path. This gives three attachments in that order.
    m.Attachment = files + "/*.txt; " + (m_folder / "report.doc").string();
    auto services = realServices();
    const auto outcome = SendStoredMessage(services, m);
    ASSERT_EQ(outcome.code, 0u) << outcome.errorText << "\n" << mailLog();

    const auto messages = received();
    ASSERT_EQ(messages.size(), 1u);
    const auto& mail = messages[0];
    EXPECT_EQ(mail["mail_from"], "ada@example.org");
    // Every To, Cc and Bcc address appears in the envelope, even though the Bcc addresses must not
    // appear in any header.
    EXPECT_EQ(mail["rcpt_tos"], nlohmann::json({"bob@example.org", "carl@example.org",
                                                "dora@example.org", "eve@example.org"}));
    const auto& headers = mail["headers"];
    EXPECT_EQ(headers["From"], "Ada Lovelace <ada@example.org>");
    EXPECT_EQ(headers["To"], "Bob Babbage <bob@example.org>");
    EXPECT_EQ(headers["Cc"], "carl@example.org");
    EXPECT_EQ(headers["Subject"], "Hello Bob");
    EXPECT_EQ(headers["Organization"], "Analytical Engines L");
    EXPECT_EQ(headers["X-Mailer"], "Vantoric 2000");
    EXPECT_FALSE(headers.contains("Bcc"));
    const std::string raw = mail["raw_headers"];
    // Checks the raw header text as well as the parsed headers, so a Bcc value hidden under
    // another header name would still be caught.
    EXPECT_EQ(raw.find("dora"), std::string::npos) << raw;
    EXPECT_EQ(raw.find("eve@"), std::string::npos) << raw;
    // The trailing newline is gone because the server strips it, as the script's comment explains.
    EXPECT_EQ(mail["body"], "Dear Bob,\nthe total is 42.\n.a line with a dot");

    ASSERT_EQ(mail["attachments"].size(), 3u);
    EXPECT_EQ(mail["attachments"][0]["filename"], "a.txt");
    EXPECT_EQ(mail["attachments"][0]["content"], "first file");
    EXPECT_EQ(mail["attachments"][1]["filename"], "b.TXT");
    EXPECT_EQ(mail["attachments"][1]["content"], "second file");
    EXPECT_EQ(mail["attachments"][2]["filename"], "report.doc");
    // The server decodes the bytes as Latin-1 and JSON re-encodes them as UTF-8. The byte 0xFF
    // therefore arrives as U+00FF and reads back as the two bytes C3 BF, while 01 and 02 stay the
    // same.
    EXPECT_EQ(mail["attachments"][2]["content"], std::string("\x01\x02\xc3\xbf"))
        << "the binary bytes arrive unchanged (read back as Latin-1)";

    const std::string log = mailLog();
    EXPECT_NE(log.find("> RCPT TO:<dora@example.org>"), std::string::npos) << log;
    EXPECT_NE(log.find("< 250 Message accepted for delivery"), std::string::npos) << log;
    // After a successful send, the fixture's "Mail" value is set to "Sent".
    EXPECT_EQ(m_values.text("Mail"), "Sent");
}

TEST_F(SmtpMailTest, ARefusedRecipientGivesCode9WithTheServersReply) {
    MessageRecord m = message();
    m.EmailTo = "refused@example.org";
    auto services = realServices();
    const auto outcome = SendStoredMessage(services, m);
    EXPECT_EQ(outcome.code, 9u);
    EXPECT_EQ(outcome.errorText,
              "Mail Server Error:\r550 5.1.1 <refused@example.org>: Recipient address rejected");
    EXPECT_TRUE(received().empty());
    EXPECT_EQ(m_values.text("MailError"), outcome.errorText);
}

TEST_F(SmtpMailTest, NoServerListeningOrAnUnknownHostGiveTheirCodes) {
    auto services = realServices();
    // Nothing listens on this port, so the connection is refused and the result is code 6.
    m_settings.Host = "127.0.0.1:" + std::to_string(test::UnusedLocalPort());
    const auto refused = SendStoredMessage(services, message());
    EXPECT_EQ(refused.code, 6u);
    EXPECT_EQ(refused.errorText, "Failed to connect. Mail Server not found!");

    // The .invalid top-level domain never resolves, so name lookup fails and gives code 4 rather
    // than the refused-connection code 6.
    m_settings.Host = "no-such-host.invalid";
    EXPECT_EQ(SendStoredMessage(services, message()).code, 4u);
}

TEST_F(SmtpMailTest, BadInputGetsAClearCodeAndNothingIsSent) {
    auto services = realServices();
    MessageRecord missing = message();
    missing.Attachment = (m_folder / "no-such-attachment.pdf").string();
    const auto attachment = SendStoredMessage(services, missing);
    EXPECT_EQ(attachment.code, 12u);
    // A missing attachment fails before any connection is made, with code 12 and this fixed text.
    EXPECT_EQ(attachment.errorText, "Failed to open temporary file");

    MessageRecord injected = message();
    // A line break inside the address or the display name (see the next case) is turned away with
    // code 1, so no extra header line can be slipped in.
    injected.EmailTo = "bob@example.org\r\nBcc: mallory@example.org";
    EXPECT_EQ(SendStoredMessage(services, injected).code, 1u);
    MessageRecord injectedName = message();
    injectedName.EmailToName = "Bob\nBcc: mallory@example.org";
    EXPECT_EQ(SendStoredMessage(services, injectedName).code, 1u);

    MessageRecord nobody = message();
    nobody.EmailTo = "n/a";
    EXPECT_EQ(SendStoredMessage(services, nobody).code, 15u);
    // This single check covers all four rejected cases above, because the server's counter would
    // have written a file for any accepted message.
    EXPECT_TRUE(received().empty()) << "nothing reached the server";

    MessageRecord large = message();
    std::string body;
    while (body.size() < 10000) {
        // The umlauts are multi-byte in UTF-8, so cutting the text to 10000 can fall next to or
        // inside a multi-byte character. The test only checks that the body survives a round trip.
        body += "0123456789 abcdefghijklmnopqrstuvwxyz ÄÖÜ ";
    }
    large.MESSAGE = std::string(cutToWidth(body, 10000));
    ASSERT_EQ(SendStoredMessage(services, large).code, 0u) << mailLog();
    const auto messages = received();
    ASSERT_EQ(messages.size(), 1u);
    // The expected text drops trailing blanks as well as newlines, so the delivered body ends
    // without them.
    EXPECT_EQ(messages[0]["body"], std::string(clipTrailingBlanks(large.MESSAGE)));
}

TEST_F(SmtpMailTest, TheLibraryCountsTheBytesAndStopsWhenCancelled) {
    MailMessage message;
    message.MAILHOST = m_settings.Host;
    message.FROM = "ada@example.org";
    message.TOADR = {{"bob@example.org", "Bob"}};
    // 9000 bytes of body guarantee that the total counted by the library, with headers included,
    // is above 9000.
    message.body = std::string(9000, 'x');
    message.DEBUGFILE = (m_folder / "inmail.log").string();
    MailMemory memory;
    BuiltSendMailBlock built;
    std::uint32_t lastTotal = 0;
    // The callback captures built by reference. It only runs inside _SendMail, after built has
    // been assigned below, so its userCancel handle is valid by then.
    message.SENDMAILCALLBACK = [&](std::uint32_t processed, std::uint32_t total) {
        lastTotal = total;
        if (processed > 0) {
            // The user cancels as soon as the first bytes went out.
            memory.block(built.userCancel)[0] = std::byte{1};
        }
    };
    built = BuildSendMailBlock(message, memory);
    // Setting the cancel byte during the send makes _SendMail return 14, and the server accepts no
    // message.
    EXPECT_EQ(_SendMail(memory, built.block), 14u);
    const auto total = ReadUint32(memory.block(built.bytesTotal), 0);
    EXPECT_GT(total, 9000u);
    // The total passed to the callback matches the one stored in the block.
    EXPECT_EQ(lastTotal, total);
    EXPECT_GT(ReadUint32(memory.block(built.bytesProcessed), 0), 0u);
    EXPECT_TRUE(received().empty()) << "a cancelled message is not delivered";
    FreeSendMailBlock(built, memory);
    // Freeing the block must release every allocation made by BuildSendMailBlock, leaving nothing
    // live in the memory.
    EXPECT_EQ(memory.liveCount(), 0u);
}

TEST_F(SmtpMailTest, TestSettingsSendsTheTestMessage) {
    auto services = realServices();
    // Only the settings are passed in. The test message goes to the sender's own address, so To
    // shows Ada, and the title "Success" marks delivery.
    const auto box = SendTestMessage(services, m_settings);
    EXPECT_EQ(box.title, "Success") << box.text;
    const auto messages = received();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["headers"]["Subject"], "Test E-mail");
    EXPECT_EQ(messages[0]["headers"]["To"], "Ada Lovelace <ada@example.org>");
    // The trailing space in the expected body is part of the text the test message produces.
    EXPECT_EQ(messages[0]["body"], "This is a test e-mail from Ada Lovelace using Vantoric 2000 ");
}

} // namespace
} // namespace vt
