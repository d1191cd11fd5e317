/*
 * Tests Table<T> over a newly created store file. They cover ID assignment and non-reuse, round
 * trips through add, getByPosition, put and remove, and errors for records that are missing. They
 * also cover unique keys, clipping of text to its column width, and key lookups. Further tests
 * check nested transactions, what a second connection sees after a flush, and a refused table that
 * the store's schema lacks. The fixture constructor makes a new file and store for every test, so
 * no state carries from one test to the next.
 */
#include "store/record_store.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"
#include "support/sample_tables.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vt {
namespace {

using test::SampleNote;
using test::SampleTask;

class TableTest : public ::testing::Test {
protected:
    // The constructor body runs after m_folder and m_file are initialised, so the path is ready to
    // create.
    TableTest() {
        RecordStore::createFile(m_file, test::sampleSchema());
        m_store = RecordStore::open(m_file, test::sampleSchema());
    }

    // Builds an unsaved task whose date and time default to 1. Its ID and RowId are left for add
    // to assign.
    SampleTask task(std::string title, int date = 1, int time = 1) {
        SampleTask record;
        record.Title = std::move(title);
        record.Date = date;
        record.Time = time;
        return record;
    }

    test::TempFolder m_folder;
    std::filesystem::path m_file = m_folder / "VT97.TPS";
    std::unique_ptr<RecordStore> m_store;
};

TEST_F(TableTest, AddAssignsIdsThatAreNeverReused) {
    Table<SampleTask> tasks(*m_store);
    auto first = task("first");
    auto second = task("second");
    tasks.add(first);
    tasks.add(second);
    EXPECT_EQ(first.ID, 1);
    EXPECT_EQ(first.RowId, 1);
    EXPECT_EQ(second.ID, 2);

    // A removed last record's ID is not handed out again: old references must not find a
    // different record.
    tasks.remove(second);
    auto third = task("third");
    tasks.add(third);
    // After the removal the highest remaining ID is 1, yet the new record gets 3.
    EXPECT_EQ(third.ID, 3);

    // An ID given by the caller is kept.
    auto chosen = task("chosen");
    // A caller-given ID of 40 also becomes the RowId, so getByPosition(40) finds the record even
    // though positions 3 to 39 are empty.
    chosen.ID = 40;
    tasks.add(chosen);
    EXPECT_EQ(chosen.ID, 40);
    EXPECT_EQ(chosen.RowId, 40);
    EXPECT_EQ(tasks.getByPosition(40)->Title, "chosen");
}

TEST_F(TableTest, RecordsRoundTripAndPutRemoveCount) {
    Table<SampleTask> tasks(*m_store);
    auto record = task("Backup", 80000, 360001);
    record.Disabled = 1;
    record.Tag = "abc";
    record.Note = "memo";
    tasks.add(record);
    EXPECT_EQ(tasks.count(), 1);

    auto read = tasks.getByPosition(record.RowId);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ID, record.ID);
    EXPECT_EQ(read->Title, "Backup");
    EXPECT_EQ(read->Disabled, 1);
    EXPECT_EQ(read->Date, 80000);
    EXPECT_EQ(read->Time, 360001);
    EXPECT_EQ(read->Tag, "abc");
    EXPECT_EQ(read->Note, "memo");

    read->Title = "Restore";
    // put writes the record back at its RowId. The count staying at 1 shows it replaced the row
    // rather than adding one.
    tasks.put(*read);
    EXPECT_EQ(tasks.getByPosition(record.RowId)->Title, "Restore");
    EXPECT_EQ(tasks.count(), 1);

    tasks.remove(*read);
    EXPECT_EQ(tasks.count(), 0);
    // getByPosition returns an empty result for a position with no row.
    EXPECT_FALSE(tasks.getByPosition(record.RowId));
}

TEST_F(TableTest, PutAndRemoveOfAMissingRecordFail) {
    Table<SampleTask> tasks(*m_store);
    auto ghost = task("ghost");
    // RowId 99 was never added. Both put (action 0) and remove (action 1) must throw NotFound with
    // the store's file name.
    ghost.RowId = 99;
    for (auto action : {0, 1}) {
        try {
            action == 0 ? tasks.put(ghost) : tasks.remove(ghost);
            ADD_FAILURE() << "no error for a missing record";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreErrorKind::NotFound);
            EXPECT_EQ(error.fileName(), m_file.string());
        }
    }
}

TEST_F(TableTest, TableWithoutAutoIdUsesTheRowIdAsPosition) {
    Table<SampleNote> notes(*m_store);
    SampleNote a{{}, "alpha", "1"};
    SampleNote b{{}, "beta", "2"};
    notes.add(a);
    notes.add(b);
    // These records get RowIds counted from 1, and getByPosition finds them by that number.
    EXPECT_EQ(a.RowId, 1);
    EXPECT_EQ(b.RowId, 2);
    EXPECT_EQ(notes.getByPosition(2)->Name, "beta");

    SampleNote probe;
    probe.Name = "alpha";
    EXPECT_EQ(notes.getByKey("KEYNAME", probe)->Value, "1");
    probe.Name = "gamma";
    // A key value with no matching record gives an empty result rather than an error.
    EXPECT_FALSE(notes.getByKey("KEYNAME", probe));
}

TEST_F(TableTest, DuplicateOfAUniqueKeyIsRefused) {
    Table<SampleNote> notes(*m_store);
    SampleNote a{{}, "same", "1"};
    SampleNote b{{}, "same  ", "2"}; // equal once trailing blanks are clipped
    notes.add(a);
    try {
        notes.add(b);
        FAIL() << "duplicate accepted";
    } catch (const StoreError& error) {
        // The duplicate fails with SQLite's constraint code. The count staying at 1 shows no part
        // of it was stored.
        EXPECT_EQ(error.primaryCode(), SQLITE_CONSTRAINT);
    }
    EXPECT_EQ(notes.count(), 1);
}

