#pragma once
// What a window test runs on: a Runtime over the desktop's test doubles (clock, boxes,
// clipboard, user account, processes), with a fresh program database and a configuration in a
// folder of its own.

#include "app/runtime.hpp"
#include "store/program_schema.hpp"
#include "store/schedule_record.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/memory_config_store.hpp"
#include "support/temp_folder.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vt::test {

struct WindowTestDesktop {
    // The desktop at `today`, `now`, signed in as `user`; boxes the test did not script fail the
    // test or take their default, as `unscripted` says.
    WindowTestDesktop(DayNumber today, TimeOfDay now, std::string user,
                      WhenUnscripted unscripted = WhenUnscripted::FailTest)
        : clock(today, now)
        , dialogs(unscripted) {
        RecordStore::createFile(folder.path() / kDatabaseFileName, programSchema());
        runtime.store = RecordStore::open(folder.path() / kDatabaseFileName, programSchema());
        runtime.config = std::make_unique<ConfigAccess>(configStore, folder.path() / "di98.INI");
        runtime.user.USERID = std::move(user);
    }

    // The stored task with SCH:ID `id`, if there is one.
    std::optional<ScheduleRecord> storedTask(std::int32_t id) {
        ScheduleRecord probe;
        probe.ID = id;
        return Table<ScheduleRecord>(*runtime.store).getByKey("KEYID", probe);
    }

    TempFolder folder;
    FakeClock clock;
    FakeDialogs dialogs;
    MemoryClipboard clipboard;
    FakeUserAccount account;
    FakeProcesses processes;
    MemoryConfigStore configStore;
    Runtime runtime{PlatformServices{clock, dialogs, clipboard, account, processes, {}},
                    CommandLine{}, folder.path()};
};

} // namespace vt::test
