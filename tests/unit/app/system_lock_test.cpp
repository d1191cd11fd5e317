/*
 * Tests the system password helpers and the SystemLock prompt built on them. Hashes are salted, do
 * not carry the password text, and match entries regardless of case and trailing blanks, while old
 * plain stored passwords still compare without case. SystemLock asks through the dialogs only
 * while SysLock is set and grants or denies access. A ticked session checkbox stops further
 * prompts. A plain stored password that matches is upgraded to a hash in both the settings and the
 * config store, and a failed write is logged without refusing access.
 */
#include "app/system_lock.hpp"
#include "store/config_access.hpp"
#include "store/settings.hpp"
#include "support/fake_dialogs.hpp"
#include "support/memory_config_store.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(SystemPassword, HashIsSaltedAndCaseInsensitive) {
    const auto first = HashSystemPassword("Open Sesame");
    const auto second = HashSystemPassword("Open Sesame");
    // Two hashes of the same text differ, so a random salt goes into each one and stored hashes
    // can only be checked with SystemPasswordMatches, never with string equality.
    EXPECT_NE(first, second);
    // Neither the typed case nor the upper-cased form of the password appears in the hash text.
    EXPECT_EQ(first.find("Sesame"), std::string::npos);
    EXPECT_EQ(first.find("SESAME"), std::string::npos);
    EXPECT_TRUE(IsSystemPasswordHash(first));

    EXPECT_TRUE(SystemPasswordMatches("open sesame", first));
    // Trailing blanks and case are ignored, but any other extra character, such as the "!" below,
    // makes the entry a different password.
    EXPECT_TRUE(SystemPasswordMatches("OPEN SESAME  ", first));
    EXPECT_FALSE(SystemPasswordMatches("open sesame!", first));
    EXPECT_FALSE(SystemPasswordMatches("", first));
}

TEST(SystemPassword, OldPlainPasswordsCompareIgnoringCase) {
    // Text that is not in hash form, including the empty string, counts as an old plain password
    // and is compared directly, ignoring case.
    EXPECT_FALSE(IsSystemPasswordHash("secret"));
    EXPECT_FALSE(IsSystemPasswordHash(""));
    EXPECT_TRUE(SystemPasswordMatches("SeCrEt", "secret"));
    EXPECT_FALSE(SystemPasswordMatches("secrets", "secret"));
}

