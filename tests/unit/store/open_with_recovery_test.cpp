/*
 * Exercises OpenWithRecovery on a real file in a temporary folder. Fake dialogs record every
 * message and question and hand back queued answers, and an in-memory clipboard stands in for the
 * system one. Each test first puts the file into one state: missing, locked, keys damaged, schema
 * newer or different, or not a database at all. It then opens the file and checks the returned
 * status and closing text, the dialogs shown in order, and what is left on disk, including the
 * copy kept before a key rebuild.
 */
#include "store/file_messages.hpp"
#include "store/open_with_recovery.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"
#include "support/fake_dialogs.hpp"
#include "support/memory_clipboard.hpp"
#include "support/sample_tables.hpp"
#include "support/sqlite_tamper.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace vt {
namespace {

using namespace std::chrono_literals;
using test::DialogCall;
using test::SampleNote;
using test::SampleTask;

// Number of tasks createWithRecords writes; IDs are numbered from 1, so expectEveryTask looks for
// exactly 1 to 300 under each key.
constexpr int kTasks = 300;

class OpenWithRecoveryTest : public ::testing::Test {
protected:
    // Builds a new OpenWithRecovery on every call, wired to the fixture's fake dialogs and
    // clipboard, and opens m_file with the sample schema; the short default busy timeout keeps the
    // lock tests quick.
    OpenResult open(FileCreation creation = FileCreation::MustExist,
                    std::chrono::milliseconds busyTimeout = 200ms) {
        OpenWithRecovery recovery(m_dialogs, m_clipboard, busyTimeout);
        return recovery.open(m_file, creation, test::sampleSchema());
    }

    // Creates the file and fills TASKS in one committed transaction, so all records and their
    // indexes are on disk before any test damages the file.
    void createWithRecords() {
        RecordStore::createFile(m_file, test::sampleSchema());
        auto store = RecordStore::open(m_file, test::sampleSchema());
        Table<SampleTask> tasks(*store);
        Transaction transaction(*store);
        for (int i = 0; i < kTasks; ++i) {
            SampleTask task;
            // Titles repeat every 40 tasks and dates every 13, so the title and date keys hold
            // many equal entries; task i=41 gets "task 1" and date 502.
            task.Title = "task " + std::to_string(i % 40);
            task.Date = 500 + i % 13;
            tasks.add(task);
        }
        transaction.commit();
    }

    // The IDs of every task, read through each of the table's keys.
    static void expectEveryTask(RecordStore& store) {
        Table<SampleTask> tasks(store);
        // Each key is read separately, so an index that lost or gained entries shows up as a wrong
        // count or wrong IDs even when the table rows are intact.
        for (const auto* key : {"KEYID", "KEYDATEENABLED", "KEYTITLE"}) {
            std::vector<int> ids;
            auto cursor = tasks.cursor(key);
            while (auto task = cursor.next()) {
                ids.push_back(task->ID);
            }
            // Cursor order follows the key, so sorting puts the lowest and highest IDs at the ends
            // for every key alike.
            std::sort(ids.begin(), ids.end());
            ASSERT_EQ(ids.size(), static_cast<std::size_t>(kTasks)) << key;
            EXPECT_EQ(ids.front(), 1);
            EXPECT_EQ(ids.back(), kTasks);
        }
    }

    std::string name() const { return m_file.string(); }

    // Compares only the messages the fake dialogs recorded, not the questions, in order, by title
    // and text.
    void expectMessages(const std::vector<FileMessage>& expected) {
        const auto shown = m_dialogs.messages();
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(shown[i].title, expected[i].title);
            EXPECT_EQ(shown[i].text, expected[i].text);
        }
    }

    test::TempFolder m_folder;
    // Relies on m_folder being declared first, so the folder exists when this path is built from
    // it.
    std::filesystem::path m_file = m_folder / "VT97.TPS";
    test::FakeDialogs m_dialogs;
    test::MemoryClipboard m_clipboard;
};

