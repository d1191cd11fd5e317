#pragma once
// Reading a table in the order of one key, forward and backward from a position, a small batch
// at a time: a cursor never loads a whole table. Records with equal key values come in the
// order of their store position.

#include "store/column_binding.hpp"
#include "store/key_queries.hpp"
#include "store/record_store.hpp"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace vt {

// How many records a cursor reads from the store at a time.
inline constexpr std::size_t kCursorBatchSize = 64;

template <class R> class Cursor {
public:
    // A cursor over `store` in the order `queries` read; `keyColumns` are the positions of the
    // key's columns in ColumnBinding<R>. Starts before the first record.
    Cursor(RecordStore& store, std::shared_ptr<const KeyQueries> queries,
           std::vector<std::size_t> keyColumns, std::size_t batchSize = kCursorBatchSize)
        : m_store(store)
        , m_queries(std::move(queries))
        , m_keyColumns(std::move(keyColumns))
        , m_batchSize(batchSize == 0 ? 1 : batchSize) {}

    // Positions before the first record: next() reads the first.
    void setToStart() { reposition(Anchor::Start, R{}); }
    // Positions after the last record: previous() reads the last.
    void setToEnd() { reposition(Anchor::End, R{}); }
    // Positions at the key values of `probe`: next() reads the first record whose key values
    // are >= the probe's, previous() the last whose key values are <= the probe's.
    void setAtKey(const R& probe) { reposition(Anchor::AtKey, probe); }

    // The record after the current one in key order; nullopt past the last (the cursor is then
    // after the end, so previous() reads the last record).
    std::optional<R> next() { return step(Direction::Forward); }
    // The record before the current one; nullopt before the first (the cursor is then before
    // the start, so next() reads the first record).
    std::optional<R> previous() { return step(Direction::Backward); }

private:
    enum class Anchor { Start, End, AtKey, AtRecord };

    void reposition(Anchor anchor, const R& record) {
        m_anchor = anchor;
        m_anchorRecord = record;
        m_buffer.clear();
    }

    std::optional<R> step(Direction direction) {
        if (m_buffer.empty() || m_bufferDirection != direction) {
            fetch(direction);
        }
        if (m_buffer.empty()) {
            reposition(direction == Direction::Forward ? Anchor::End : Anchor::Start, R{});
            return std::nullopt;
        }
        m_anchor = Anchor::AtRecord;
        m_anchorRecord = std::move(m_buffer.front());
        m_buffer.pop_front();
        return m_anchorRecord;
    }

    void fetch(Direction direction) {
        m_buffer.clear();
        m_bufferDirection = direction;
        const auto d = KeyQueries::at(direction);
        switch (m_anchor) {
        case Anchor::Start:
            if (direction == Direction::Forward) {
                read(m_queries->all[d], KeyValues::None, m_batchSize);
            }
            break;
        case Anchor::End:
            if (direction == Direction::Backward) {
                read(m_queries->all[d], KeyValues::None, m_batchSize);
            }
            break;
        case Anchor::AtKey:
            read(m_queries->fromKey[d], KeyValues::Keys, m_batchSize);
            break;
        case Anchor::AtRecord:
            read(m_queries->sameKeyBeyond[d], KeyValues::KeysAndRowId, m_batchSize);
            if (m_buffer.size() < m_batchSize) {
                read(m_queries->pastKey[d], KeyValues::Keys, m_batchSize - m_buffer.size());
            }
            break;
        }
    }

    enum class KeyValues { None, Keys, KeysAndRowId };

    // Runs `sql` with the anchor's key values and appends up to `limit` records to the buffer.
    void read(const std::string& sql, KeyValues values, std::size_t limit) {
        const auto& binding = ColumnBinding<R>::get();
        auto& statement = m_store.statement(sql);
        Statement::Use use(statement);
        int parameter = 1;
        if (values != KeyValues::None) {
            for (const auto column : m_keyColumns) {
                binding.bind(statement, parameter++, m_anchorRecord, column);
            }
        }
        if (values == KeyValues::KeysAndRowId) {
            statement.bind(parameter++, m_anchorRecord.RowId);
        }
        statement.bind(parameter, static_cast<std::int64_t>(limit));
        while (statement.step()) {
            m_buffer.push_back(binding.read(statement));
        }
    }

    RecordStore& m_store;
    std::shared_ptr<const KeyQueries> m_queries;
    std::vector<std::size_t> m_keyColumns;
    std::size_t m_batchSize;
    Anchor m_anchor = Anchor::Start;
    // The record last read (AtRecord) or the probe (AtKey).
    R m_anchorRecord{};
    // Records read ahead in m_bufferDirection, nearest first.
    std::deque<R> m_buffer;
    Direction m_bufferDirection = Direction::Forward;
};

} // namespace vt