TEST_F(TableTest, TextIsClippedAndCutToItsWidthWithoutSplittingCharacters) {
    struct Case {
        std::string title, expectedTitle, tag, expectedTag, note, expectedNote;
    };
    // Title, Tag and Note are cut to 10, 5 and 8 bytes. For example, "abcdefghi jk" cut to 10
    // bytes is "abcdefghi ", and the exposed blank is then clipped. The 6-byte "abcd\xC3\xA9"
    // cannot keep half of the two-byte character, so it becomes "abcd". Note keeps its trailing
    // blanks.
    const Case cases[] = {
        // trailing blanks go, leading ones stay
        {"  pad   ", "  pad", "ab  ", "ab", "memo  ", "memo  "},
        // cut to 10 bytes; a blank exposed by the cut is clipped too
        {"abcdefghi jk", "abcdefghi", "abcdefg", "abcde", "123456789", "12345678"},
        // "é" is two bytes: a cut through it drops the whole character
        {"abcdefghi\xC3\xA9", "abcdefghi", "abcd\xC3\xA9", "abcd", "1234567\xC3\xA9", "1234567"},
        {"", "", "", "", "", ""},
    };
    Table<SampleTask> tasks(*m_store);
    for (const auto& c : cases) {
        auto record = task(c.title);
        record.Tag = c.tag;
        record.Note = c.note;
        tasks.add(record);
        const auto read = tasks.getByPosition(record.RowId);
        EXPECT_EQ(read->Title, c.expectedTitle) << c.title;
        EXPECT_EQ(read->Tag, c.expectedTag) << c.tag;
        EXPECT_EQ(read->Note, c.expectedNote) << c.note;
    }
}

TEST_F(TableTest, GetByKeyFindsTheFirstEqualRecordInPositionOrder) {
    Table<SampleTask> tasks(*m_store);
    auto a = task("twin", 5, 1);
    auto b = task("twin", 2, 1);
    auto c = task("other");
    tasks.add(a);
    tasks.add(b);
    tasks.add(c);
    // The probe's trailing blanks are clipped, so it matches both twins. a was added first and is
    // returned. An unknown key name throws invalid_argument.
    auto probe = task("twin   ");
    EXPECT_EQ(tasks.getByKey("KEYTITLE", probe)->ID, a.ID);
    EXPECT_THROW(tasks.getByKey("KEYNONE", probe), std::invalid_argument);
}

TEST_F(TableTest, TransactionsCommitOrRollBack) {
    Table<SampleTask> tasks(*m_store);
    {
        Transaction transaction(*m_store);
        auto a = task("kept");
        tasks.add(a);
        transaction.commit();
    }
    {
        Transaction transaction(*m_store);
        auto b = task("dropped");
        tasks.add(b);
        // This change and the add above are both taken back when the transaction ends without a
        // commit.
        auto kept = *tasks.getByPosition(1);
        kept.Title = "changed";
        tasks.put(kept);
        // no commit: everything of this transaction goes
    }
    EXPECT_EQ(tasks.count(), 1);
    EXPECT_EQ(tasks.getByPosition(1)->Title, "kept");

    // An exception in the middle takes back the whole change, including a nested part that
    // had been committed into it.
    try {
        Transaction outer(*m_store);
        auto c = task("outer");
        tasks.add(c);
        {
            Transaction inner(*m_store);
            auto d = task("inner");
            tasks.add(d);
            inner.commit();
        }
        auto duplicate = task("dup");
        duplicate.ID = 1; // the ID of "kept": refused
        tasks.add(duplicate);
        outer.commit();
    } catch (const StoreError&) {
    }
    // Only "kept" remains. The inner commit merely folded "inner" into the outer transaction, and
    // the exception rolled back both.
    EXPECT_EQ(tasks.count(), 1);

    // A nested transaction rolled back leaves the outer one's changes.
    {
        Transaction outer(*m_store);
        auto e = task("outer");
        tasks.add(e);
        {
            Transaction inner(*m_store);
            auto f = task("inner");
            tasks.add(f);
        }
        outer.commit();
    }
    EXPECT_EQ(tasks.count(), 2);
}

TEST_F(TableTest, ChangesAreSeenByAnotherConnectionAfterCommit) {
    Table<SampleTask> tasks(*m_store);
    auto a = task("shared");
    tasks.add(a);
    // The row is flushed before a second store opens the same file, and that store then reads it.
    m_store->flush();
    auto other = RecordStore::open(m_file, test::sampleSchema());
    Table<SampleTask> otherTasks(*other);
    EXPECT_EQ(otherTasks.getByPosition(a.RowId)->Title, "shared");
}

TEST_F(TableTest, TableOfAnotherLayoutIsRefused) {
    auto otherSchema = test::sampleSchema();
    otherSchema.pop_back(); // no NOTES
    // A separate folder keeps this file apart from the fixture's store.
    test::TempFolder folder;
    RecordStore::createFile(folder / "other.db", otherSchema);
    auto store = RecordStore::open(folder / "other.db", otherSchema);
    // The store's schema lacks NOTES, so constructing a Table<SampleNote> over it throws
    // invalid_argument.
    EXPECT_THROW(Table<SampleNote>{*store}, std::invalid_argument);
}

} // namespace
} // namespace vt
