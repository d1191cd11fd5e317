/*
 * Checks the packing of a MailMessage into the flat block the mail library reads, with everything
 * allocated in a MailMemory. BuildSendMailBlock writes 32-bit handles and small values at fixed,
 * unaligned offsets of an 88-byte block. Texts, address lists, attachments and the body each get
 * their own allocation. ReadSendMailBlock parses a block back into a message plus a callback
 * handle, and FreeSendMailBlock releases every allocation the build made.
 */
#include "mail/send_mail_block.hpp"

#include <cstring>
#include <gtest/gtest.h>

namespace vt {
namespace {

namespace b = send_mail_block;

// Fills nearly every field: news mode, two To addresses (one without a name), one CC, no BCC, two
// attachments, and a body with trailing blanks.
MailMessage sample() {
    MailMessage m;
    m.MAILHOST = "mail.example.org";
    m.MAILER = "Vantoric 2000";
    m.FROM = "\"Ada\" <ada@example.org>";
    m.RETURNPATH = "ada@example.org";
    m.ORGANIZATION = "Engines";
    m.SUBJECT = "Hello";
    m.TOADR = {{"bob@example.org", "Bob"}, {"carl@example.org", ""}};
    m.CCADR = {{"cc@example.org", "cc@example.org"}};
    m.PRIORITY = 3;
    m.SERVERMODE = kServerModeNews;
    m.USERNAME = "reader";
    m.USERPASSWORD = "secret";
    m.body = "Body text   ";
    m.bodyBufferSize = 10000;
    m.ATTACHMENTS = {{"/tmp/a.txt"}, {"b.doc"}};
    m.DEBUGFILE = "inserver.log";
    return m;
}

// Reads a NUL-terminated string starting at offset within a raw block.
std::string textAt(std::span<const std::byte> bytes, std::size_t offset) {
    return std::string(reinterpret_cast<const char*>(bytes.data()) + offset);
}

TEST(SendMailBlock, HoldsEachFieldAtItsPackedOffset) {
    MailMemory memory;
    const auto built = BuildSendMailBlock(sample(), memory);
    ASSERT_NE(built.block, kNoMailHandle);
    const auto block = memory.block(built.block);
    // The offsets are packed without padding, which is why 42, 46, 59 and 63 are not multiples of
    // four.
    ASSERT_EQ(block.size(), 88u);

    EXPECT_EQ(memory.text(ReadUint32(block, 0)), "mail.example.org");
    EXPECT_EQ(memory.text(ReadUint32(block, 4)), "Vantoric 2000");
    EXPECT_EQ(memory.text(ReadUint32(block, 8)), "\"Ada\" <ada@example.org>");
    EXPECT_EQ(memory.text(ReadUint32(block, 12)), "ada@example.org");
    EXPECT_EQ(memory.text(ReadUint32(block, 16)), "Engines");
    EXPECT_EQ(memory.text(ReadUint32(block, 20)), "Hello");
    // The handle at offset 24 points to an empty text because the sample leaves that field unset.
    EXPECT_EQ(memory.text(ReadUint32(block, 24)), "");
    EXPECT_EQ(static_cast<int>(block[40]), 3);
    // Byte 41 holds the server mode; kServerModeNews is stored as 2.
    EXPECT_EQ(static_cast<int>(block[41]), 2);
    EXPECT_EQ(memory.text(ReadUint32(block, 42)), "reader");
    EXPECT_EQ(memory.text(ReadUint32(block, 46)), "secret");
    EXPECT_EQ(ReadUint32(block, 50), 0u) << "MESSAGETEXT is never used";
    // Byte 58 holds 6 even though the sample sets no message type.
    EXPECT_EQ(static_cast<int>(block[58]), 6);
    EXPECT_EQ(ReadUint32(block, 63), 0u) << "no progress callback";
    EXPECT_EQ(static_cast<int>(block[67]), 0);
    EXPECT_EQ(memory.text(ReadUint32(block, 68)), "inserver.log");
    // The sample has no BCC, so its handle at offset 36 is 0 rather than pointing to an empty
    // block.
    EXPECT_EQ(ReadUint32(block, 36), 0u) << "an empty list has no block";

    const auto to = memory.block(ReadUint32(block, 28));
    // Each entry takes two 200-byte slots, address then name. Two To entries make 800 bytes and
    // one CC entry makes 400.
    ASSERT_EQ(to.size(), 800u);
    EXPECT_EQ(textAt(to, 0), "bob@example.org");
    EXPECT_EQ(textAt(to, 200), "Bob");
    EXPECT_EQ(textAt(to, 400), "carl@example.org");
    EXPECT_EQ(textAt(to, 600), "");
    EXPECT_EQ(memory.block(ReadUint32(block, 32)).size(), 400u);

    const auto files = memory.block(ReadUint32(block, 59));
    // Each attachment record is 259 bytes: a 255-byte path followed by a 32-bit kind.
    ASSERT_EQ(files.size(), 2u * 259u);
    EXPECT_EQ(textAt(files, 0), "/tmp/a.txt");
    EXPECT_EQ(ReadUint32(files, 255), 8u);
    EXPECT_EQ(textAt(files, 259), "b.doc");
    EXPECT_EQ(ReadUint32(files, 259 + 255), 8u);

    const auto body = memory.block(ReadUint32(block, 54));
    // The body allocation is bodyBufferSize plus one byte for the terminator.
    ASSERT_EQ(body.size(), 10001u) << "one byte longer than the text buffer";
    EXPECT_EQ(textAt(body, 0), "Body text") << "trailing blanks dropped";

    // The small blocks at offsets 72 to 84 are allocated with fixed sizes of 4, 4, 1 and 500
    // bytes.
    EXPECT_EQ(memory.block(ReadUint32(block, 72)).size(), 4u);
    EXPECT_EQ(memory.block(ReadUint32(block, 76)).size(), 4u);
    EXPECT_EQ(memory.block(ReadUint32(block, 80)).size(), 1u);
    EXPECT_EQ(memory.block(ReadUint32(block, 84)).size(), 500u);
}

// The callback is not packed as a pointer. It is kept in MailMemory and reached through the handle
// that ReadSendMailBlock returns.
TEST(SendMailBlock, ReadsBackWhatWasBuiltAndFreesEverything) {
    MailMemory memory;
    MailMessage message = sample();
    int calls = 0;
    message.SENDMAILCALLBACK = [&calls](std::uint32_t, std::uint32_t) { ++calls; };
    const auto built = BuildSendMailBlock(message, memory);
    const auto read = ReadSendMailBlock(memory, built.block);
    ASSERT_TRUE(read.has_value());
    const MailMessage& m = read->message;
    EXPECT_EQ(m.MAILHOST, message.MAILHOST);
    EXPECT_EQ(m.TOADR.size(), 2u);
    EXPECT_EQ(m.TOADR[0].name, "Bob");
    EXPECT_EQ(m.CCADR[0].address, "cc@example.org");
    EXPECT_TRUE(m.BCCADR.empty());
    EXPECT_EQ(m.body, "Body text");
    EXPECT_EQ(m.bodyBufferSize, 10000u);
    EXPECT_EQ(m.ATTACHMENTS[1].file, "b.doc");
    EXPECT_EQ(m.USERPASSWORD, "secret");
    ASSERT_NE(memory.callback(read->callback), nullptr);
    (*memory.callback(read->callback))(1, 2);
    EXPECT_EQ(calls, 1);

    // Freeing releases every allocation. Reading the freed handle afterwards yields no message.
    FreeSendMailBlock(built, memory);
    EXPECT_EQ(memory.liveCount(), 0u);
    EXPECT_EQ(memory.liveBytes(), 0u);
    EXPECT_FALSE(ReadSendMailBlock(memory, built.block).has_value())
        << "a freed block is found no more";
}

// Texts are cut to 199 characters, so each 200-byte slot keeps its terminator. The body is cut to
// bodyBufferSize, here 20.
TEST(SendMailBlock, CutsTextsToTheirWidths) {
    MailMemory memory;
    MailMessage message = sample();
    message.SUBJECT = std::string(300, 's');
    message.TOADR = {{std::string(250, 'a'), std::string(250, 'n')}};
    message.body = std::string(50, 'b');
    message.bodyBufferSize = 20;
    const auto read = ReadSendMailBlock(memory, BuildSendMailBlock(message, memory).block);
    EXPECT_EQ(read->message.SUBJECT.size(), 199u);
    EXPECT_EQ(read->message.TOADR[0].address.size(), 199u);
    EXPECT_EQ(read->message.TOADR[0].name.size(), 199u);
    EXPECT_EQ(read->message.body, std::string(20, 'b'));
}

TEST(SendMailBlock, AListThatCannotBeAllocatedIsPassedEmpty) {
    // Room for the block, its texts, lists and small blocks, but not for the 10,001-byte body.
    MailMemory memory(2600);
    const auto built = BuildSendMailBlock(sample(), memory);
    ASSERT_NE(built.block, kNoMailHandle);
    ASSERT_FALSE(built.failures.empty());
    EXPECT_EQ(built.failures[0], "CopyQueueToMemory: GlobalAlloc failed!");
    const auto read = ReadSendMailBlock(memory, built.block);
    EXPECT_EQ(read->message.body, "") << "the body is passed empty";
    FreeSendMailBlock(built, memory);
    EXPECT_EQ(memory.liveCount(), 0u);
}

} // namespace
} // namespace vt