TEST(SystemPassword, TheOptionsEntriesMustMatch) {
    test::FakeDialogs dialogs;
    // Mismatched entries give no stored value and one error message. Matching entries give a hash,
    // which the unchanged message count of one shows is produced without a further dialog.
    EXPECT_FALSE(ConfirmSystemPassword("abc", "abd", dialogs));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Error");
    EXPECT_EQ(dialogs.messages()[0].text, "The system lock passwords do not match.");

    const auto stored = ConfirmSystemPassword("Abc", "Abc", dialogs);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(SystemPasswordMatches("ABC", *stored));
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

class SystemLockTest : public ::testing::Test {
protected:
    SystemLockTest() {
        settings.SysLock = true;
        // Every fixture starts locked with the shared hash, so most tests only need to queue what
        // the user types.
        settings.SysPwd = secretHash();
    }
    // Hashing is slow by design, so the tests share one hash of "secret".
    static const std::string& secretHash() {
        // A function-local static is built on the first call and then reused by every test in the
        // binary.
        static const std::string hash = HashSystemPassword("secret");
        return hash;
    }
    void enter(const std::string& password, bool unlockForSession = false) {
        // Queued entries answer password prompts in order, one per prompt. The flag stands for the
        // session checkbox being ticked.
        dialogs.queuePassword(PasswordEntry{password, unlockForSession});
    }

    test::TempFolder folder;
    test::MemoryConfigStore store;
    // Writes go through the in-memory store, so tests can read store.values and make writes fail
    // with failWrites.
    ConfigAccess config{store, folder / "di98.INI"};
    test::FakeDialogs dialogs;
    Settings settings;
    std::vector<std::string> log;
    // SystemLock reports problems through this callback, which lets tests inspect them in log.
    SystemLock lock{settings, config, dialogs,
                    [this](const std::string& line) { log.push_back(line); }};
};

TEST_F(SystemLockTest, NoLockNoQuestion) {
    settings.SysLock = false;
    EXPECT_EQ(lock.PasswordValidation(), Access::Granted);
    // With the lock off, no dialog of any kind is shown, not even the prompt.
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(SystemLockTest, TheRightPasswordInAnyCaseGrants) {
    enter("SECRET");
    EXPECT_EQ(lock.PasswordValidation(), Access::Granted);
    const auto asked = dialogs.callsOf(test::DialogKind::Password);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Enter the system password:");
    EXPECT_EQ(asked[0].checkboxLabel, "Unlock system for session");
    EXPECT_TRUE(dialogs.messages().empty());
    // The checkbox was left unticked, so the lock is not open for the session and the next
    // validation will ask again.
    EXPECT_FALSE(lock.unlockedForSession());
}

TEST_F(SystemLockTest, AWrongPasswordIsDenied) {
    enter("guess");
    EXPECT_EQ(lock.PasswordValidation(), Access::Denied);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Access Denied");
    EXPECT_EQ(dialogs.messages()[0].text, "The password you have entered is incorrect.");
}

TEST_F(SystemLockTest, AnEmptyEntryNeverUnlocksNotEvenWithoutAStoredPassword) {
    // All six combinations are denied: an empty stored value, a blank-only stored value and the
    // real hash, each against an empty entry and a blank-only entry.
    for (const std::string& stored : {std::string(), std::string("   "), secretHash()}) {
        settings.SysPwd = stored;
        for (const char* entry : {"", "   "}) {
            enter(entry);
            EXPECT_EQ(lock.PasswordValidation(), Access::Denied)
                << "stored \"" << stored << "\", entered \"" << entry << "\"";
        }
    }
}

TEST_F(SystemLockTest, ACancelledPromptIsDeniedQuietly) {
    // An empty optional stands for a cancelled prompt. It is denied without the "Access Denied"
    // message that a wrong entry gets.
    dialogs.queuePassword(std::nullopt);
    EXPECT_EQ(lock.PasswordValidation(), Access::Denied);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SystemLockTest, UnlockingForTheSessionStopsTheQuestions) {
    // The first validation uses the unticked entry and the second uses the ticked one. The third
    // grants without prompting, so only two prompts occur in total.
    enter("secret", false);
    enter("secret", true);
    EXPECT_EQ(lock.PasswordValidation(), Access::Granted);
    EXPECT_EQ(lock.PasswordValidation(), Access::Granted);
    EXPECT_TRUE(lock.unlockedForSession());
    EXPECT_EQ(lock.PasswordValidation(), Access::Granted);
    EXPECT_EQ(dialogs.callsOf(test::DialogKind::Password).size(), 2u);
}

TEST_F(SystemLockTest, AnOldPlainPasswordIsReplacedByItsHash) {
    // Settings and store both hold the same plain value, as if read from a config written before
    // hashing existed.
    settings.SysPwd = "Secret";
    store.values["SysPwd"] = "Secret";
    enter("sECRET");
    EXPECT_EQ(lock.PasswordValidation(), Access::Granted);

    // After a correct entry the store holds a hash, the settings hold that same text, and it still
    // matches the password.
    EXPECT_TRUE(IsSystemPasswordHash(store.values.at("SysPwd")));
    EXPECT_EQ(settings.SysPwd, store.values.at("SysPwd"));
    EXPECT_TRUE(SystemPasswordMatches("secret", settings.SysPwd));
    // A successful write adds nothing to the log.
    EXPECT_TRUE(log.empty());
}

TEST_F(SystemLockTest, AWrongEntryLeavesAPlainPasswordAsItIs) {
    settings.SysPwd = "Secret";
    store.values["SysPwd"] = "Secret";
    enter("nope");
    EXPECT_EQ(lock.PasswordValidation(), Access::Denied);
    // A wrong entry must not trigger the upgrade, so both copies keep the plain text.
    EXPECT_EQ(store.values.at("SysPwd"), "Secret");
    EXPECT_EQ(settings.SysPwd, "Secret");
}

TEST_F(SystemLockTest, AHashThatCannotBeStoredStillGrantsAndIsLogged) {
    settings.SysPwd = "Secret";
    store.values["SysPwd"] = "Secret";
    // The store now refuses writes. Access is still granted, but the in-memory setting keeps its
    // plain value, so settings and store stay in step, and the store's error text reaches the log.
    store.failWrites = true;
    enter("secret");
    EXPECT_EQ(lock.PasswordValidation(), Access::Granted);
    EXPECT_EQ(settings.SysPwd, "Secret");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("database or disk is full"), std::string::npos);
}

} // namespace
} // namespace vt
