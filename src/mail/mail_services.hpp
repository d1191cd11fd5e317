#pragma once
// What sending mail works with: value expansion (with the settings, clock, data and log behind
// it), the boxes, the processes (for the outside MAPI program), the data folder, the news
// login held in memory, the progress text and the mail library itself.

#include "mail/send_mail.hpp"
#include "platform/dialogs.hpp"
#include "platform/processes.hpp"
#include "script/value_context.hpp"
#include "store/config_access.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vt {

// The news server login, held in memory only (NEWS:USER, NEWS:PASSWORD; 128 bytes each).
struct NewsLogin {
    std::string user;
    std::string password;
};

struct MailServices {
    ValueContext values; // expansion, script values, settings, clock, data, event log
    Dialogs& dialogs;
    Processes& processes;             // starts the outside MAPI mail program
    ConfigAccess* config;             // where the MAPI profile is stored; null: nowhere
    std::filesystem::path dataFolder; // the protocol logs, VTMSG.INI and DEBUG.INI live here
    std::string productName;          // fills MAILER (32 bytes)
    NewsLogin news;
    // Shows the mail progress text ("Sending Email..." during a send, empty afterwards).
    std::function<void(std::string_view)> progressText;
    // The mail library; _SendMail unless a caller hands in another.
    SendMailFunction sendMail = _SendMail;
};

} // namespace vt
