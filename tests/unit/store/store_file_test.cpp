// The record store's file: creation, the checks made on opening, the key check, key rebuilds
// and copies.
#include "store/database_file_rebuild.hpp"
#include "store/record_store.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"
#include "support/sample_tables.hpp"
#include "support/sqlite_tamper.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vt {
namespace {

using namespace std::chrono_literals;
using test::SampleNote;
using test::SampleTask;

// Fixture for the store-file tests. Each test gets its own temporary folder, and m_file is a path
// inside it that no file occupies until a test creates one.
class StoreFileTest : public ::testing::Test {
protected:
    // A store file with `count` tasks (IDs 1..count) and two notes, closed again.
    void createWithRecords(int count) {
        RecordStore::createFile(m_file, test::sampleSchema());
        auto store = RecordStore::open(m_file, test::sampleSchema());
        Table<SampleTask> tasks(*store);
        Table<SampleNote> notes(*store);
        // All adds share one transaction. Without the commit at the end, the transaction's
        // destructor would take back every add, as TransactionsCommitOrRollBack shows.
        Transaction transaction(*store);
        for (int i = 0; i < count; ++i) {
            SampleTask task;
            task.Title = "task " + std::to_string(i);
            // Dates repeat with a period of 17: i = 0 and i = 17 both give 1000, and i = 20 gives
            // 997. The KEYDATEENABLED key therefore holds many equal dates.
            task.Date = 1000 - i % 17;
            // The Note is the loop index as text, so the task with ID i + 1 carries Note i.
            // expectedTasks relies on this pairing.
            task.Note = std::to_string(i);
            tasks.add(task);
        }
        // The empty braces leave the first member default-constructed; only the name and value
        // texts are given.
        SampleNote a{{}, "a", "1"};
        SampleNote b{{}, "b", "2"};
        notes.add(a);
        notes.add(b);
        transaction.commit();
    }

    std::unique_ptr<RecordStore> open() { return RecordStore::open(m_file, test::sampleSchema()); }

    // Returns the StoreError that opening throws. If opening succeeds instead, the test is marked
    // failed and an error with code 0 and empty texts is returned, so callers always get a value.
    StoreError openError() {
        try {
            // The returned store is discarded at once, which closes the file again before the
            // caller compares its bytes.
            open();
        } catch (const StoreError& error) {
            return error;
        }
        ADD_FAILURE() << "opened";
        return StoreError(0, "", "");
    }

    // Every task's (ID, Note), read in KEYDATEENABLED order, sorted by ID.
    static std::vector<std::pair<int, std::string>> tasksOf(RecordStore& store) {
        Table<SampleTask> tasks(store);
        std::vector<std::pair<int, std::string>> all;
        // Reading through the KEYDATEENABLED key, rather than by position, makes the result depend
        // on that index listing every row.
        auto cursor = tasks.cursor("KEYDATEENABLED");
        while (auto task = cursor.next()) {
            all.emplace_back(task->ID, task->Note);
        }
        // The key orders rows by date, so sorting the pairs (by ID first) makes the list
        // comparable with expectedTasks.
        std::sort(all.begin(), all.end());
        return all;
    }

    // For count 3 this gives (1,"0"), (2,"1"), (3,"2"), matching the IDs from 1 and the Notes
    // written by createWithRecords.
    static std::vector<std::pair<int, std::string>> expectedTasks(int count) {
        std::vector<std::pair<int, std::string>> all;
        for (int i = 0; i < count; ++i) {
            all.emplace_back(i + 1, std::to_string(i));
        }
        return all;
    }

