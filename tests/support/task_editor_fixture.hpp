#pragma once
// What the task editor and the task wizards work with, for tests: a fresh program database with
// its settings, the fake clock and boxes, a system lock that grants access unless told otherwise,
// and a count of the frame's refreshes; helpers to read tasks back.

#include "schedule/task_completion.hpp"
#include "schedule/task_editor.hpp"
#include "script/script_items.hpp"
#include "store/config_access.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/memory_config_store.hpp"
#include "support/schedule_fixtures.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace vt::test {

class TaskEditorFixture : public ::testing::Test {
protected:
    TaskEditorServices services() {
        return TaskEditorServices{
            database.store(),
            config,
            dialogs,
            clock,
            DateStyle{"d2", {}},
            "jsmith",
            database.folder().path(),
            [this] {
                ++unlockAsked;
                return unlockGranted;
            },
            [this](std::int32_t from, std::int32_t to) {
                return ScriptItems(database.store()).copyItems(from, to);
            },
            [this](std::int32_t id) { return ScriptItems(database.store()).deleteItems(id); },
            [this] { ++changes; },
        };
    }

    TaskCompletionContext completion() {
        return TaskCompletionContext{database.store(), config, dialogs,
                                     NormaliseContext{"jsmith", clock, DateStyle{"d2", {}}},
                                     database.folder().path()};
    }

    std::optional<ScheduleRecord> stored(std::int32_t id) {
        ScheduleRecord probe;
        probe.ID = id;
        return Table<ScheduleRecord>(database.store()).getByKey("KEYID", probe);
    }

    std::int64_t taskCount() { return Table<ScheduleRecord>(database.store()).count(); }

    ProgramDatabase database;
    MemoryConfigStore configStore;
    ConfigAccess config{configStore, database.folder() / "di98.INI"};
    FakeClock clock{MakeDate(6, 9, 2027), Hm(10, 0)};
    FakeDialogs dialogs;
    // What the system lock answers, and how often it was asked.
    bool unlockGranted = true;
    int unlockAsked = 0;
    int changes = 0;
};

} // namespace vt::test