TEST_F(OpenWithRecoveryTest, MissingFileIsCreatedWhenAllowed) {
    auto result = open(FileCreation::CreateIfMissing);
    ASSERT_EQ(result.status, OpenStatus::Opened);
    // No dialog at all: a file that may be created is made without asking.
    EXPECT_TRUE(m_dialogs.calls().empty());
    Table<SampleTask> tasks(*result.store);
    EXPECT_EQ(tasks.count(), 0);
    EXPECT_TRUE(std::filesystem::exists(m_file));
}

TEST_F(OpenWithRecoveryTest, MissingFileThatMayNotBeCreatedStops) {
    auto result = open(FileCreation::MustExist);
    EXPECT_EQ(result.status, OpenStatus::Stop);
    // Stops without a closing text, unlike the lock and non-database cases.
    EXPECT_EQ(result.finalText, "");
    expectMessages({{"File Creation Error", "Error: (File not found (14)) creating " + name() +
                                                ".  Press OK to end this application."}});
    EXPECT_FALSE(std::filesystem::exists(m_file));
}

TEST_F(OpenWithRecoveryTest, CreationFailureStops) {
    // The parent folder does not exist, so creating the file fails even though creation is
    // allowed.
    m_file = m_folder / "no such folder" / "VT97.TPS";
    auto result = open(FileCreation::CreateIfMissing);
    EXPECT_EQ(result.status, OpenStatus::Stop);
    expectMessages({{"File Creation Error", "Error: (No such file or directory (14)) creating " +
                                                name() + ".  Press OK to end this application."}});
}

TEST_F(OpenWithRecoveryTest, CreatedFileThatCannotBeOpenedStops) {
    // A faulty schema: its auto number is declared as text, so the table it creates (with an
    // INTEGER key) never matches it again on opening.
    auto schema = test::sampleSchema();
    schema.front().columns.front().type = ColumnType::Text;
    OpenWithRecovery recovery(m_dialogs, m_clipboard, 200ms);
    auto result = recovery.open(m_file, FileCreation::CreateIfMissing, schema);
    EXPECT_EQ(result.status, OpenStatus::Stop);
    EXPECT_EQ(result.finalText, "");
    const auto shown = m_dialogs.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "File Creation Error");
    // Only the start and the end are pinned down, with the schema mismatch first inside the
    // brackets.
    EXPECT_TRUE(shown[0].text.starts_with("Error: (Table TASKS column 1 is ID INTEGER"))
        << shown[0].text;
    EXPECT_TRUE(shown[0].text.ends_with(") opening created file:" + name() +
                                        ".  Press OK to end this application."))
        << shown[0].text;
}

TEST_F(OpenWithRecoveryTest, LockReleasedInTimeIsOpenedOnTheRetry) {
    createWithRecords();
    // Holds an exclusive lock on the file, so the first open attempt waits out its busy timeout.
    test::ExclusiveLock lock(m_file);
    // Released after the first attempt has given up, well before the retry does.
    std::thread releaser([&lock] {
        std::this_thread::sleep_for(1500ms);
        lock.release();
    });
    const auto start = std::chrono::steady_clock::now();
    auto result = open(FileCreation::MustExist, 1000ms);
    const auto waited = std::chrono::steady_clock::now() - start;
    // Joined before any assertion, because an ASSERT returning early would destroy a joinable
    // thread and end the program.
    releaser.join();
    ASSERT_EQ(result.status, OpenStatus::Opened);
    EXPECT_TRUE(m_dialogs.calls().empty());
    // Taking at least the 1000ms timeout shows the open waited on the lock instead of succeeding
    // at once; the lock lifts at 1500ms, so only a later attempt can have opened the file.
    EXPECT_GE(waited, 1000ms);
    expectEveryTask(*result.store);
}

TEST_F(OpenWithRecoveryTest, LockHeldThroughTheRetryStopsWithDiskError) {
    createWithRecords();
    test::ExclusiveLock lock(m_file);
    // With a 100ms timeout and the lock never released, the open stops with the "Disk Error"
    // closing text.
    auto result = open(FileCreation::MustExist, 100ms);
    EXPECT_EQ(result.status, OpenStatus::Stop);
    EXPECT_EQ(result.finalText, "Disk Error");
    expectMessages({{"File Access Error", "File (" + name() +
                                              ") could not be opened.  Error: "
                                              "database is locked (5)."}});
}

