/*
 * Packs an FTP user name and password into one fixed-layout text and splits it back, with the user
 * name filling the first kFtpUserWidth bytes.
 */
#include "script/ftp_credentials.hpp"

#include "core/fixed_text.hpp"

namespace vt {

FtpCredentials SplitFtpCredentials(std::string_view topic) {
    FtpCredentials credentials;
    credentials.user = std::string(clipTrailingBlanks(topic.substr(0, kFtpUserWidth)));
    if (topic.size() > kFtpUserWidth) {
        credentials.password = std::string(clipTrailingBlanks(topic.substr(kFtpUserWidth)));
    }
    return credentials;
}

std::string JoinFtpCredentials(const FtpCredentials& credentials) {
    std::string text(cutToWidth(credentials.user, kFtpUserWidth));
    if (credentials.password.empty()) {
        // Without a password the padding is dropped, so the text is just the clipped user name,
        // and it splits back with an empty password.
        return std::string(clipTrailingBlanks(text));
    }
    text.resize(kFtpUserWidth, ' ');
    text += cutToWidth(credentials.password, kFtpPasswordWidth);
    return text;
}

} // namespace vt
