// News postings through the real mail library against a small NNTP responder in Python on
// 127.0.0.1, which keeps every command it was sent and the articles it received.

#include "linux/python_server.hpp"
#include "mail/mail_sender.hpp"
#include "mail/send_mail.hpp"
#include "support/mail_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace vt {
namespace {

// Accepts AUTHINFO for reader/secret, refuses posts to groups named "refused.*".
const char* const kNntpServer = R"PY(
import os, socket, socketserver, sys

folder = sys.argv[1]

class Session(socketserver.StreamRequestHandler):
    def reply(self, line):
        self.wfile.write((line + '\r\n').encode())
        self.wfile.flush()

    def handle(self):
        commands = open(os.path.join(folder, 'commands.txt'), 'a')
        self.reply('200 test server ready, posting allowed')
        user = None
        while True:
            line = self.rfile.readline()
            if not line:
                return
            command = line.decode().rstrip('\r\n')
            commands.write(command + '\n')
            commands.flush()
            word = command.upper()
            if word.startswith('AUTHINFO USER '):
                user = command[14:]
                self.reply('381 password required')
            elif word.startswith('AUTHINFO PASS '):
                good = user == 'reader' and command[14:] == 'secret'
                self.reply('281 authentication accepted' if good else '481 authentication failed')
            elif word == 'POST':
                self.reply('340 send article')
                lines = []
                while True:
                    raw = self.rfile.readline().decode('utf-8')
                    if raw in ('.\r\n', '.\n', ''):
                        break
                    if raw.startswith('..'):
                        raw = raw[1:]
                    lines.append(raw)
                article = ''.join(lines)
                if 'Newsgroups: refused.' in article:
                    self.reply('441 posting failed: group is read-only')
                    continue
                count = len([n for n in os.listdir(folder) if n.startswith('article-')]) + 1
                with open(os.path.join(folder, 'article-%d.txt' % count), 'w') as out:
                    out.write(article)
                self.reply('240 article received ok')
            elif word == 'QUIT':
                self.reply('205 closing connection')
                return
            else:
                self.reply('500 command not recognized')

class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True

server = Server(('127.0.0.1', 0), Session)
print('READY %d' % server.server_address[1], flush=True)
server.serve_forever()
)PY";

// SetUp starts the Python responder in a "server" subfolder, where it appends commands.txt and
// writes article-N.txt for each accepted post. It then points NHost at the port the responder
// reported. The ASSERT stops a test whose server never came up.
class NntpPostTest : public test::MailFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directory(m_folder / "server");
        m_server = std::make_unique<test::PythonServer>(m_folder / "server", "nntp_server.py",
                                                        kNntpServer);
        ASSERT_TRUE(m_server->ready()) << m_server->failure();
        m_settings.NHost = "127.0.0.1:" + std::to_string(m_server->port());
    }

    // Replaces the fixture's sendMail with _SendMail, so the posting really goes over the socket
    // to the responder.
    MailServices realServices() {
        MailServices s = services();
        s.sendMail = _SendMail;
        return s;
    }

    // Reads the whole file. A file that cannot be opened reads as an empty string.
    std::string read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The subject's "[=1+1]" is expected to be posted as "2". The body has lines starting with one
    // and with two dots. The responder drops one dot from any line starting "..", so the article
    // arrives unchanged only if the sender doubled each leading dot.
    MessageRecord article(std::string group) {
        MessageRecord m = message("News");
        m.EmailTo = std::move(group);
        m.Subject = "Meeting on [=1+1] June";
        m.MESSAGE = "First line\n.starts with a dot\n..two dots\nlast";
        return m;
    }

    std::unique_ptr<test::PythonServer> m_server;
};

TEST_F(NntpPostTest, PostsTheArticleWithLoginAndDotStuffing) {
    // The login matches the responder's reader/secret. The server must then see exactly AUTHINFO
    // USER, AUTHINFO PASS, POST and QUIT. The password must appear in inserver.log only as
    // "<hidden>".
    m_news = {"reader", "secret"};
    auto services = realServices();
    const auto outcome = SendStoredMessage(services, article("alt.test.vantoric"));
    ASSERT_EQ(outcome.code, 0u) << outcome.errorText << "\n" << read(m_folder / "inserver.log");

    const std::string posted = read(m_folder / "server" / "article-1.txt");
    EXPECT_NE(posted.find("From: Ada Lovelace <ada@news.example.org>\r\n"), std::string::npos)
        << posted;
    EXPECT_NE(posted.find("Newsgroups: alt.test.vantoric\r\n"), std::string::npos);
    EXPECT_NE(posted.find("Subject: Meeting on 2 June\r\n"), std::string::npos);
    EXPECT_NE(posted.find("\r\n\r\nFirst line\r\n.starts with a dot\r\n..two dots\r\nlast\r\n"),
              std::string::npos)
        << "dots at line starts arrive as written";
    EXPECT_EQ(read(m_folder / "server" / "commands.txt"),
              "AUTHINFO USER reader\nAUTHINFO PASS secret\nPOST\nQUIT\n");

    const std::string log = read(m_folder / "inserver.log");
    EXPECT_NE(log.find("< 240 article received ok"), std::string::npos) << log;
    EXPECT_NE(log.find("> AUTHINFO PASS <hidden>"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret"), std::string::npos) << "the password stays out of the log";
    EXPECT_EQ(logLines(), (std::vector<test::LogLine>{{"News", "Sent alt.test.vantoric"}}));
}

// The responder refuses any article whose Newsgroups header starts "refused.", replying 441. The
// test expects code 9, the reply after "\r" in the error text, and one error dialog.
TEST_F(NntpPostTest, ARefusalGivesCode9WithTheServersReply) {
    auto services = realServices();
    const auto outcome = SendStoredMessage(services, article("refused.group"));
    EXPECT_EQ(outcome.code, 9u);
    EXPECT_EQ(outcome.errorText, "Mail Server Error:\r441 posting failed: group is read-only");
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].title, "Error Sending News Article");

    // A wrong password is refused with 481 before any post. With the earlier refusal also
    // unstored, no article file exists.
    m_news = {"reader", "wrong"};
    auto withLogin = realServices();
    EXPECT_EQ(SendStoredMessage(withLogin, article("alt.test")).errorText,
              "Mail Server Error:\r481 authentication failed");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "server" / "article-1.txt"));
}

TEST_F(NntpPostTest, NoServerListeningIsAConnectFailure) {
    // Nothing listens on the unused port, and the test expects code 6.
    m_settings.NHost = "127.0.0.1:" + std::to_string(test::UnusedLocalPort());
    auto services = realServices();
    EXPECT_EQ(SendStoredMessage(services, article("alt.test")).code, 6u);
}

} // namespace
} // namespace vt
