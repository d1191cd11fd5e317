/*
 * Tests ComposeMail, which turns a MailMessage and a fixed MailStamp into CR LF message text, an
 * envelope sender and a recipient list. It gives code 0 on success, or a nonzero code with a
 * problem text and no message text. The tests cover header order and folding, blind copies kept
 * out of the text, refused line breaks and bad addresses, encoding of non-ASCII text and long
 * lines, base64 attachments, sender fallbacks, news mode and address splitting.
 */
#include "mail/mail_composer.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

// A fixed date and Message-ID make the header block exact.
const MailStamp kStamp{"Sun, 31 Oct 1999 14:05:09 +0000", "<1.2@example.org>"};

// A valid message for the tests to change. Its Cc field holds two addresses with the same text as
// name, and its Bcc has no name.
MailMessage mail() {
    MailMessage m;
    m.MAILHOST = "localhost";
    m.MAILER = "Vantoric 2000";
    m.FROM = "\"Ada Lovelace\" <ada@example.org>";
    m.RETURNPATH = "ada@example.org";
    m.ORGANIZATION = "Engines";
    m.SUBJECT = "Plans";
    m.TOADR = {{"bob@example.org", "Bob Babbage"}};
    m.CCADR = {{"carl@example.org; dora@example.org", "carl@example.org; dora@example.org"}};
    m.BCCADR = {{"secret@example.org", ""}};
    m.body = "Line one\nLine two";
    return m;
}

// The header block of a composed message (before the first blank line).
std::string headers(const ComposedMail& composed) {
    // The +2 keeps the CR LF that ends the last header.
    return composed.text.substr(0, composed.text.find("\r\n\r\n") + 2);
}

TEST(MailComposer, WritesHeadersAndKeepsBlindCopiesInTheEnvelopeOnly) {
    const auto composed = ComposeMail(mail(), kStamp);
    ASSERT_EQ(composed.code, 0u) << composed.problem;
    // The quotes around the sender's name are dropped. The two Cc addresses are written bare and
    // folded onto a line that starts with a blank. There is no Bcc header.
    EXPECT_EQ(headers(composed), "Date: Sun, 31 Oct 1999 14:05:09 +0000\r\n"
                                 "From: Ada Lovelace <ada@example.org>\r\n"
                                 "To: Bob Babbage <bob@example.org>\r\n"
                                 "Cc: carl@example.org,\r\n dora@example.org\r\n"
                                 "Subject: Plans\r\n"
                                 "Organization: Engines\r\n"
                                 "X-Mailer: Vantoric 2000\r\n"
                                 "Message-ID: <1.2@example.org>\r\n"
                                 "MIME-Version: 1.0\r\n"
                                 "Content-Type: text/plain; charset=utf-8\r\n"
                                 "Content-Transfer-Encoding: quoted-printable\r\n");
    // The body's LF becomes CR LF, and the text ends with a line break.
    EXPECT_TRUE(composed.text.ends_with("\r\n\r\nLine one\r\nLine two\r\n"));
    EXPECT_EQ(composed.text.find("secret"), std::string::npos);
    EXPECT_EQ(composed.envelopeFrom, "ada@example.org");
    // Recipients come in To, Cc, Bcc order, with the Cc field split into its two addresses and the
    // blind copy kept.
    EXPECT_EQ(composed.recipients,
              (std::vector<std::string>{"bob@example.org", "carl@example.org", "dora@example.org",
                                        "secret@example.org"}));
}

TEST(MailComposer, RefusesLineBreaksAndBadAddressesSoNoHeaderCanBeInjected) {
    const struct {
        const char* what;
        // Captureless lambdas turn into this plain function pointer.
        void (*spoil)(MailMessage&);
    } cases[] = {
        {"address", [](MailMessage& m) { m.TOADR[0].address = "bob@example.org\r\nBcc: x@evil"; }},
        {"address with LF", [](MailMessage& m) { m.CCADR[0].address = "a@b.org\nX: y"; }},
        {"name", [](MailMessage& m) { m.TOADR[0].name = "Bob\r\nBcc: x@evil.org"; }},
        {"subject", [](MailMessage& m) { m.SUBJECT = "Hi\nBcc: x@evil.org"; }},
        {"organisation", [](MailMessage& m) { m.ORGANIZATION = "Org\r"; }},
        {"from", [](MailMessage& m) { m.FROM = "\"A\" <a@b.org>\r\nX: y"; }},
        {"no @", [](MailMessage& m) { m.TOADR[0].address = "bob"; }},
        {"blank inside", [](MailMessage& m) { m.TOADR[0].address = "bob smith@example.org"; }},
        {"brackets", [](MailMessage& m) { m.BCCADR[0].address = "<x@example.org>"; }},
        {"no sender",
         [](MailMessage& m) {
             // With no return path and no address in FROM there is no sender to use.
             m.RETURNPATH.clear();
             m.FROM = "Just A Name";
         }},
    };
    for (const auto& c : cases) {
        MailMessage message = mail();
        c.spoil(message);
        const auto composed = ComposeMail(message, kStamp);
        // Every refusal gives code 1 and composes no text at all.
        EXPECT_EQ(composed.code, 1u) << c.what;
        EXPECT_TRUE(composed.text.empty()) << c.what;
    }
}

