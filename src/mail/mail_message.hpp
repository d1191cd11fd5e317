#pragma once
// The mail message object: one per send, created, filled, sent and destroyed within one
// operation. Field names are the mail library's.

#include "mail/mail_memory.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

struct MailAddress {
    std::string address;
    std::string name;
};

struct MailAttachment {
    std::string file;
    std::uint32_t kind = 8; // the only kind the program uses
};

// What SERVERMODE says the library speaks.
inline constexpr std::uint8_t kServerModeMail = 1;
inline constexpr std::uint8_t kServerModeNews = 2;

struct MailMessage {
    std::string MAILHOST;
    std::string MAILER;
    std::string FROM;
    std::string RETURNPATH;
    std::string ORGANIZATION;
    std::string SUBJECT;
    std::vector<MailAddress> TOADR;
    std::vector<MailAddress> CCADR;
    std::vector<MailAddress> BCCADR;
    std::string TONAME;
    std::uint8_t PRIORITY = 3;
    std::uint8_t SERVERMODE = kServerModeMail;
    std::string USERNAME;
    std::string USERPASSWORD;
    // The body, passed as a block (MESSAGETEXTHANDLE); MESSAGETEXT itself is never set.
    std::string body;
    // The size of the body's text buffer; its block is one byte longer.
    std::size_t bodyBufferSize = 10000;
    std::uint8_t MESSAGETYPE = 6;
    std::vector<MailAttachment> ATTACHMENTS;
    MailProgressCallback SENDMAILCALLBACK;
    std::uint8_t OEMTOANSI = 0;
    std::string DEBUGFILE;
};

} // namespace vt
