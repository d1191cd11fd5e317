// Crash safety of the dispatcher: the real `vantoric` is killed with SIGKILL at random moments,
// over a hundred times, while tasks fall due. Each task's program appends its number to a marker
// file, so the test counts runs, not records. After every kill the data file passes
// PRAGMA integrity_check, no task is lost, and every occurrence has at most one history copy.
// In the end no occurrence ran twice, none ran without its history copy, and every committed
// run that never started is visible: its history copy is marked "(Not started!) " (the pending
// start found at the next start-up).

#include "core/calendar.hpp"
#include "e2e/vantoric_session.hpp"
#include "store/pending_start_record.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "support/sqlite_tamper.hpp"

#include <QElapsedTimer>
#include <QThread>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <random>
#include <tuple>

namespace vt {
namespace {

constexpr int kKills = 100;
constexpr int kTasksPerBatch = 20;
constexpr int kShortestRunMilliseconds = 150;
constexpr int kLongestRunMilliseconds = 1500;
constexpr int kFinalRunMilliseconds = 120000;
// How long a program started just before a kill is given to write its marker.
constexpr unsigned long kMarkerSettleMilliseconds = 1000;

constexpr std::string_view kNotStartedPrefix = "(Not started!) ";

struct TaskRuns {
    int copies = 0;     // history copies: occurrences committed as performed
    int notStarted = 0; // copies marked as never started, or with their pending start left
    bool movedOn = false;
};

struct Census {
    int activeTasks = 0;
    int movedOn = 0;
    int pendingStarts = 0;
    std::map<int, TaskRuns> runs; // by task number
    std::vector<std::string> problems;
};

// Looks at the schedule: which tasks moved on, and whether the history copies fit.
Census takeCensus(test::VantoricSession& session, const std::map<std::int32_t, int>& numbers,
                  const std::map<std::int32_t, Moment>& firstDue) {
    Census census;
    auto store = session.openStore();
    std::map<std::tuple<std::int32_t, DayNumber, TimeOfDay>, int> copiesOfOccurrence;
    std::map<std::int32_t, ScheduleRecord> tasks;
    std::map<std::int32_t, std::int32_t> copyOwner;
    auto cursor = Table<ScheduleRecord>(*store).cursor("KEYID");
    while (auto record = cursor.next()) {
        if (record->Completed != 0 && record->Disabled != 0) {
            ++copiesOfOccurrence[{record->FirstID, record->Date, record->Time}];
            auto& runs = census.runs[numbers.at(record->FirstID)];
            ++runs.copies;
            if (record->Description.rfind(kNotStartedPrefix, 0) == 0) {
                ++runs.notStarted;
            }
            copyOwner[record->ID] = record->FirstID;
        } else {
            tasks[record->ID] = *record;
        }
    }
    auto pending = Table<PendingStartRecord>(*store).cursor("KEYPENDID");
    while (auto start = pending.next()) {
        ++census.pendingStarts;
        if (const auto owner = copyOwner.find(start->MarkID); owner != copyOwner.end()) {
            ++census.runs[numbers.at(owner->second)].notStarted;
        }
    }
    census.activeTasks = static_cast<int>(tasks.size());
    for (const auto& [key, count] : copiesOfOccurrence) {
        if (count > 1) {
            census.problems.push_back("task " + std::to_string(std::get<0>(key)) + " has " +
                                      std::to_string(count) + " copies of one occurrence");
        }
    }
    for (const auto& [id, due] : firstDue) {
        const auto found = tasks.find(id);
        if (found == tasks.end()) {
            census.problems.push_back("task " + std::to_string(id) + " is lost");
            continue;
        }
        const bool moved = found->second.Date != due.date || found->second.Time != due.time;
        census.runs[numbers.at(id)].movedOn = moved;
        if (moved) {
            ++census.movedOn;
        } else if (census.runs[numbers.at(id)].copies != 0) {
            census.problems.push_back("task " + std::to_string(id) +
                                      " is still due but has a history copy");
        }
    }
    return census;
}

// How many times each task's program ran, by task number.
std::map<int, int> readMarkers(const std::filesystem::path& file) {
    std::map<int, int> runs;
    std::ifstream in(file);
    int number = 0;
    while (in >> number) {
        ++runs[number];
    }
    return runs;
}

TEST(VantoricCrashTest, KilledAtRandomMomentsNoRunIsRepeatedAndNoLostRunGoesUnseen) {
    test::XvfbServer server;
    ASSERT_TRUE(server.ready()) << server.failure().toStdString();
    test::VantoricSession session(server, "[Vantoric]\nLogEvents=1\nLogExitCodes=1\n");
    const auto markers = session.data() / "markers.txt";

    std::map<std::int32_t, Moment> firstDue;
    std::map<std::int32_t, int> numbers;
    // Daily tasks that fell due yesterday: all due at once, performed one per tick.
    const auto addBatch = [&] {
        const DayNumber yesterday = test::SystemToday() - 1;
        for (int i = 0; i < kTasksPerBatch; ++i) {
            const int number = static_cast<int>(numbers.size());
            ScheduleRecord task;
            task.TaskType = "Run Program";
            task.Category = "General";
            task.Description = "crash task " + std::to_string(number);
            task.Command =
                "sh -c \"echo " + std::to_string(number) + " >> '" + markers.string() + "'\"";
            task.ScheduleType = "Custom";
            task.Every = 1;
            task.EveryType = "day(s)";
            task.Date = yesterday;
            task.Time = (number % 24) * kOneHour + (number % 60) * kOneMinute + 1;
            const auto stored = session.addTask(task);
            firstDue[stored.ID] = {stored.Date, stored.Time};
            numbers[stored.ID] = number;
        }
    };
    addBatch();

    const auto seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runFor(kShortestRunMilliseconds, kLongestRunMilliseconds);
    SCOPED_TRACE("random seed " + std::to_string(seed));

    for (int kill = 1; kill <= kKills; ++kill) {
        ASSERT_TRUE(session.start());
        QThread::msleep(static_cast<unsigned long>(runFor(random)));
        session.kill();
        const auto file = session.data() / kDatabaseFileName;
        ASSERT_EQ(test::IntegrityCheck(file), "ok") << "after kill " << kill;
        const auto census = takeCensus(session, numbers, firstDue);
        ASSERT_EQ(census.activeTasks, static_cast<int>(firstDue.size())) << "after kill " << kill;
        for (const auto& problem : census.problems) {
            ADD_FAILURE() << problem << " (after kill " << kill << ")";
        }
        if (census.movedOn == static_cast<int>(firstDue.size())) {
            addBatch();
        }
    }

    // Left alone, the program finishes the rest, each task once.
    ASSERT_TRUE(session.start());
    QElapsedTimer elapsed;
    elapsed.start();
    Census census;
    do {
        QThread::msleep(500);
        census = takeCensus(session, numbers, firstDue);
    } while (census.movedOn < static_cast<int>(firstDue.size()) &&
             elapsed.elapsed() < kFinalRunMilliseconds);
    EXPECT_TRUE(session.terminate());
    QThread::msleep(kMarkerSettleMilliseconds);

    census = takeCensus(session, numbers, firstDue);
    EXPECT_EQ(census.movedOn, static_cast<int>(firstDue.size()));
    for (const auto& problem : census.problems) {
        ADD_FAILURE() << problem;
    }
    EXPECT_EQ(census.pendingStarts, 0) << "every lost run was dealt with at a start-up";
    EXPECT_EQ(test::IntegrityCheck(session.data() / kDatabaseFileName), "ok");

    const auto ran = readMarkers(markers);
    int lostRuns = 0;
    int notStartedButRan = 0;
    for (const auto& [number, runs] : census.runs) {
        const auto found = ran.find(number);
        const int started = found == ran.end() ? 0 : found->second;
        EXPECT_LE(started, runs.copies) << "task " << number << " ran more often than recorded";
        EXPECT_GE(started, runs.copies - runs.notStarted)
            << "task " << number << " has a run recorded as started that never ran";
        lostRuns += runs.copies - started;
        notStartedButRan += std::max(0, runs.notStarted - (runs.copies - started));
    }
    for (const auto& [number, count] : ran) {
        EXPECT_TRUE(census.runs.count(number) != 0) << "task " << number << " ran unrecorded";
    }
    std::cout << numbers.size() << " tasks over " << kKills
              << " kills; runs lost and shown: " << lostRuns
              << "; shown as not started but ran: " << notStartedButRan << '\n';
}

} // namespace
} // namespace vt
