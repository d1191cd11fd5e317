#pragma once
// The person running the program, as the POSIX user database and the environment describe them.
//
// Sources, and nothing else (a value the desktop does not offer stays empty):
//   login name  the passwd entry of the effective user id (getpwuid_r); only when that lookup
//               fails, $LOGNAME, then $USER
//   userName    the passwd GECOS field up to its first comma (the user's full name)
//   address     $EMAIL
//   replyTo     $REPLYTO
//   host        $SMTPSERVER

#include "platform/user_account.hpp"

namespace vt {

class PosixUserAccount : public UserAccount {
public:
    // The login name of the process owner; empty when neither passwd nor the environment has one.
    std::string loginName() const override;
    // The mail settings from GECOS and the environment variables listed above.
    DesktopMailSettings mailSettings() const override;
};

} // namespace vt
