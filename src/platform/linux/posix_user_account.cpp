/*
 * Reads the effective user's passwd entry with getpwuid_r and combines it with environment
 * variables to answer loginName and mailSettings. passwdEntryOfEffectiveUser sizes its buffer from
 * sysconf, grows it on ERANGE and copies out only the name and GECOS fields. loginName prefers the
 * passwd name and falls back to LOGNAME, then USER; mailSettings cuts the GECOS field at its first
 * comma and copies EMAIL, REPLYTO and SMTPSERVER. Each call repeats the lookup; nothing is cached
 * between calls.
 */
#include "platform/linux/posix_user_account.hpp"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vt {
namespace {

// Used when the system does not say how large a passwd entry can be.
constexpr std::size_t kDefaultPasswdBuffer = 16384;
// A passwd entry larger than this is treated as a failed lookup.
constexpr std::size_t kMaxPasswdBuffer = 1 << 20;

// Holds copies of the two fields, so they stay valid after the lookup buffer is freed.
struct PasswdEntry {
    std::string name;
    std::string gecos;
};

std::optional<PasswdEntry> passwdEntryOfEffectiveUser() {
    // sysconf gives -1 when the size is indeterminate, which selects the 16384-byte default
    // instead.
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested)
                                           : kDefaultPasswdBuffer);
    const uid_t uid = geteuid();
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
        // The buffer doubles while it is below the cap, e.g. 16384, 32768, ... 1048576; an ERANGE
        // at 1048576 is not retried and falls through to the failure return.
        if (error == ERANGE && buffer.size() < kMaxPasswdBuffer) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // An error of 0 with a null result means the uid has no passwd entry at all.
        if (error != 0 || found == nullptr) {
            return std::nullopt;
        }
        // A null field becomes an empty string rather than being passed to std::string.
        return PasswdEntry{found->pw_name != nullptr ? found->pw_name : "",
                           found->pw_gecos != nullptr ? found->pw_gecos : ""};
    }
}

// An unset variable and one set to an empty value both give "".
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

std::string PosixUserAccount::loginName() const {
    // An empty passwd name counts as missing, so LOGNAME is tried next.
    if (const auto entry = passwdEntryOfEffectiveUser(); entry && !entry->name.empty()) {
        return entry->name;
    }
    if (std::string name = environment("LOGNAME"); !name.empty()) {
        return name;
    }
    return environment("USER");
}

DesktopMailSettings PosixUserAccount::mailSettings() const {
    DesktopMailSettings settings;
    // substr up to npos keeps the whole field when it has no comma; e.g. "Ann Lee,12,555" gives
    // "Ann Lee". A failed lookup leaves userName untouched.
    if (const auto entry = passwdEntryOfEffectiveUser()) {
        // GECOS is "full name,room,work phone,home phone,other"; only the name is wanted.
        settings.userName = entry->gecos.substr(0, entry->gecos.find(','));
    }
    settings.address = environment("EMAIL");
    settings.replyTo = environment("REPLYTO");
    settings.host = environment("SMTPSERVER");
    return settings;
}

} // namespace vt