    test::TempFolder m_folder;
    // Members initialise in declaration order, so m_folder already exists when this path is built
    // from it.
    std::filesystem::path m_file = m_folder / "VT97.TPS";
};

TEST_F(StoreFileTest, NewFileHasTheSchemaVersionWalModeAndTheKeys) {
    RecordStore::createFile(m_file, test::sampleSchema());
    auto store = open();
    Statement version(store->connection(), "PRAGMA user_version");
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.integer(0), RecordStore::kSchemaVersion);
    Statement mode(store->connection(), "PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
    // ORDER BY name makes the comparison below independent of the order in which the indexes were
    // created.
    Statement indexes(store->connection(), "SELECT name FROM sqlite_schema WHERE type = 'index' "
                                           "AND tbl_name = 'TASKS' ORDER BY name");
    std::vector<std::string> names;
    while (indexes.step()) {
        names.push_back(indexes.text(0));
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"TASKS_KEYDATEENABLED", "TASKS_KEYID", "TASKS_KEYTITLE"}));
    EXPECT_EQ(store->checkKeys().state, KeyState::Sound);
}

TEST_F(StoreFileTest, CreatingOverAnExistingFileLeavesItAlone) {
    // createFile must throw and leave a non-database file that already sits at the path byte for
    // byte as it was.
    std::ofstream(m_file) << "precious";
    EXPECT_THROW(RecordStore::createFile(m_file, test::sampleSchema()), StoreError);
    EXPECT_EQ(test::fileBytes(m_file), "precious");
}

TEST_F(StoreFileTest, CreationNextToALeftOverLogIsRefused) {
    // A file named like SQLite's write-ahead log for this path, but with no database beside it.
    // Creation is refused, no database appears, and the log keeps its bytes.
    std::ofstream(m_folder / "VT97.TPS-wal") << "frames of a vanished file";
    EXPECT_THROW(RecordStore::createFile(m_file, test::sampleSchema()), StoreError);
    EXPECT_FALSE(std::filesystem::exists(m_file));
    EXPECT_EQ(test::fileBytes(m_folder / "VT97.TPS-wal"), "frames of a vanished file");
}

TEST_F(StoreFileTest, FailedCreationLeavesNothingBehind) {
    auto schema = test::sampleSchema();
    schema.push_back(schema.front()); // the same table twice cannot be created
    EXPECT_THROW(RecordStore::createFile(m_file, schema), StoreError);
    // An empty folder means the failed creation removed the database and any journal or log files
    // it had made.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.path()));
}

TEST_F(StoreFileTest, FilesOfAnUnknownLayoutAreRefusedUntouched) {
    struct Case {
        const char* what;
        std::string sql;
    };
    // Each case edits a freshly filled file through raw SQL. Opening must then fail as
    // UnknownLayout without changing a byte. Version 0 with tables present is refused, unlike the
    // zero-byte file that is filled in further below.
    const Case cases[] = {
        {"newer version", "PRAGMA user_version = 2"},
        {"no version, foreign tables", "PRAGMA user_version = 0"},
        {"column of another type",
         "DROP TABLE NOTES; CREATE TABLE NOTES (Name TEXT NOT NULL, Value INTEGER NOT NULL)"},
        {"missing column", "ALTER TABLE NOTES DROP COLUMN Value"},
        {"extra column", "ALTER TABLE NOTES ADD COLUMN Extra TEXT"},
    };
    for (const auto& c : cases) {
        // The previous case's file is removed first because createFile refuses an existing file.
        std::filesystem::remove(m_file);
        createWithRecords(3);
        test::executeOn(m_file, c.sql);
        // The snapshot is taken after the edit, so the comparison checks only what the failed open
        // does.
        const auto before = test::fileBytes(m_file);
        const auto error = openError();
        EXPECT_EQ(error.kind(), StoreErrorKind::UnknownLayout) << c.what;
        EXPECT_EQ(test::fileBytes(m_file), before) << c.what;
    }
}

TEST_F(StoreFileTest, NotADatabaseIsRefusedUntouched) {
    const std::string text(5000, 'x');
    // The file does not begin with SQLite's header string, so SQLite reports SQLITE_NOTADB. The
    // error also names the file.
    std::ofstream(m_file, std::ios::binary) << text;
    const auto error = openError();
    EXPECT_EQ(error.primaryCode(), SQLITE_NOTADB);
    EXPECT_EQ(error.fileName(), m_file.string());
    EXPECT_EQ(test::fileBytes(m_file), text);
}

