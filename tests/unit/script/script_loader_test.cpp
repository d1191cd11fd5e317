/*
 * Tests how ScriptLoader turns a task's stored script items into timed entries on a RunQueue. The
 * fixture fixes the fake clock at 10:00:00 on day 73000, sets the scripting delay to 50 (half a
 * second in the timeline below) and enables the event log in its folder. Each item() call stores
 * an item whose command and action are the same text, under the next sequence. A fresh
 * ScriptLoader is built for each load, but queue persists between loads, so a later load is timed
 * behind earlier entries.
 */
#include "script/script_loader.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/script_fixtures.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Builds a time of day from its parts; stored times carry an offset of one, which timeline() takes
// off again before formatting.
constexpr TimeOfDay at(int hours, int minutes, int seconds) {
    return hours * kOneHour + minutes * kOneMinute + seconds * kOneSecond + 1;
}

class ScriptLoaderTest : public test::ScriptStoreTest {
protected:
    ScriptLoaderTest()
        : log(m_folder.path(), clock, [](const LogFileError&) {}) {
        settings.ScriptingDelay = 50;
        log.setOptions({.enabled = true, .testRun = false, .dateStyle = {}});
        clock.set(kToday, at(10, 0, 0));
        m_task = addTask();
    }

    ScriptingRecord item(const std::string& action) {
        auto record = addItem(m_task, ++m_sequence, action, action);
        return record;
    }
    // Writes back a record changed after item() stored it, so the loader reads the edited fields.
    void save(const ScriptingRecord& record) { Table<ScriptingRecord>(store()).put(record); }

    int load(std::int32_t taskId, ProcessHandle handle = kNoProcess) {
        return ScriptLoader(store(), clock, dialogs, log)
            .LoadTaskScript(queue, taskId, settings, handle);
    }

    // "action@hh:mm:ss.cc" for every entry.
    std::vector<std::string> timeline() const {
        std::vector<std::string> result;
        for (const auto& entry : queue.entries()) {
            // Undo the offset of one added by at(); the last two digits are hundredths of a
            // second, and an entry due on a later day gets a "+1" suffix.
            const auto t = entry.dueTime - 1;
            char text[32];
            std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t / kOneHour,
                          t / kOneMinute % 60, t / kOneSecond % 60, t % 100);
            result.push_back(entry.item.Action + "@" + text +
                             (entry.dueDate == kToday ? "" : "+1"));
        }
        return result;
    }

    static constexpr DayNumber kToday = 73000;
    test::FakeClock clock;
    test::FakeDialogs dialogs;
    EventLog log;
    Settings settings;
    RunQueue queue;
    std::int32_t m_task = 0;
    std::int32_t m_sequence = 0;
};

using Timeline = std::vector<std::string>;

TEST_F(ScriptLoaderTest, StampsItemsOneDelayApartFromTwoDelaysAhead) {
    item("Send Keys");
    item("Comment");
    item("Set Focus");
    item("If Window...");
    item("...End If");
    item("");
    item("Exit Script");
    // Comment and the empty action are left out, so seven items give five entries plus **End**.
    EXPECT_EQ(load(m_task, 300), 6) << "five items and the **End**";
    // From 10:00:00 the first entry is due at 10:00:01.50 and each following step adds one 0.50
    // delay, except that If Window... and ...End If keep the time of the step before them; **End**
    // shares Exit Script's time.
    EXPECT_EQ(timeline(), (Timeline{"Send Keys@10:00:01.50", "Set Focus@10:00:02.00",
                                    "If Window...@10:00:02.00", "...End If@10:00:02.00",
                                    "Exit Script@10:00:02.50", "**End**@10:00:02.50"}));
    for (const auto& entry : queue.entries()) {
        EXPECT_EQ(entry.launchHandle, 300);
    }
    // The **End** entry carries the task's id in its item.
    EXPECT_EQ(queue.entries().back().item.ID, m_task);
}