TEST_F(OpenWithRecoveryTest, DamagedKeysAreRebuiltOnYesWithEveryRecordKept) {
    struct Case {
        const char* what;
        std::string sql;
        const char* garbageIn;
    };
    // Three kinds of key damage: an index dropped, an index redefined on other columns, and an
    // index whose root page is overwritten with junk.
    const Case cases[] = {
        {"dropped", "DROP INDEX TASKS_KEYDATEENABLED", nullptr},
        {"redefined",
         "DROP INDEX TASKS_KEYTITLE; CREATE UNIQUE INDEX TASKS_KEYTITLE ON TASKS (ID, Title)",
         nullptr},
        {"garbage pages", "", "TASKS_KEYDATEENABLED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder and a cleared call log, so a copy or dialog left
        // by the previous case cannot satisfy this one.
        std::filesystem::remove_all(m_folder.path());
        std::filesystem::create_directory(m_folder.path());
        m_dialogs.clearCalls();
        createWithRecords();
        if (!c.sql.empty()) {
            test::executeOn(m_file, c.sql);
        }
        if (c.garbageIn != nullptr) {
            test::overwriteRootPage(m_file, c.garbageIn);
        }

        m_dialogs.queueAnswer(Answer::Yes);
        auto result = open();
        ASSERT_EQ(result.status, OpenStatus::Opened);
        const auto questions = m_dialogs.questions();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].title, "Invalid Key");
        EXPECT_EQ(questions[0].text,
                  name() + " key file is invalid.  Do you want to rebuild the key?");
        EXPECT_EQ(questions[0].choice, Choice::YesNo);
        EXPECT_TRUE(m_dialogs.messages().empty());

        // After the rebuild, checkKeys finds every key sound and each key still lists all 300
        // tasks.
        EXPECT_EQ(result.store->checkKeys().state, KeyState::Sound);
        expectEveryTask(*result.store);

        // The file as it was before the rebuild is kept beside it.
        const auto kept = m_folder / "VT97.TPS.before-rebuild";
        ASSERT_TRUE(std::filesystem::exists(kept));
        // For the junk case the kept copy must still hold the overwritten bytes, which shows it
        // was taken before the rebuild changed the file.
        if (c.garbageIn != nullptr) {
            EXPECT_NE(test::fileBytes(kept).find(std::string(64, '\xA5')), std::string::npos);
        }
    }
}

TEST_F(OpenWithRecoveryTest, AnEarlierCopyIsNeverOverwritten) {
    createWithRecords();
    // A copy from an earlier rebuild already sits under the plain name.
    std::ofstream(m_folder / "VT97.TPS.before-rebuild") << "earlier";
    test::executeOn(m_file, "DROP INDEX TASKS_KEYTITLE");
    m_dialogs.queueAnswer(Answer::Yes);
    ASSERT_EQ(open().status, OpenStatus::Opened);
    EXPECT_EQ(test::fileBytes(m_folder / "VT97.TPS.before-rebuild"), "earlier");
    // The new copy takes the next free name, with a -2 suffix.
    EXPECT_TRUE(std::filesystem::exists(m_folder / "VT97.TPS.before-rebuild-2"));
}

TEST_F(OpenWithRecoveryTest, DamagedKeysNotRebuiltOnNoStop) {
    createWithRecords();
    test::executeOn(m_file, "DROP INDEX TASKS_KEYTITLE");
    // The raw bytes are captured to prove that answering No writes nothing to the file.
    const auto before = test::fileBytes(m_file);
    m_dialogs.queueAnswer(Answer::No);
    auto result = open();
    EXPECT_EQ(result.status, OpenStatus::Stop);
    EXPECT_EQ(result.finalText, "");
    // Declining the rebuild turns the key error into the Invalid File message, which carries the
    // missing key's name and code.
    expectMessages({{"Invalid File", "Error: (Key TASKS_KEYTITLE is missing (779)) accessing " +
                                         name() + ".  Press OK to end this application."}});
    EXPECT_EQ(test::fileBytes(m_file), before);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "VT97.TPS.before-rebuild"));
}