// A file made with only TASKS gets NOTES added when opened with the full schema, and its existing
// task survives. A zero-byte file receives the whole schema and passes the key check.
TEST_F(StoreFileTest, MissingTablesAreAddedAndAnEmptyFileGetsTheSchema) {
    auto onlyTasks = test::sampleSchema();
    // Dropping the last entry of sampleSchema leaves it without NOTES.
    onlyTasks.pop_back();
    RecordStore::createFile(m_file, onlyTasks);
    {
        // The inner block closes this store before the file is reopened with the full schema.
        auto store = RecordStore::open(m_file, onlyTasks);
        Table<SampleTask> tasks(*store);
        SampleTask task;
        tasks.add(task);
    }
    auto store = open();
    EXPECT_EQ(Table<SampleTask>(*store).count(), 1);
    EXPECT_EQ(Table<SampleNote>(*store).count(), 0);

    const auto empty = m_folder / "empty.TPS";
    // The temporary stream creates a zero-length file and closes it at the end of the statement.
    std::ofstream{empty};
    auto fresh = RecordStore::open(empty, test::sampleSchema());
    EXPECT_EQ(Table<SampleNote>(*fresh).count(), 0);
    EXPECT_EQ(fresh->checkKeys().state, KeyState::Sound);
}

TEST_F(StoreFileTest, LockedFileFailsAsLocked) {
    createWithRecords(1);
    test::ExclusiveLock lock(m_file);
    try {
        // With another holder's exclusive lock in place, the 50 ms timeout must end in an error
        // that reports itself as locked.
        RecordStore::open(m_file, test::sampleSchema(), 50ms);
        FAIL() << "opened a locked file";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.isLocked()) << error.what();
    }
}

TEST_F(StoreFileTest, KeyCheckFindsMissingRedefinedAndUnreadableIndexes) {
    struct Case {
        const char* what;
        std::string sql; // run on the closed file
        bool garbage;    // overwrite the index's root page
        KeyState state;
    };
    // The first four cases make an index differ from its definition (absent, other column,
    // descending, not unique) and must give Misdefined. Overwriting the index's root page must
    // give Unreadable. In every case the problem is DamagedKeys.
    const Case cases[] = {
        {"dropped", "DROP INDEX TASKS_KEYTITLE", false, KeyState::Misdefined},
        {"other columns", "DROP INDEX TASKS_KEYTITLE; CREATE INDEX TASKS_KEYTITLE ON TASKS (Date)",
         false, KeyState::Misdefined},
        {"descending",
         "DROP INDEX TASKS_KEYTITLE; CREATE INDEX TASKS_KEYTITLE ON TASKS (Title DESC)", false,
         KeyState::Misdefined},
        {"no longer unique", "DROP INDEX NOTES_KEYNAME; CREATE INDEX NOTES_KEYNAME ON NOTES (Name)",
         false, KeyState::Misdefined},
        {"garbage pages", "", true, KeyState::Unreadable},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(m_file);
        createWithRecords(300);
        if (!c.sql.empty()) {
            test::executeOn(m_file, c.sql);
        }
        if (c.garbage) {
            test::overwriteRootPage(m_file, "TASKS_KEYTITLE");
        }
        auto store = open();
        const auto check = store->checkKeys();
        EXPECT_EQ(check.state, c.state) << c.what;
        ASSERT_TRUE(check.problem) << c.what;
        EXPECT_EQ(check.problem->kind(), StoreErrorKind::DamagedKeys);
        // Garbage cases must name TASKS_KEYTITLE. For the SQL cases only "_KEY" is required, since
        // one of them alters NOTES_KEYNAME.
        EXPECT_NE(check.problem->text().find(c.garbage ? "TASKS_KEYTITLE" : "_KEY"),
                  std::string::npos)
            << check.problem->text();
    }
}

