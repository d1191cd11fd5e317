#pragma once
// Facts about the person running the program, as the desktop offers them.

#include <string>

namespace vt {

// Mail settings the desktop offers; empty where it offers nothing.
struct DesktopMailSettings {
    std::string host;       // default outgoing mail server
    std::string userName;   // the registered (full) name of the user
    std::string replyTo;    // the default reply-to address
    std::string address;    // the default e-mail address
};

class UserAccount {
public:
    virtual ~UserAccount() = default;
    // The login name of the process owner; empty when it cannot be read.
    virtual std::string loginName() const = 0;
    // The mail settings the desktop offers.
    virtual DesktopMailSettings mailSettings() const = 0;
};

} // namespace vt
