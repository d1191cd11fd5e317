/*
 * Checks the program's own schema: one table per stored record type, table and index names each
 * unique across the whole schema, and the SCHEDULE date key spelled out. It then creates a new
 * data file through OpenWithRecovery and writes and reads back one schedule record. That round
 * trip covers the cut of an over-long zero-terminated field and the trailing blanks dropped from
 * fixed text.
 */
#include "store/data_files.hpp"
#include "store/open_with_recovery.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "support/fake_dialogs.hpp"
#include "support/memory_clipboard.hpp"
#include "support/temp_folder.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace vt {
namespace {

TEST(ProgramSchema, HasATableForEveryStoredRecordTypeWithUniqueIndexNames) {
    const auto& schema = programSchema();
    EXPECT_EQ(schema.size(), std::tuple_size_v<StoredRecordTypes>);
    std::set<std::string> tables;
    std::set<std::string> indexes;
    for (const auto& table : schema) {
        EXPECT_TRUE(tables.insert(table.name).second) << table.name;
        for (const auto& index : table.indexes) {
            // One set serves every table, so an index name repeated in two tables fails too.
            EXPECT_TRUE(indexes.insert(index.name).second) << index.name;
        }
    }
    const auto schedule = std::find_if(schema.begin(), schema.end(),
                                       [](const auto& table) { return table.name == "SCHEDULE"; });
    ASSERT_NE(schedule, schema.end());
    const auto* key = schedule->findKey("KEYDATEENABLED");
    ASSERT_NE(key, nullptr);
    // The stored index name is the table name put before the key name, and the key orders by
    // Disabled, then Date, then Time.
    EXPECT_EQ(key->name, "SCHEDULE_KEYDATEENABLED");
    EXPECT_EQ(key->columns, (std::vector<std::string>{"Disabled", "Date", "Time"}));
}

TEST(ProgramSchema, NewDataFileHoldsEveryTableAndATaskRoundTrips) {
    test::TempFolder folder;
    test::FakeDialogs dialogs;
    test::MemoryClipboard clipboard;
    OpenWithRecovery recovery(dialogs, clipboard);
    auto result =
        recovery.open(folder / std::string(kDatabaseFileName), FileCreation::CreateIfMissing);
    ASSERT_EQ(result.status, OpenStatus::Opened);
    EXPECT_EQ(result.store->checkKeys().state, KeyState::Sound);

    Table<ScheduleRecord> schedule(*result.store);
    ScheduleRecord task;
    task.TaskType = "Run Program";
    task.Description = "Nightly backup";
    task.Command = "/usr/bin/backup --all";
    task.Sunday = 1;
    task.Date = 80000;
    task.Time = 360001;
    task.AlarmFile = std::string(300, 'a'); // zero terminated: at most 254 bytes
    task.ExceptDays = "Y      ";
    task.Email = "ops@example.org";
    task.Message = "Check the tape.";
    schedule.add(task);
    // add fills in the auto ID, and the first record of a new table gets 1.
    EXPECT_EQ(task.ID, 1);

    const auto read = schedule.getByPosition(task.RowId);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ID, 1);
    EXPECT_EQ(read->TaskType, "Run Program");
    EXPECT_EQ(read->Description, "Nightly backup");
    EXPECT_EQ(read->Command, task.Command);
    EXPECT_EQ(read->Sunday, 1);
    EXPECT_EQ(read->Date, 80000);
    EXPECT_EQ(read->Time, 360001);
    EXPECT_EQ(read->AlarmFile, std::string(254, 'a'));
    // Trailing blanks are not kept, so "Y" followed by six spaces comes back as "Y".
    EXPECT_EQ(read->ExceptDays, "Y");
    EXPECT_EQ(read->Email, "ops@example.org");
    EXPECT_EQ(read->Message, "Check the tape.");
}

} // namespace
} // namespace vt
