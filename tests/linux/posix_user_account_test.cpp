/*
 * Checks the POSIX user account against the system: its login name against `id -un` and its full
 * name against the passwd entry read through getent. Its mail settings are checked against the
 * environment. When run as root, it also checks the fallback to LOGNAME and USER in a forked child
 * that switches to a user id with no passwd entry.
 */
#include "linux/scoped_environment.hpp"
#include "platform/linux/posix_user_account.hpp"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vt {
namespace {

// The first line `command` prints, without its line break.
std::string firstLineOf(const std::string& command) {
    // On a popen failure it records a test failure and returns empty. Only the first 4095
    // characters of the first line are kept.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::array<char, 4096> line{};
    // A command that prints nothing makes fgets fail, and the result is empty.
    std::string text = fgets(line.data(), line.size(), pipe) != nullptr ? line.data() : "";
    pclose(pipe);
    // Strips every trailing line break, so both "\n" and "\r\n" endings are removed.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

TEST(PosixUserAccount, LoginNameIsTheOneIdReports) {
    const std::string expected = firstLineOf("id -un");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(PosixUserAccount().loginName(), expected);
}

// LOGNAME and USER are set to other names, and the login name still comes from the passwd entry.
TEST(PosixUserAccount, EnvironmentDoesNotOverrideThePasswdEntry) {
    const std::string expected = firstLineOf("id -un");
    test::ScopedEnvironment environment;
    environment.set("LOGNAME", "not-" + expected);
    environment.set("USER", "also-not-" + expected);
    EXPECT_EQ(PosixUserAccount().loginName(), expected);
}

// A user id that has no passwd entry, or 0 when none was found.
uid_t unknownUserId() {
    // Scans 100 ids from 4000000. 0 means none was found, and the caller refuses it.
    for (uid_t uid = 4000000; uid < 4000100; ++uid) {
        if (getpwuid(uid) == nullptr) {
            return uid;
        }
    }
    return 0;
}

// One fallback case: the LOGNAME and USER values to set in the child, and the login name expected
// from them.
struct FallbackCase {
    const char* logname; // nullptr: unset
    const char* user;    // nullptr: unset
    const char* expected;
};

class PosixUserAccountWithoutPasswdEntry : public ::testing::TestWithParam<FallbackCase> {};

// Runs the lookup in a child process that has switched to a user id unknown to passwd.
TEST_P(PosixUserAccountWithoutPasswdEntry, FallsBackToTheEnvironment) {
    // Changing to an arbitrary user id needs root, so the test is skipped otherwise.
    if (geteuid() != 0) {
        GTEST_SKIP() << "switching to a user id without a passwd entry needs root";
    }
    const uid_t uid = unknownUserId();
    ASSERT_NE(uid, 0u);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child sets the environment, then changes group before user, since an unprivileged
    // process can no longer change its group ids. Exit codes 2 and 3 mark a failed switch or
    // write, and _exit keeps the child from running the parent's exit handlers.
    if (child == 0) {
        close(fds[0]);
        const FallbackCase& c = GetParam();
        c.logname != nullptr ? setenv("LOGNAME", c.logname, 1) : unsetenv("LOGNAME");
        c.user != nullptr ? setenv("USER", c.user, 1) : unsetenv("USER");
        if (setresgid(uid, uid, uid) != 0 || setresuid(uid, uid, uid) != 0) {
            _exit(2);
        }
        const std::string name =
            PosixUserAccount().loginName() + "|" + PosixUserAccount().mailSettings().userName;
        const bool written =
            write(fds[1], name.data(), name.size()) == static_cast<ssize_t>(name.size());
        _exit(written ? 0 : 3);
    }
    // The parent closes its write end so that read sees end of file once the child has exited.
    close(fds[1]);
    std::string received;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    // No passwd entry also means no full name.
    EXPECT_EQ(received, std::string(GetParam().expected) + "|");
}

// LOGNAME wins when it is set and not empty. Otherwise USER is used, and with both unset the name
// is empty.
INSTANTIATE_TEST_SUITE_P(Cases, PosixUserAccountWithoutPasswdEntry,
                         ::testing::Values(FallbackCase{"from-logname", "from-user",
                                                        "from-logname"},
                                           FallbackCase{nullptr, "from-user", "from-user"},
                                           FallbackCase{"", "from-user", "from-user"},
                                           FallbackCase{nullptr, nullptr, ""}));

// Skips four colons to reach the fifth field, the gecos field. The full name is its text up to the
// first comma; for example "Ann Smith,Room 1,," gives "Ann Smith".
TEST(PosixUserAccount, FullNameIsTheFirstGecosField) {
    // getent prints name:password:uid:gid:gecos:home:shell.
    const std::string entry = firstLineOf("getent passwd " + std::to_string(geteuid()));
    std::size_t start = 0;
    for (int field = 0; field < 4; ++field) {
        start = entry.find(':', start);
        ASSERT_NE(start, std::string::npos) << entry;
        ++start;
    }
    const std::string gecos = entry.substr(start, entry.find(':', start) - start);
    EXPECT_EQ(PosixUserAccount().mailSettings().userName, gecos.substr(0, gecos.find(',')));
}

// EMAIL, REPLYTO and SMTPSERVER fill the address, the reply address and the mail host, each copied
// unchanged.
TEST(PosixUserAccount, MailSettingsComeFromTheEnvironment) {
    test::ScopedEnvironment environment;
    environment.set("EMAIL", "ann@example.org");
    environment.set("REPLYTO", "Ann Smith <replies@example.org>");
    environment.set("SMTPSERVER", "mail.example.org");
    const DesktopMailSettings settings = PosixUserAccount().mailSettings();
    EXPECT_EQ(settings.address, "ann@example.org");
    EXPECT_EQ(settings.replyTo, "Ann Smith <replies@example.org>");
    EXPECT_EQ(settings.host, "mail.example.org");
}

// With all three variables unset, each mail setting is an empty string.
TEST(PosixUserAccount, MailSettingsAreEmptyWhenTheEnvironmentHasNone) {
    test::ScopedEnvironment environment;
    for (const char* name : {"EMAIL", "REPLYTO", "SMTPSERVER"}) {
        environment.unset(name);
    }
    const DesktopMailSettings settings = PosixUserAccount().mailSettings();
    EXPECT_EQ(settings.address, "");
    EXPECT_EQ(settings.replyTo, "");
    EXPECT_EQ(settings.host, "");
}

} // namespace
} // namespace vt
