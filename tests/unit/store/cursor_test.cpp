#include "store/cursor.hpp"
#include "store/key_queries.hpp"
#include "store/record_store.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"
#include "support/sample_tables.hpp"
#include "support/temp_folder.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace vt {
namespace {

using test::SampleTask;

// A small batch so that a few dozen records cross several batch boundaries.
constexpr std::size_t kSmallBatch = 4;

class CursorTest : public ::testing::Test {
protected:
    CursorTest() {
        RecordStore::createFile(m_file, test::sampleSchema());
        m_store = RecordStore::open(m_file, test::sampleSchema());
        // 30 records over six distinct keys: runs of equal keys longer than a batch, added out
        // of key order.
        Table<SampleTask> tasks(*m_store);
        Transaction transaction(*m_store);
        for (int i = 0; i < 30; ++i) {
            SampleTask record;
            record.Disabled = static_cast<std::uint8_t>(i % 5 == 0);
            record.Date = 100 + (i * 7) % 3;
            record.Time = 1;
            record.Title = "t" + std::to_string(i);
            tasks.add(record);
            m_all.push_back(record);
        }
        transaction.commit();
        std::sort(m_all.begin(), m_all.end(),
                  [](const SampleTask& a, const SampleTask& b) { return keyOf(a) < keyOf(b); });
    }

    static std::tuple<int, int, int, std::int64_t> keyOf(const SampleTask& r) {
        return {r.Disabled, r.Date, r.Time, r.RowId};
    }

    static std::vector<std::int64_t> ids(const std::vector<SampleTask>& records) {
        std::vector<std::int64_t> result;
        for (const auto& r : records) {
            result.push_back(r.RowId);
        }
        return result;
    }

    static std::vector<SampleTask> drain(Cursor<SampleTask>& cursor, Direction direction) {
        std::vector<SampleTask> read;
        while (auto r = direction == Direction::Forward ? cursor.next() : cursor.previous()) {
            read.push_back(*r);
        }
        return read;
    }

    test::TempFolder m_folder;
    std::filesystem::path m_file = m_folder / "VT97.TPS";
    std::unique_ptr<RecordStore> m_store;
    std::vector<SampleTask> m_all; // in KEYDATEENABLED order, equal keys by position
};

TEST_F(CursorTest, ReadsTheWholeTableInKeyOrderBothWays) {
    Table<SampleTask> tasks(*m_store);
    for (const std::size_t batch : {kSmallBatch, std::size_t{1}, kCursorBatchSize}) {
        auto cursor = tasks.cursor("KEYDATEENABLED", batch);
        EXPECT_EQ(ids(drain(cursor, Direction::Forward)), ids(m_all)) << batch;

        cursor.setToEnd();
        auto backward = drain(cursor, Direction::Backward);
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(ids(backward), ids(m_all)) << batch;
    }
}

TEST_F(CursorTest, StartsAtAKeyPosition) {
    Table<SampleTask> tasks(*m_store);
    auto cursor = tasks.cursor("KEYDATEENABLED", kSmallBatch);
    SampleTask probe;
    probe.Disabled = 0;
    probe.Date = 101;
    probe.Time = 1;
    const auto key = std::make_tuple(0, 101, 1);
    auto atOrAfter = [&](const SampleTask& r) {
        return std::make_tuple(int{r.Disabled}, r.Date, r.Time) >= key;
    };

    cursor.setAtKey(probe);
    std::vector<SampleTask> expected;
    std::copy_if(m_all.begin(), m_all.end(), std::back_inserter(expected), atOrAfter);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ids(drain(cursor, Direction::Forward)), ids(expected));

    // Backward from a key: the last records whose key is <= the probe, equal ones included.
    cursor.setAtKey(probe);
    std::vector<SampleTask> before;
    std::copy_if(m_all.begin(), m_all.end(), std::back_inserter(before), [&](const auto& r) {
        return std::make_tuple(int{r.Disabled}, r.Date, r.Time) <= key;
    });
    std::reverse(before.begin(), before.end());
    EXPECT_EQ(ids(drain(cursor, Direction::Backward)), ids(before));

