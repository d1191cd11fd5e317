#pragma once
// A user account whose login name and desktop mail settings a test sets.

#include "platform/user_account.hpp"

namespace vt::test {

class FakeUserAccount : public UserAccount {
public:
    std::string loginName() const override { return login; }
    DesktopMailSettings mailSettings() const override {
        ++mailLookups;
        return mail;
    }

    std::string login;
    DesktopMailSettings mail;
    mutable int mailLookups = 0;
};

} // namespace vt::test
