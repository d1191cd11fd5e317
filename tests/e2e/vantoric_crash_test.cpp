// Crash safety of the dispatcher: the real `vantoric` is killed with SIGKILL at random moments
// while many tasks fall due. After every kill the data file passes PRAGMA integrity_check, no
// task is lost, and every occurrence has at most one history copy: a task that has moved on has
// exactly one copy of the occurrence it left, a task that has not has none. In the end every
// task has run exactly once.

#include "core/calendar.hpp"
#include "e2e/vantoric_session.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "support/sqlite_tamper.hpp"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <random>
#include <tuple>

namespace vt {
namespace {

constexpr int kTasks = 30;
constexpr int kMaxKills = 30;
constexpr int kShortestRunMilliseconds = 200;
constexpr int kLongestRunMilliseconds = 2500;
constexpr int kFinalRunMilliseconds = 90000;

struct Census {
    int activeTasks = 0;
    int movedOn = 0;
    std::vector<std::string> problems;
};

// Looks at the schedule after a kill: which tasks moved on, and whether the history copies fit.
Census takeCensus(test::VantoricSession& session, const std::map<std::int32_t, Moment>& firstDue) {
    Census census;
    auto store = session.openStore();
    std::map<std::tuple<std::int32_t, DayNumber, TimeOfDay>, int> copies;
    std::map<std::int32_t, ScheduleRecord> tasks;
    auto cursor = Table<ScheduleRecord>(*store).cursor("KEYID");
    while (auto record = cursor.next()) {
        if (record->Completed != 0 && record->Disabled != 0) {
            ++copies[{record->FirstID, record->Date, record->Time}];
        } else {
            tasks[record->ID] = *record;
        }
    }
    census.activeTasks = static_cast<int>(tasks.size());
    for (const auto& [key, count] : copies) {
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
        const auto copy = copies.find({id, due.date, due.time});
        const int copiesOfFirst = copy == copies.end() ? 0 : copy->second;
        if (moved) {
            ++census.movedOn;
        }
        if (copiesOfFirst != (moved ? 1 : 0)) {
            census.problems.push_back("task " + std::to_string(id) +
                                      (moved ? " moved on with " : " is still due with ") +
                                      std::to_string(copiesOfFirst) + " history copies");
        }
    }
    return census;
}

TEST(VantoricCrashTest, KilledAtRandomMomentsItNeverRunsAnOccurrenceTwiceNorLosesATask) {
    test::XvfbServer server;
    ASSERT_TRUE(server.ready()) << server.failure().toStdString();
    test::VantoricSession session(server, "[Vantoric]\nLogEvents=1\nLogExitCodes=1\n");

    // Daily tasks that fell due yesterday: all due at once, performed one per tick.
    std::map<std::int32_t, Moment> firstDue;
    const DayNumber yesterday = test::SystemToday() - 1;
    for (int i = 0; i < kTasks; ++i) {
        ScheduleRecord task;
        task.TaskType = "Run Program";
        task.Category = "General";
        task.Description = "crash task " + std::to_string(i);
        task.Command = "true";
        task.ScheduleType = "Custom";
        task.Every = 1;
        task.EveryType = "day(s)";
        task.Date = yesterday;
        task.Time = (i % 24) * kOneHour + (i % 60) * kOneMinute + 1;
        const auto stored = session.addTask(task);
        firstDue[stored.ID] = {stored.Date, stored.Time};
    }

    const auto seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runFor(kShortestRunMilliseconds, kLongestRunMilliseconds);
    SCOPED_TRACE("random seed " + std::to_string(seed));

    int kills = 0;
    std::vector<int> movedPerKill;
    for (; kills < kMaxKills; ++kills) {
        ASSERT_TRUE(session.start());
        QThread::msleep(static_cast<unsigned long>(runFor(random)));
        session.kill();
        const auto file = session.data() / kDatabaseFileName;
        ASSERT_EQ(test::IntegrityCheck(file), "ok") << "after kill " << kills + 1;
        const auto census = takeCensus(session, firstDue);
        ASSERT_EQ(census.activeTasks, kTasks) << "after kill " << kills + 1;
        for (const auto& problem : census.problems) {
            ADD_FAILURE() << problem << " (after kill " << kills + 1 << ")";
        }
        movedPerKill.push_back(census.movedOn);
        if (census.movedOn == kTasks) {
            break;
        }
    }

    // Left alone, the program finishes the rest, each task once.
    ASSERT_TRUE(session.start());
    QElapsedTimer elapsed;
    elapsed.start();
    Census census;
    do {
        QThread::msleep(500);
        census = takeCensus(session, firstDue);
    } while (census.movedOn < kTasks && elapsed.elapsed() < kFinalRunMilliseconds);
    EXPECT_TRUE(session.terminate());
    census = takeCensus(session, firstDue);
    EXPECT_EQ(census.movedOn, kTasks);
    EXPECT_TRUE(census.problems.empty()) << census.problems.front();
    EXPECT_EQ(test::IntegrityCheck(session.data() / kDatabaseFileName), "ok");
    std::cout << "tasks moved on after each kill:";
    for (const int moved : movedPerKill) {
        std::cout << ' ' << moved;
    }
    std::cout << '\n';
}

} // namespace
} // namespace vt
