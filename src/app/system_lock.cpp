#include "app/system_lock.hpp"

#include "core/fixed_text.hpp"
#include "platform/dialogs.hpp"
#include "store/config_access.hpp"
#include "store/settings.hpp"
#include "store/settings_table.hpp"

#include <sodium.h>
#include <stdexcept>

namespace vt {

namespace {

static_assert(crypto_pwhash_STRBYTES <= kSysPwdWidth,
              "SysPwd must be wide enough to hold a password hash");

void initialiseSodium() {
    // sodium_init() is idempotent and thread-safe; it only fails when no random source exists.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot be initialised");
    }
}

// The form a password is compared in: trailing blanks clipped (as a fixed-width field holds
// it) and upper-cased, so that case never matters.
std::string normalised(std::string_view password) {
    return UpperCased(clipTrailingBlanks(password));
}

} // namespace

std::string HashSystemPassword(std::string_view password) {
    initialiseSodium();
    const auto text = normalised(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("Not enough memory to hash the system password");
    }
    return hash;
}

bool IsSystemPasswordHash(std::string_view stored) {
    initialiseSodium();
    const std::string text(stored);
    // -1 means the text is not a hash string libsodium knows.
    return crypto_pwhash_str_needs_rehash(text.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

bool SystemPasswordMatches(std::string_view entered, std::string_view stored) {
    const auto text = normalised(entered);
    if (text.empty()) {
        return false;
    }
    if (IsSystemPasswordHash(stored)) {
        const std::string hash(stored);
        return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
    }
    return text == normalised(stored);
}

std::optional<std::string> ConfirmSystemPassword(std::string_view entry,
                                                 std::string_view confirmation, Dialogs& dialogs) {
    if (entry != confirmation) {
        dialogs.message(std::string(kPasswordMismatchTitle), std::string(kPasswordMismatch),
                        MessageIcon::Error);
        return std::nullopt;
    }
    try {
        return HashSystemPassword(entry);
    } catch (const std::exception& error) {
        dialogs.message(std::string(kPasswordMismatchTitle),
                        std::string(kPasswordNotStored) + error.what(), MessageIcon::Error);
        return std::nullopt;
    }
}

SystemLock::SystemLock(Settings& settings, ConfigAccess& config, Dialogs& dialogs, LogLine log)
    : m_settings(settings)
    , m_config(config)
    , m_dialogs(dialogs)
    , m_log(std::move(log)) {}

Access SystemLock::PasswordValidation() {
    if (!m_settings.SysLock || m_unlockedForSession) {
        return Access::Granted;
    }
    const auto entry =
        m_dialogs.askPassword(std::string(kPasswordPrompt), std::string(kUnlockForSessionLabel));
    if (!entry) {
        return Access::Denied;
    }
    if (!SystemPasswordMatches(entry->password, m_settings.SysPwd)) {
        m_dialogs.message(std::string(kAccessDeniedTitle), std::string(kWrongPassword),
                          MessageIcon::Error);
        return Access::Denied;
    }
    if (!IsSystemPasswordHash(m_settings.SysPwd)) {
        replacePlainPassword(entry->password);
    }
    if (entry->unlockForSession) {
        m_unlockedForSession = true;
    }
    return Access::Granted;
}

void SystemLock::replacePlainPassword(std::string_view entered) {
    // The entry matched, so its hash stands for the same password as the plain text did.
    try {
        const auto hash = HashSystemPassword(entered);
        m_config.PUTCONFIG("SysPwd", hash);
        m_settings.SysPwd = hash;
    } catch (const std::exception& error) {
        // The plain password keeps working; replacing it is tried again at the next check.
        if (m_log) {
            m_log(std::string("Cannot store the system password's hash: ") + error.what());
        }
    }
}

} // namespace vt
