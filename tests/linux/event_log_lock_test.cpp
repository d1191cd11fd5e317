// Several instances on one data folder: two processes append to the event log while a third
// trims it again and again. Trimming drops the oldest lines by design, but no line appended
// meanwhile may be lost: the lines of a writer that remain run without a gap up to its last one
// (or none remains, when later lines pushed them all out), and the log holds only whole records.

#include "dispatch/event_log_trim.hpp"
#include "store/event_log.hpp"
#include "support/event_log_file.hpp"
#include "support/fake_clock.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vt {
namespace {

constexpr int kLinesPerWriter = 1500;
// The trimmer goes on until the writers are done, and trims at least this often.
constexpr int kLeastTrims = 100;
// The smallest maximum whose target keeps a hundred records.
constexpr std::int32_t kMaxLogSize = 24300;

// Runs `work` in a child process once `go` exists; returns its pid.
template <class Work> pid_t runInChild(const std::filesystem::path& go, Work work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        while (!std::filesystem::exists(go)) {
            ::usleep(1000);
        }
        work();
        ::_exit(0);
    }
    return pid;
}

TEST(EventLogLockTest, TwoProcessesAppendWhileAThirdTrimsAndNoLineIsLost) {
    test::TempFolder folder;
    test::FakeClock clock;
    const auto writersDone = folder / "writers-done";
    const auto go = folder / "go";
    std::vector<pid_t> children;
    for (const char* writer : {"A", "B"}) {
        children.push_back(runInChild(go, [&] {
            EventLog log(folder.path(), clock, [](const LogFileError&) { ::_exit(2); });
            log.setOptions({true, false, {}});
            for (int line = 0; line < kLinesPerWriter; ++line) {
                log.LogEvent(writer, std::to_string(line));
            }
        }));
    }
    children.push_back(runInChild(go, [&] {
        EventLog log(folder.path(), clock, [](const LogFileError&) {});
        log.setOptions({true, false, {}});
        Settings settings;
        settings.LogEvents = true;
        settings.MaxLogSize = kMaxLogSize;
        for (int trim = 0; trim < kLeastTrims || !std::filesystem::exists(writersDone); ++trim) {
            if (TrimEventLog(log, settings, folder.path()) == TrimOutcome::Failed) {
                ::_exit(3);
            }
        }
    }));
    std::ofstream(go.c_str()) << "go\n";
    for (const pid_t child : children) {
        if (child == children.back()) {
            std::ofstream(writersDone.c_str()) << "done\n";
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << child;
    }

    const auto file = folder / EventLog::kLogFileName;
    EXPECT_EQ(std::filesystem::file_size(file) % layoutOf<EventLogRecord>().size, 0U);
    std::map<std::string, std::vector<int>> lines;
    const auto records = test::ReadEventLog(file);
    EXPECT_LT(records.size(), 2U * kLinesPerWriter) << "the log was trimmed";
    for (const auto& record : records) {
        lines[record.Event].push_back(std::stoi(record.Subject));
    }
    ASSERT_FALSE(records.empty());
    for (const char* writer : {"A", "B"}) {
        const auto& mine = lines[writer];
        if (mine.empty()) {
            continue;
        }
        EXPECT_EQ(mine.back(), kLinesPerWriter - 1) << writer << "'s last line";
        for (std::size_t at = 1; at < mine.size(); ++at) {
            ASSERT_EQ(mine[at], mine[at - 1] + 1)
                << writer << " lost a line after " << mine[at - 1];
        }
    }
}

} // namespace
} // namespace vt