TEST_F(OpenWithRecoveryTest, FailedRebuildStopsAndKeepsEveryRecord) {
    createWithRecords();
    // The unique name key was replaced and two notes now share a name: it cannot be rebuilt.
    test::executeOn(m_file, "DROP INDEX NOTES_KEYNAME; CREATE INDEX NOTES_KEYNAME ON NOTES (Name);"
                            "INSERT INTO NOTES (Name, Value) VALUES ('twin', '1'), ('twin', '2')");
    m_dialogs.queueAnswer(Answer::Yes);
    auto result = open();
    EXPECT_EQ(result.status, OpenStatus::Stop);
    EXPECT_EQ(result.finalText, "");
    const auto shown = m_dialogs.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Key Rebuild Error");
    // The duplicate names make re-creating the unique index fail, and that failure is reported
    // with its error code.
    EXPECT_TRUE(shown[0].text.starts_with("Error: (UNIQUE constraint failed: NOTES.Name (2067)) "
                                          "repairing key for " +
                                          name()))
        << shown[0].text;

    // Opened again directly, the file still holds the two notes and all 300 tasks, and the copy
    // taken before the attempt remains.
    auto store = RecordStore::open(m_file, test::sampleSchema());
    EXPECT_EQ(Table<SampleNote>(*store).count(), 2);
    expectEveryTask(*store);
    EXPECT_TRUE(std::filesystem::exists(m_folder / "VT97.TPS.before-rebuild"));
}

TEST_F(OpenWithRecoveryTest, UnknownSchemaVersionTakesTheUpgradeErrorPath) {
    createWithRecords();
    // Raises the stored schema version past the program's own, which the open treats as needing an
    // upgrade rather than a repair.
    test::executeOn(m_file, "PRAGMA user_version = 2");
    const auto before = test::fileBytes(m_file);
    auto result = open();
    EXPECT_EQ(result.status, OpenStatus::Stop);
    EXPECT_EQ(result.finalText, "Cannot proceed.");
    // Two messages in order: the upgrade error, then a note that the error details are on the
    // clipboard.
    expectMessages({{"Upgrade Error",
                     "The databases must be upgraded before using this version or the version "
                     "you are installing is not the latest.  Re-install this application, or "
                     "contact Orvanel."},
                    {"Assistant", "The error has been placed in the clipboard.  Press CTRL-V in "
                                  "your email message to paste it."}});
    // The clipboard note names the folder that holds the file, not the file itself.
    EXPECT_EQ(
        m_clipboard.text(),
        "\r\nError:  The file's schema version 2 is newer than this program's (1)\r\nPath:  " +
            m_folder.path().string() + "\r\n");
    // The upgrade path leaves the file byte for byte as it was.
    EXPECT_EQ(test::fileBytes(m_file), before);
}

TEST_F(OpenWithRecoveryTest, TablesOfAnotherLayoutTakeTheUpgradeErrorPath) {
    std::ofstream{m_file}; // an empty file is an empty database
    // The table carries the current version number but a layout the schema does not match, so it
    // takes the same upgrade path as a newer version.
    test::executeOn(m_file, "CREATE TABLE TASKS (ID INTEGER PRIMARY KEY, Name TEXT); "
                            "PRAGMA user_version = 1");
    auto result = open();
    EXPECT_EQ(result.finalText, "Cannot proceed.");
    EXPECT_NE(m_clipboard.text().find("Error:  Table TASKS column 2 is Name TEXT"),
              std::string::npos)
        << m_clipboard.text();
}

TEST_F(OpenWithRecoveryTest, FileThatIsNotADatabaseStopsWithDiskErrorUntouched) {
    const std::string text = "Not a database at all.\r\n" + std::string(4096, '#');
    std::ofstream(m_file, std::ios::binary) << text;
    // CreateIfMissing is passed to show that an existing but unreadable file is never replaced by
    // a new one.
    auto result = open(FileCreation::CreateIfMissing);
    EXPECT_EQ(result.status, OpenStatus::Stop);
    EXPECT_EQ(result.finalText, "Disk Error");
    expectMessages({{"File Access Error", "File (" + name() +
                                              ") could not be opened.  Error: "
                                              "file is not a database (26)."}});
    EXPECT_EQ(test::fileBytes(m_file), text);
    // The folder holds only the original file, so no copy or new database was made beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace vt
