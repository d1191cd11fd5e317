/*
 * Builds this run's identity from the settings, the login name and an optional User= value,
 * cutting each field to its byte width without splitting a UTF-8 character.
 */
#include "app/user_identity.hpp"

#include "core/fixed_text.hpp"
#include "platform/user_account.hpp"
#include "store/settings.hpp"

namespace vt {

namespace {

std::string cut(std::string_view text, std::size_t width) {
    return std::string(cutToWidth(text, width));
}

} // namespace

UserIdentity ResolveUserIdentity(const Settings& settings, const UserAccount& account,
                                 const std::optional<std::string>& userSwitch,
                                 const UserIdentity& previous) {
    const auto login = account.loginName();
    UserIdentity identity;
    if (settings.MultiUser) {
        // An empty login name keeps the previous run's id rather than blanking it.
        identity.USERID = login.empty() ? previous.USERID : cut(login, kUserIdWidth);
        identity.USERNAME = cut(identity.USERID, kUserNameWidth);
    } else {
        identity.USERID = cut(settings.UserID, kUserIdWidth);
    }
    identity.USER = cut(userSwitch ? *userSwitch : login, kCurrentUserWidth);
    return identity;
}

} // namespace vt
