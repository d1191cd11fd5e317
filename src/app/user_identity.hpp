#pragma once
// Who is using the program: the user id and name for records (USERID, USERNAME) and the current
// user (GLO:USER) that the command line may replace.

#include <cstddef>
#include <optional>
#include <string>

namespace vt {

struct Settings;
class UserAccount;

inline constexpr std::size_t kUserIdWidth = 30;
inline constexpr std::size_t kUserNameWidth = 40;
inline constexpr std::size_t kCurrentUserWidth = 40;

struct UserIdentity {
    std::string USERID;   // the user id
    std::string USERNAME; // the user name; empty unless MultiUser is on
    std::string USER;     // the current user (GLO:USER)

    bool operator==(const UserIdentity&) const = default;
};

// The identity for this run. With MultiUser on, USERID is the login name (or stays `previous`'s
// when the login name cannot be read) and USERNAME is USERID; otherwise USERID is the UserID
// setting and USERNAME is empty. USER is the login name unless `userSwitch` (User=) names one.
UserIdentity ResolveUserIdentity(const Settings& settings, const UserAccount& account,
                                 const std::optional<std::string>& userSwitch,
                                 const UserIdentity& previous = {});

} // namespace vt
