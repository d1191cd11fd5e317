#pragma once
// _SendMail: the mail library's one entry point. It takes the parameter block (a handle into
// the MailMemory holding it and every block it points to), sends the message by SMTP
// (SERVERMODE 1) or posts it to a news server (SERVERMODE 2), writes the protocol log named by
// DEBUGFILE, keeps BYTESPROCESSED and BYTESTOTAL, stops when USERCANCEL is set, fills
// SERVERERRORMESSAGE with the server's refusal, and returns a result code of mail_results.hpp.

#include "mail/mail_memory.hpp"

#include <cstdint>
#include <functional>

namespace vt {

// The signature of _SendMail, so callers can be handed another library (tests do).
using SendMailFunction = std::function<std::uint32_t(MailMemory& memory, MailHandle block)>;

// Sends the message of parameter block `block` in `memory`; returns the result code.
std::uint32_t _SendMail(MailMemory& memory, MailHandle block);

} // namespace vt
