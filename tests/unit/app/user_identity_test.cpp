/*
 * A table test of ResolveUserIdentity, which builds USERID, USERNAME and USER from the MultiUser
 * setting, the configured UserID, the account's login name, an optional User= switch and the
 * previous identity. A single user keeps the configured ID with an empty USERNAME. Multi-user
 * takes the login for all three values, and an empty login keeps the previous USERID. The switch
 * replaces only USER.
 */
#include "app/user_identity.hpp"
#include "store/settings.hpp"
#include "support/fake_user_account.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(UserIdentity, FollowsMultiUserTheLoginNameAndUserSwitch) {
    const struct {
        const char* name;
        bool multiUser;
        std::string userIdSetting;
        std::string login;
        std::optional<std::string> userSwitch;
        // The previous identity matters only when no login name is available.
        UserIdentity previous;
        UserIdentity expected;
    } cases[] = {
        {"single user", false, "desk1", "jdoe", std::nullopt, {}, {"desk1", "", "jdoe"}},
        {"multi user", true, "desk1", "jdoe", std::nullopt, {}, {"jdoe", "jdoe", "jdoe"}},
        {"multi user, no login keeps the id",
         true,
         "desk1",
         "",
         std::nullopt,
         {"old", "x", "y"},
         {"old", "old", ""}},
        {"User= replaces the current user only",
         true,
         "",
         "jdoe",
         "amy",
         {},
         {"jdoe", "jdoe", "amy"}},
        {"User= without a login", false, "desk1", "", "amy", {}, {"desk1", "", "amy"}},
        {"widths",
         true,
         "",
         std::string(50, 'l'),
         std::string(50, 'u'),
         {},
         {std::string(30, 'l'), std::string(30, 'l'), std::string(40, 'u')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings.MultiUser = c.multiUser;
        settings.UserID = c.userIdSetting;
        test::FakeUserAccount account;
        account.login = c.login;
        // In the "widths" case, a 50-character login is cut to 30 characters for USERID and
        // USERNAME, and a 50-character switch is cut to 40 characters for USER.
        const auto identity = ResolveUserIdentity(settings, account, c.userSwitch, c.previous);
        EXPECT_EQ(identity.USERID, c.expected.USERID);
        EXPECT_EQ(identity.USERNAME, c.expected.USERNAME);
        EXPECT_EQ(identity.USER, c.expected.USER);
    }
}

} // namespace
} // namespace vt