    // A key past every record.
    probe.Disabled = 9;
    cursor.setAtKey(probe);
    EXPECT_FALSE(cursor.next());
}

TEST_F(CursorTest, ChangesDirectionAroundTheCurrentRecord) {
    Table<SampleTask> tasks(*m_store);
    auto cursor = tasks.cursor("KEYDATEENABLED", kSmallBatch);
    // Forward across two batch boundaries, then back: the records before the current one.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(cursor.next()->RowId, m_all[i].RowId);
    }
    EXPECT_EQ(cursor.previous()->RowId, m_all[8].RowId);
    EXPECT_EQ(cursor.previous()->RowId, m_all[7].RowId);
    EXPECT_EQ(cursor.next()->RowId, m_all[8].RowId);

    // Past the end, previous() reads the last record; before the start, next() the first.
    drain(cursor, Direction::Forward);
    EXPECT_EQ(cursor.previous()->RowId, m_all.back().RowId);
    drain(cursor, Direction::Backward);
    EXPECT_EQ(cursor.next()->RowId, m_all.front().RowId);
}

TEST_F(CursorTest, SeesRecordsChangedBetweenBatches) {
    Table<SampleTask> tasks(*m_store);
    auto cursor = tasks.cursor("KEYDATEENABLED", kSmallBatch);
    for (int i = 0; i < 4; ++i) {
        cursor.next();
    }
    // A record added now, after the cursor's position, is met when the next batch is read.
    SampleTask late;
    late.Disabled = 1;
    late.Date = 999;
    tasks.add(late);
    auto rest = drain(cursor, Direction::Forward);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back().RowId, late.RowId);
    EXPECT_EQ(rest.size(), m_all.size() - 4 + 1);
}

TEST_F(CursorTest, TextKeysCompareClipped) {
    Table<SampleTask> tasks(*m_store);
    auto cursor = tasks.cursor("KEYTITLE");
    SampleTask probe;
    probe.Title = "t3   ";
    cursor.setAtKey(probe);
    EXPECT_EQ(cursor.next()->Title, "t3");
}

// Every query a cursor runs seeks in its index (or walks it from one end): no scan of the table
// and no sort of what it holds. Only where a unique key fixes every key column may SQLite sort
// the at most one row found.
TEST_F(CursorTest, QueriesSeekInTheIndexAndNeverSort) {
    const auto& table = *m_store->findTable("TASKS");
    const auto& binding = ColumnBinding<SampleTask>::get();
    auto plan = [&](const std::string& sql) {
        Statement explain(m_store->connection(), "EXPLAIN QUERY PLAN " + sql);
        std::string detail;
        while (explain.step()) {
            detail += explain.text(3) + "\n";
        }
        return detail;
    };
    auto sorts = [](const std::string& detail) {
        return detail.find("TEMP B-TREE") != std::string::npos;
    };
    for (const auto& index : table.indexes) {
        const auto queries = KeyQueries::build(table, index, binding.selectList());
        const auto usesIndex = "USING INDEX " + index.name;
        for (const auto& sql :
             {queries.equal, queries.sameKeyBeyond[0], queries.sameKeyBeyond[1]}) {
            const auto detail = plan(sql);
            EXPECT_NE(detail.find("SEARCH TASKS " + usesIndex), std::string::npos) << detail;
            EXPECT_TRUE(index.unique || !sorts(detail)) << detail;
        }
        for (const auto& sql :
             {queries.fromKey[0], queries.fromKey[1], queries.pastKey[0], queries.pastKey[1]}) {
            const auto detail = plan(sql);
            EXPECT_NE(detail.find("SEARCH TASKS " + usesIndex), std::string::npos) << detail;
            EXPECT_FALSE(sorts(detail)) << detail;
        }
        for (const auto& sql : queries.all) {
            const auto detail = plan(sql);
            EXPECT_NE(detail.find(usesIndex), std::string::npos) << detail;
            EXPECT_FALSE(sorts(detail)) << detail;
        }
    }
}

} // namespace
} // namespace vt