TEST_F(ScriptLoaderTest, OnlyCommentsAddNothing) {
    item("Comment");
    item("Comment");
    EXPECT_EQ(load(m_task), 0);
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(load(addTask()), 0) << "a task without items";
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(ScriptLoaderTest, WaitsAddTheirSecondsUnlessEitherWay) {
    auto both = item("Wait");
    both.SecondsToWait = 30;
    both.DDEApplicationName = "Both";
    both.TimeElapsed = 99;
    save(both);
    item("Send Keys");
    auto either = item("Wait");
    either.SecondsToWait = 60;
    either.DDEApplicationName = "EITHER";
    either.TimeElapsed = 99;
    save(either);
    auto orWait = item("Wait");
    orWait.SecondsToWait = 60;
    orWait.DDEApplicationName = "or";
    save(orWait);
    item("Send Keys");
    load(m_task);
    // The Both wait at 10:00:31.00 is its 30 seconds past 10:00:01.00, and the next Send Keys
    // comes one delay later; the EITHER and or waits add no time whatever their seconds.
    EXPECT_EQ(timeline(),
              (Timeline{"Wait@10:00:31.00", "Send Keys@10:00:31.50", "Wait@10:00:31.50",
                        "Wait@10:00:31.50", "Send Keys@10:00:32.00", "**End**@10:00:32.00"}));
    EXPECT_EQ(queue.entries()[0].item.TimeElapsed, 99);
    EXPECT_EQ(queue.entries()[2].item.TimeElapsed, 0) << "an Either wait's time-out is cleared";
}

TEST_F(ScriptLoaderTest, ASecondScriptQueuesBehindTheFirstScriptsEnd) {
    item("Send Keys");
    const auto second = addTask();
    addItem(second, 1, "next", "Send Keys");
    load(m_task);
    // The first script's "**End**" is due at 10:00:30.
    queue.entries().back().dueTime = at(10, 0, 30);
    clock.setNow(at(10, 0, 5));
    // Now (10:00:05) is earlier than the queued **End**, so the second script is timed from the
    // **End**.
    load(second);
    ASSERT_EQ(queue.size(), 4U);
    EXPECT_EQ(timeline()[2], "Send Keys@10:00:31.00") << "two delays after the **End**";
    EXPECT_EQ(timeline()[3], "**End**@10:00:31.00");

    // A queue whose last entry is already past does not hold the new script back.
    clock.setNow(at(11, 0, 0));
    // At 11:00:00 the last entry is past, so timing falls back to the clock and the first item is
    // again 1.50 seconds ahead.
    load(second);
    EXPECT_EQ(timeline()[4], "Send Keys@11:00:01.50");
}

TEST_F(ScriptLoaderTest, TimesRollPastMidnight) {
    // Now is 23:59:59.50; 1.50 seconds later crosses midnight, so the time wraps to 00:00:01.00
    // and the date becomes kToday + 1.
    clock.setNow(at(23, 59, 59) + 50);
    item("Send Keys");
    load(m_task);
    EXPECT_EQ(timeline().front(), "Send Keys@00:00:01.00+1");
    EXPECT_EQ(queue.entries().front().dueDate, kToday + 1);
}

TEST_F(ScriptLoaderTest, IfTimeElapsedGetsItsDeadlineFromTheScriptStart) {
    item("Send Keys");
    auto elapsed = item("If Time Elapsed...");
    elapsed.TimeElapsed = 86400; // a whole day
    save(elapsed);
    load(m_task);
    const auto& converted = queue.entries()[1].item;
    // The deadline date goes into SecondsToWait and its time into TimeElapsed: the start at
    // 10:00:01.00 plus 86400 seconds is the same time on the next day.
    EXPECT_EQ(converted.SecondsToWait, kToday + 1) << "deadline date";
    EXPECT_EQ(converted.TimeElapsed, at(10, 0, 1)) << "deadline time: start plus a day";
}

TEST_F(ScriptLoaderTest, TransfersAndMapiMailBecomeWaitingStartPrograms) {
    auto upload = item("File Actions");
    upload.DDEType = "FTP Upload";
    upload.Command = "a.txt";
    upload.Path = "/in";
    upload.DDEApplicationName = "host";
    upload.DDEApplicationTopic = "ann";
    save(upload);
    auto http = item("File Actions");
    http.DDEType = "HTTP Download";
    http.Command = "\"http://x/y\"";
    http.Path = "\"\"";
    save(http);
    auto mail = item("Send Email");
    mail.EmailID = 17;
    save(mail);
    auto copy = item("File Actions");
    copy.DDEType = "Copy";
    save(copy);

    load(m_task);
    const auto& entries = queue.entries();
    EXPECT_EQ(entries[0].item.Action, "Start Program");
    // The FTP Upload is rewritten as one command line built from Command, the quoted Path,
    // DDEApplicationName and DDEApplicationTopic, ending in an empty quoted argument.
    EXPECT_EQ(entries[0].item.Command, "VTFTP U a.txt \"/in\" host ann \"\"");
    EXPECT_EQ(entries[0].item.Path, "") << "the remote path is no start-in folder";
    EXPECT_EQ(entries[0].item.DDEApplicationName, "1211");
    EXPECT_EQ(entries[0].item.DDEApplicationTopic, "");
    EXPECT_EQ(entries[0].item.TimeElapsed, 360000);
    // An HTTP Download passes Command and Path through unchanged and adds /AUTO.
    EXPECT_EQ(entries[1].item.Command, "HTTPGET \"http://x/y\" \"\" /AUTO");
    EXPECT_EQ(entries[2].item.Action, "Send Email") << "UseMAPI is off";
    // A plain Copy is not converted.
    EXPECT_EQ(entries[3].item.Action, "File Actions");

    // Clear the queue so the second load's entries start again at index 0.
    queue.clear();
    settings.UseMAPI = true;
    load(m_task);
    EXPECT_EQ(queue.entries()[2].item.Action, "Start Program");
    EXPECT_EQ(queue.entries()[2].item.Command, "MAPIMAIL 17");
    EXPECT_EQ(queue.entries()[2].item.DDEApplicationName, "1211");
}

TEST_F(ScriptLoaderTest, AFileThatCannotBeReadQueuesNothingAndIsLogged) {
    item("Send Keys");
    // Dropping the table makes reading the items fail.
    store().connection().execute("DROP TABLE SCRIPTING");
    EXPECT_EQ(load(m_task), 0);
    EXPECT_TRUE(queue.isEmpty());
    std::ifstream file(m_folder / "VT_LOG.LOG", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(text.find("Script"), std::string::npos);
    // The failure goes to VT_LOG.LOG in the fixture folder, and no dialog is shown.
    EXPECT_NE(text.find("Set Error: no such table: SCRIPTING"), std::string::npos) << text;
    EXPECT_TRUE(dialogs.calls().empty());
}

} // namespace
} // namespace vt
