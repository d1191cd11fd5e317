#pragma once
// The system lock: while SysLock is on, changing tasks and opening the Options window need the
// system password. The password is kept only as a salted hash of its upper-cased form, so the
// comparison stays case-insensitive and no password can be read from the data folder.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

struct Settings;
class ConfigAccess;
class Dialogs;

inline constexpr std::string_view kPasswordPrompt = "Enter the system password:";
inline constexpr std::string_view kUnlockForSessionLabel = "Unlock system for session";
inline constexpr std::string_view kAccessDeniedTitle = "Access Denied";
inline constexpr std::string_view kWrongPassword = "The password you have entered is incorrect.";
inline constexpr std::string_view kPasswordMismatchTitle = "Error";
inline constexpr std::string_view kPasswordMismatch = "The system lock passwords do not match.";
inline constexpr std::string_view kPasswordNeeded = "The system lock needs a password.";
inline constexpr std::string_view kPasswordNotStored = "The system password cannot be stored: ";

// Whether a password check let the user through.
enum class Access { Granted, Denied };

// The stored form of `password`: a salted hash (libsodium crypto_pwhash_str, interactive limits)
// of the password upper-cased, trailing blanks clipped.
std::string HashSystemPassword(std::string_view password);

// Whether `stored` is a hash made by HashSystemPassword (rather than an old plain password).
bool IsSystemPasswordHash(std::string_view stored);

// Whether `entered` is the password `stored` stands for: checked against the hash, or compared
// case-insensitively with an old plain password. An empty entry never matches (not even when no
// password is stored).
bool SystemPasswordMatches(std::string_view entered, std::string_view stored);

// The Options window's check of a new password typed twice: when they differ, shows "The system
// lock passwords do not match." and returns nullopt; when it cannot be hashed, shows why and
// returns nullopt; otherwise returns the value to store in SysPwd (its hash).
std::optional<std::string> ConfirmSystemPassword(std::string_view entry,
                                                 std::string_view confirmation, Dialogs& dialogs);

class SystemLock {
public:
    // Problems worth a log line (a hash that could not be stored).
    using LogLine = std::function<void(const std::string&)>;

    // Checks against `settings` (SysLock, SysPwd), which stays the caller's; an old plain
    // password is replaced by its hash through `config` and in `settings`.
    SystemLock(Settings& settings, ConfigAccess& config, Dialogs& dialogs, LogLine log = {});

    // Grants at once when the lock is off or unlocked for the session; otherwise asks for the
    // password, and on a mismatch shows "Access Denied". Returns whether access is granted.
    Access PasswordValidation();

    // Whether a right password with "Unlock system for session" ticked has unlocked the system.
    bool unlockedForSession() const { return m_unlockedForSession; }

    // Ends the session unlock (the frame was minimised): the next check asks again.
    void relock() { m_unlockedForSession = false; }

private:
    void replacePlainPassword(std::string_view entered);

    Settings& m_settings;
    ConfigAccess& m_config;
    Dialogs& m_dialogs;
    LogLine m_log;
    bool m_unlockedForSession = false;
};

} // namespace vt