TEST(MailComposer, WithoutRecipientsOrWithAMissingAttachmentNothingIsComposed) {
    MailMessage none = mail();
    none.TOADR.clear();
    none.CCADR.clear();
    // A Bcc of only separators and blanks counts as no recipient, which gives code 15.
    none.BCCADR = {{" ; ", ""}};
    EXPECT_EQ(ComposeMail(none, kStamp).code, 15u);

    MailMessage missing = mail();
    missing.ATTACHMENTS = {{"/no/such/attachment.txt"}};
    const auto composed = ComposeMail(missing, kStamp);
    // A missing attachment gives code 12, and the problem names the file.
    EXPECT_EQ(composed.code, 12u);
    EXPECT_NE(composed.problem.find("/no/such/attachment.txt"), std::string::npos);
}

TEST(MailComposer, EncodesTextOutsideAsciiAndLongLines) {
    MailMessage m = mail();
    m.SUBJECT = "Grüße aus Köln";
    m.TOADR = {{"bob@example.org", "Jörg, \"the\" engineer"}};
    // 10000 x's force soft line breaks; "=end " makes the = and the trailing blank get encoded.
    m.body = std::string(10000, 'x') + "\n=end ";
    const auto composed = ComposeMail(m, kStamp);
    ASSERT_EQ(composed.code, 0u);
    // The non-ASCII subject becomes a UTF-8 base64 encoded word.
    EXPECT_NE(composed.text.find("Subject: =?UTF-8?B?R3LDvMOfZSBhdXMgS8O2bG4=?=\r\n"),
              std::string::npos);
    EXPECT_NE(composed.text.find("To: =?UTF-8?B?"), std::string::npos);
    std::size_t start = 0;
    while (start < composed.text.size()) {
        const auto end = composed.text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        // Every line, the encoded ones included, keeps to 76 characters before its CR LF.
        EXPECT_LE(end - start, 76u) << composed.text.substr(start, 80);
        start = end + 2;
    }
    EXPECT_TRUE(composed.text.ends_with("=3Dend=20\r\n"));
}

TEST(MailComposer, AttachmentsGoInBase64PartsAfterTheText) {
    test::TempFolder folder;
    // The length 5 keeps the leading NUL byte that a plain C string would end at.
    std::ofstream(folder / "data.bin", std::ios::binary) << std::string("\x00\x01\xFFhi", 5);
    std::ofstream(folder / "Überblick.txt") << "plain";
    MailMessage m = mail();
    m.ATTACHMENTS = {{(folder / "data.bin").string()}, {(folder / "Überblick.txt").string()}};
    const auto composed = ComposeMail(m, kStamp);
    ASSERT_EQ(composed.code, 0u);
    const auto& text = composed.text;
    EXPECT_NE(text.find("Content-Type: multipart/mixed; boundary="), std::string::npos);
    EXPECT_NE(text.find("Content-Type: application/octet-stream\r\n"
                        "Content-Transfer-Encoding: base64\r\n"
                        "Content-Disposition: attachment; filename=\"data.bin\"\r\n\r\n"
                        "AAH/aGk=\r\n"),
              std::string::npos);
    // The non-ASCII file name is given as percent-encoded UTF-8 in the starred filename form.
    EXPECT_NE(text.find("filename*=UTF-8''%C3%9Cberblick.txt"), std::string::npos);
    // The text part comes before the first attachment.
    EXPECT_LT(text.find("Line one"), text.find("data.bin"));
}

TEST(MailComposer, ANameAloneAsSenderShowsTheEnvelopeAddress) {
    MailMessage m = mail();
    m.FROM = "Ada";
    // A name alone is shown with the return path as its address; an empty FROM leaves the bare
    // return path.
    EXPECT_NE(ComposeMail(m, kStamp).text.find("From: Ada <ada@example.org>\r\n"),
              std::string::npos);
    m.FROM.clear();
    EXPECT_NE(ComposeMail(m, kStamp).text.find("From: ada@example.org\r\n"), std::string::npos);
}

TEST(MailComposer, NewsGoesToTheNewsgroupsOfToAndCc) {
    MailMessage m = mail();
    // In news mode the To and Cc entries become a comma-joined Newsgroups header, User-Agent is
    // written instead of X-Mailer and To is left out.
    m.SERVERMODE = kServerModeNews;
    m.TOADR = {{"comp.lang.c++", ""}};
    m.CCADR = {{"alt.test", "alt.test"}};
    const auto composed = ComposeMail(m, kStamp);
    ASSERT_EQ(composed.code, 0u);
    EXPECT_NE(composed.text.find("Newsgroups: comp.lang.c++,alt.test\r\n"), std::string::npos);
    EXPECT_NE(composed.text.find("User-Agent: Vantoric 2000\r\n"), std::string::npos);
    EXPECT_EQ(composed.text.find("To:"), std::string::npos);
    EXPECT_EQ(composed.recipients, (std::vector<std::string>{"comp.lang.c++", "alt.test"}));
}

TEST(MailComposer, SplitsAndChecksAddresses) {
    // Commas and semicolons both split, while blanks and empty pieces are dropped.
    EXPECT_EQ(SplitAddresses(" a@b.org ,c@d.org;; e@f.org "),
              (std::vector<std::string>{"a@b.org", "c@d.org", "e@f.org"}));
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"a@b.org", true},
        {"first.last+tag@sub.example.org", true},
        {"@b.org", false},
        {"a@", false},
        {"a@@b.org", false},
        {"a b@c.org", false},
        {"a@b.org\r\n", false},
        {"\"a\"@b.org", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidMailAddress(c.address), c.valid) << c.address;
    }
}

} // namespace
} // namespace vt
