#pragma once
// Everything the dispatcher needs, for tests: a fresh data file, the fake clock (Sunday
// 31 October 1999, 10:00), fake boxes and processes, the real launcher over them, recorded
// sounds and windows, an event log that is on, and helpers that add tasks and read back the
// schedule and the log.

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "dispatch/dispatcher.hpp"
#include "dispatch/process_launcher.hpp"
#include "store/config_access.hpp"
#include "store/database_config_store.hpp"
#include "store/event_log_record.hpp"
#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"
#include "store/scripting_record.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/recording_dispatch_windows.hpp"
#include "support/recording_sound.hpp"
#include "support/temp_folder.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vt::test {

// One event log line: its event text and its subject.
using DispatchLogLine = std::pair<std::string, std::string>;

class DispatchFixture : public ::testing::Test {
protected:
    DispatchFixture()
        : m_home(std::filesystem::current_path()) {
        RecordStore::createFile(m_folder / "VT97.TPS", programSchema());
        m_store = RecordStore::open(m_folder / "VT97.TPS", programSchema());
        m_configStore = std::make_unique<DatabaseConfigStore>(*m_store);
        m_config = std::make_unique<ConfigAccess>(*m_configStore, m_folder / "di98.INI");
        log.setOptions({true, false, DateStyle{}});
        settings.UseVTMsg = false;
        settings.ScriptingDelay = 10;
        // The holiday list stays as the test makes it.
        m_configStore->write("DEFHOL", "Y");
    }
    ~DispatchFixture() override {
        std::error_code ignored;
        std::filesystem::current_path(m_home, ignored);
    }

    DispatchServices services() {
        return DispatchServices{m_store, m_config,  settings,  clock,           dialogs,
                                log,     processes, launcher,  runQueue,        programs,
                                sound,   windows,   nextCheck, m_folder.path(), "Vantoric 2000",
                                locale,  userId,    {}};
    }

    RecordStore& store() { return *m_store; }

    // Opens the data file again, waiting at most `busyTimeout` for another process's lock.
    void reopenStore(std::chrono::milliseconds busyTimeout) {
        m_config.reset();
        m_configStore.reset();
        m_store = RecordStore::open(m_folder / "VT97.TPS", programSchema(), busyTimeout);
        m_configStore = std::make_unique<DatabaseConfigStore>(*m_store);
        m_config = std::make_unique<ConfigAccess>(*m_configStore, m_folder / "di98.INI");
    }

    // A repeating task due at `date` `time` (every day), of type "Display Message".
    static ScheduleRecord DailyTask(std::string description, DayNumber date, TimeOfDay time) {
        ScheduleRecord task;
        task.TaskType = "Display Message";
        task.Category = "General";
        task.Description = std::move(description);
        task.Message = "the message";
        task.ScheduleType = "Custom";
        task.Every = 1;
        task.EveryType = "day(s)";
        task.Date = date;
        task.Time = time;
        return task;
    }

    // Stores `task` (the store gives it its ID); returns it as stored.
    ScheduleRecord add(ScheduleRecord task) {
        Table<ScheduleRecord>(*m_store).add(task);
        return task;
    }

    // The record with `id`; fails the test when there is none.
    ScheduleRecord byId(std::int32_t id) {
        ScheduleRecord probe;
        probe.ID = id;
        auto found = Table<ScheduleRecord>(*m_store).getByKey("KEYID", probe);
        EXPECT_TRUE(found.has_value()) << "no task " << id;
        return found.value_or(ScheduleRecord{});
    }

    // Every SCHEDULE record in ID order.
    std::vector<ScheduleRecord> allTasks() {
        std::vector<ScheduleRecord> records;
        auto cursor = Table<ScheduleRecord>(*m_store).cursor("KEYID");
        while (auto record = cursor.next()) {
            records.push_back(*record);
        }
        return records;
    }

    // The history copies (completed and disabled records other than `exceptId`), in ID order.
    std::vector<ScheduleRecord> historyCopies(std::int32_t exceptId = 0) {
        std::vector<ScheduleRecord> copies;
        for (auto& record : allTasks()) {
            if (record.ID != exceptId && record.Completed != 0 && record.Disabled != 0) {
                copies.push_back(record);
            }
        }
        return copies;
    }

    // Adds a script item of `taskId`.
    void addScriptItem(std::int32_t taskId, std::int32_t sequence, const std::string& keys) {
        ScriptingRecord item;
        item.ID = taskId;
        item.Sequence = sequence;
        item.Action = "Send Keys";
        item.Keystrokes = keys;
        Table<ScriptingRecord>(*m_store).add(item);
    }

    // How many script items `taskId` has.
    int scriptItemsOf(std::int32_t taskId) {
        int count = 0;
        auto cursor = Table<ScriptingRecord>(*m_store).cursor("KEYID");
        while (auto item = cursor.next()) {
            count += item->ID == taskId ? 1 : 0;
        }
        return count;
    }

    // Every line the event log holds so far.
    std::vector<DispatchLogLine> logLines() {
        std::ifstream in(m_folder / "VT_LOG.LOG", std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        const auto size = static_cast<std::size_t>(layoutOf<EventLogRecord>().size);
        std::vector<DispatchLogLine> lines;
        for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
            const auto record = decodeRecord<EventLogRecord>(std::span(bytes).subspan(at, size));
            lines.emplace_back(record.Event, record.Subject);
        }
        return lines;
    }

    // The log lines of `event`, by subject.
    std::vector<std::string> logged(std::string_view event) {
        std::vector<std::string> subjects;
        for (const auto& [kind, subject] : logLines()) {
            if (kind == event) {
                subjects.push_back(subject);
            }
        }
        return subjects;
    }

    TempFolder m_folder;
    std::filesystem::path m_home;
    std::unique_ptr<RecordStore> m_store;
    std::unique_ptr<DatabaseConfigStore> m_configStore;
    std::unique_ptr<ConfigAccess> m_config;

    FakeClock clock{MakeDate(10, 31, 1999), 10 * kOneHour + 1};
    FakeDialogs dialogs;
    FakeProcesses processes;
    EventLog log{m_folder.path(), clock, [](const LogFileError&) {}};
    Settings settings;
    ProgramQueue programs;
    RunQueue runQueue;
    ScriptFileLock scriptLock;
    std::function<void()> endProgram;
    ProcessLauncher launcher{LaunchServices{processes, dialogs, clock, log, settings, programs,
                                            runQueue, scriptLock, m_store, endProgram},
                             std::chrono::milliseconds(50)};
    RecordingSound sound;
    RecordingDispatchWindows windows;
    Moment nextCheck;
    LocaleForms locale;
    std::string userId = "tester";
};

} // namespace vt::test
