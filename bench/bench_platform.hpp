/*
 * Provides fixed, do-nothing versions of the clock, dialog, clipboard, process and user-account
 * interfaces, so that code built on them runs without a desktop and gives the same answers every
 * run. CreateTaskStore writes a fresh database file in a folder, filled with one-off message tasks
 * in a single transaction, for benchmarks that need a large store.
 */
#pragma once
// Desktop facilities for benchmarks: a clock that stays where it is set, dialogs that answer
// nothing, a clipboard in memory and an account without mail settings. A data folder filled with
// many tasks, as a large user's would be.

#include "app/platform_services.hpp"
#include "core/calendar.hpp"
#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace vt::bench {

// Reports the same day and time until set() changes them; time never advances by itself.
class StillClock : public Clock {
public:
    DayNumber today() const override { return m_today; }
    TimeOfDay now() const override { return m_now; }
    // One TimeOfDay unit is 10 ms, and the value 1 is the start of the day, so m_now == 1 gives
    // midnight of m_today. The day part is the count of days since 1 January 1970.
    std::chrono::system_clock::time_point instant() const override {
        using namespace std::chrono;
        return sys_days{days{m_today - MakeDate(1, 1, 1970)}} + milliseconds{(m_now - 1) * 10};
    }
    void set(DayNumber today, TimeOfDay now) {
        m_today = today;
        m_now = now;
    }

private:
    DayNumber m_today = MakeDate(6, 15, 2026);
    TimeOfDay m_now = 9 * kOneHour + 1;
};

// Shows nothing; ask() returns the caller's default, and askWithoutWaiting() returns an answer
// that has already been given, so no caller ever waits.
class SilentDialogs : public Dialogs {
public:
    void message(const std::string&, const std::string&, MessageIcon) override {}
    void notify(const std::string&, const std::string&, MessageIcon) override {}
    Answer ask(const std::string&, const std::string&, Choice, Answer defaultAnswer) override {
        return defaultAnswer;
    }
    std::shared_ptr<const PendingAnswer> askWithoutWaiting(const std::string&, const std::string&,
                                                           Choice, Answer defaultAnswer) override {
        auto answer = std::make_shared<PendingAnswer>();
        answer->give(defaultAnswer);
        return answer;
    }
    // Every file, folder and password request returns no value, so callers always take their path
    // for no choice made.
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseOpenFile(const std::string&, const std::string&,
                                              const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseSaveFile(const std::string&, const std::string&,
                                              const std::string&) override {
        return std::nullopt;
    }
    std::optional<PasswordEntry> askPassword(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

class HeldClipboard : public Clipboard {
public:
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }

private:
    // Starts non-empty, so a read before any setText() returns "held" rather than an empty string.
    std::string m_text = "held";
};

// Starts nothing: the benchmarks measure the program's own work.
class NoProcesses : public Processes {
public:
    using Processes::startProcess;
    // Each start reports kNoProcess with kFileNotFound, so callers see a failed launch, and no
    // handle ever needs closing.
    ProcessStartResult startProcess(const std::string&, const std::filesystem::path&,
                                    ProcessPriority, WindowMode) override {
        return {kNoProcess, start_errors::kFileNotFound};
    }
    int shellStart(const ShellStart&) override { return start_errors::kFileNotFound; }
    std::optional<std::uint32_t> exitCode(ProcessHandle) override { return std::nullopt; }
    void closeHandle(ProcessHandle) override {}
    void reapDetached() override {}
};

class PlainAccount : public UserAccount {
public:
    std::string loginName() const override { return "bench"; }
    DesktopMailSettings mailSettings() const override { return {}; }
};

// Creates VT97.TPS in `folder` holding `count` tasks, due a minute apart from a year ahead.
inline void CreateTaskStore(const std::filesystem::path& folder, int count) {
    // Any existing file is removed first so that createFile always starts from an empty store.
    std::filesystem::create_directories(folder);
    const auto file = folder / kDatabaseFileName;
    std::filesystem::remove(file);
    RecordStore::createFile(file, programSchema());
    auto store = RecordStore::open(file, programSchema());
    Table<ScheduleRecord> tasks(*store);
    // All adds share one transaction, committed once after the loop.
    Transaction transaction(*store);
    for (int i = 0; i < count; ++i) {
        ScheduleRecord task;
        task.TaskType = "Message";
        task.Category = "Bench";
        task.Description = "Reminder number " + std::to_string(i);
        task.Command = "N/A";
        task.ScheduleType = "Once";
        // Task i is due 1 + i minutes into a day one year after StillClock's default day, so none
        // is due under a default StillClock.
        const Moment due = FIXDATE(MakeDate(6, 15, 2027), 1 + i * kOneMinute);
        task.Date = due.date;
        task.Time = due.time;
        task.Message = "A message of a few words for task " + std::to_string(i);
        tasks.add(task);
    }
    transaction.commit();
}

} // namespace vt::bench
