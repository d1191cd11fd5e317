#pragma once
// The FTP user name and password of a File Actions item, which share SCR:DDEApplicationTopic:
// bytes 1-128 hold the user name, bytes 129-255 the password.

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

inline constexpr std::size_t kFtpUserWidth = 128;
inline constexpr std::size_t kFtpPasswordWidth = 127;

struct FtpCredentials {
    std::string user;
    std::string password;

    bool operator==(const FtpCredentials&) const = default;
};

// The user name and password kept in `topic`, each clipped of trailing blanks.
FtpCredentials SplitFtpCredentials(std::string_view topic);

// The field text for `credentials`: the user name cut to 128 bytes and padded with blanks, then
// the password cut to 127 bytes (neither cut splits a character).
std::string JoinFtpCredentials(const FtpCredentials& credentials);

} // namespace vt