TEST_F(StoreFileTest, RebuildKeysRecreatesMisdefinedIndexes) {
    createWithRecords(50);
    // One index is missing and the other is defined on the wrong column. rebuildKeys must recreate
    // both in place, and reading all 50 tasks through the recreated KEYDATEENABLED proves it holds
    // every row.
    test::executeOn(m_file, "DROP INDEX TASKS_KEYDATEENABLED; DROP INDEX TASKS_KEYTITLE; "
                            "CREATE INDEX TASKS_KEYTITLE ON TASKS (Date)");
    auto store = open();
    ASSERT_EQ(store->checkKeys().state, KeyState::Misdefined);
    store->rebuildKeys();
    EXPECT_EQ(store->checkKeys().state, KeyState::Sound);
    EXPECT_EQ(tasksOf(*store), expectedTasks(50));
}

TEST_F(StoreFileTest, FileRebuildRestoresDamagedIndexesFromTheRows) {
    createWithRecords(300);
    {
        // The highest ID is removed: the rebuilt file must still not hand it out again.
        auto store = open();
        Table<SampleTask> tasks(*store);
        // Position 300 is the last task added, whose ID is 300, the highest.
        tasks.remove(*tasks.getByPosition(300));
    }
    test::overwriteRootPage(m_file, "TASKS_KEYDATEENABLED");
    {
        auto store = open();
        ASSERT_EQ(store->checkKeys().state, KeyState::Unreadable);
        // Rebuilding in place would have to free the damaged pages; SQLite refuses.
        EXPECT_THROW(store->rebuildKeys(), StoreError);
    }
    // The file is rebuilt while closed, since the block above destroyed its store. The rows are
    // read back from the table itself.
    rebuildDatabaseFile(m_file, test::sampleSchema());

    auto store = open();
    EXPECT_EQ(store->checkKeys().state, KeyState::Sound);
    // 299 tasks remain. The next add getting 301 rather than 300 shows the rebuild kept the
    // highest ID ever handed out.
    EXPECT_EQ(tasksOf(*store), expectedTasks(299));
    EXPECT_EQ(Table<SampleNote>(*store).count(), 2);
    Table<SampleTask> tasks(*store);
    SampleTask added;
    tasks.add(added);
    EXPECT_EQ(added.ID, 301);
    // The ".rebuilding" work file is removed once the rebuild succeeds.
    EXPECT_FALSE(std::filesystem::exists(m_file.string() + ".rebuilding"));
}

TEST_F(StoreFileTest, FileRebuildFailureLeavesTheFileUntouched) {
    createWithRecords(300);
    // The table's own pages are damaged too: there are no rows to rebuild from.
    test::overwriteRootPage(m_file, "TASKS");
    const auto before = test::fileBytes(m_file);
    EXPECT_THROW(rebuildDatabaseFile(m_file, test::sampleSchema()), StoreError);
    EXPECT_EQ(test::fileBytes(m_file), before);
    EXPECT_FALSE(std::filesystem::exists(m_file.string() + ".rebuilding"));
}

TEST_F(StoreFileTest, CopyToWritesAWholeConsistentCopy) {
    createWithRecords(20);
    auto store = open();
    Table<SampleTask> tasks(*store);
    SampleTask uncheckpointed; // still only in the write-ahead log
    uncheckpointed.Note = "late";
    // The new task gets ID 21 and is still held only in the write-ahead log, so the copy must
    // include the log's contents to contain it.
    tasks.add(uncheckpointed);

    // freeSiblingPath appends the suffix to the file's name while no such file exists. Once the
    // copy occupies that name, it appends "-2" instead.
    const auto copy = freeSiblingPath(m_file, ".before-rebuild");
    EXPECT_EQ(copy, m_folder / "VT97.TPS.before-rebuild");
    store->copyTo(copy);
    // copyTo refuses to overwrite an existing file.
    EXPECT_THROW(store->copyTo(copy), StoreError);
    EXPECT_EQ(freeSiblingPath(m_file, ".before-rebuild"), m_folder / "VT97.TPS.before-rebuild-2");

    auto copied = RecordStore::open(copy, test::sampleSchema());
    auto expected = expectedTasks(20);
    expected.emplace_back(21, "late");
    EXPECT_EQ(tasksOf(*copied), expected);
}

} // namespace
} // namespace vt
