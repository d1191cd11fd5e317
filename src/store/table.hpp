#pragma once
// Typed access to the table of record type R in a record store: get by key or position, cursors
// in key order, add, put, remove and count. Failures throw StoreError.

#include "store/column_binding.hpp"
#include "store/cursor.hpp"
#include "store/key_queries.hpp"
#include "store/record_store.hpp"
#include "store/sqlite_connection.hpp"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vt {

template <class R> class Table {
public:
    // The table of R in `store`; throws std::invalid_argument when the store does not hold it
    // as R's layout describes.
    explicit Table(RecordStore& store)
        : m_store(store) {
        const auto expected = tableSchemaOf<R>();
        const auto* table = store.findTable(expected.name);
        if (table == nullptr || *table != expected) {
            throw std::invalid_argument("the store has no table " + expected.name +
                                        " of this layout");
        }
        m_schema = table;
        const auto& binding = ColumnBinding<R>::get();
        const auto name = quoteIdentifier(m_schema->name);
        m_selectByPosition =
            "SELECT " + binding.selectList() + " FROM " + name + " WHERE rowid = ?";
        std::string columns;
        std::string values;
        std::string assignments;
        for (const auto& column : binding.columns()) {
            const auto quoted = quoteIdentifier(column.name);
            columns += (columns.empty() ? "" : ", ") + quoted;
            values += values.empty() ? "?" : ", ?";
            if (column.name != m_schema->autoId) {
                assignments += (assignments.empty() ? "" : ", ") + quoted + " = ?";
            }
        }
        m_insert = "INSERT INTO " + name + " (" + columns + ") VALUES (" + values + ")";
        m_update = "UPDATE " + name + " SET " + assignments + " WHERE rowid = ?";
        m_delete = "DELETE FROM " + name + " WHERE rowid = ?";
        m_count = "SELECT count(*) FROM " + name;
    }

    // The first record (in key order) whose key `key` values equal those of `probe`; nullopt
    // when there is none. Throws std::invalid_argument for a key R does not have.
    std::optional<R> getByKey(std::string_view key, const R& probe) {
        const auto& access = keyAccess(key);
        auto& statement = m_store.statement(access.queries->equal);
        Statement::Use use(statement);
        const auto& binding = ColumnBinding<R>::get();
        int parameter = 1;
        for (const auto column : access.columns) {
            binding.bind(statement, parameter++, probe, column);
        }
        if (!statement.step()) {
            return std::nullopt;
        }
        return binding.read(statement);
    }

    // The record at store position `rowId`; nullopt when there is none.
    std::optional<R> getByPosition(std::int64_t rowId) {
        auto& statement = m_store.statement(m_selectByPosition);
        Statement::Use use(statement);
        statement.bind(1, rowId);
        if (!statement.step()) {
            return std::nullopt;
        }
        return ColumnBinding<R>::get().read(statement);
    }

    // A cursor in the order of key `key`, positioned before the first record.
    Cursor<R> cursor(std::string_view key, std::size_t batchSize = kCursorBatchSize) {
        const auto& access = keyAccess(key);
        return Cursor<R>(m_store, access.queries, access.columns, batchSize);
    }

    // Inserts `record` and sets its RowId (and its auto-numbered ID: assigned when 0, kept
    // otherwise). Throws StoreError (SQLITE_CONSTRAINT for a duplicate unique key).
    void add(R& record) {
        const auto& binding = ColumnBinding<R>::get();
        auto& statement = m_store.statement(m_insert);
        Statement::Use use(statement);
        const auto& columns = binding.columns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int parameter = static_cast<int>(i + 1);
            if (columns[i].name == m_schema->autoId && record.*columns[i].integer == 0) {
                statement.bindNull(parameter);
            } else {
                binding.bind(statement, parameter, record, i);
            }
        }
        statement.run();
        const auto rowId = m_store.connection().lastInsertRowId();
        if (!m_schema->autoId.empty()) {
            const auto column = binding.indexOf(m_schema->autoId);
            if (rowId > std::numeric_limits<std::int32_t>::max()) {
                // The ID would not fit the record's 32-bit field; take the insert back.
                auto& undo = m_store.statement(m_delete);
                undo.bind(1, rowId);
                undo.run();
                throw StoreError(SQLITE_FULL, "No more IDs left in " + m_schema->name,
                                 m_store.fileName());
            }
            record.*columns[column].integer = static_cast<std::int32_t>(rowId);
        }
        record.RowId = rowId;
    }

    // Writes `record` over the stored record at its RowId. Throws StoreError (kind NotFound
    // when no record is there).
    void put(const R& record) {
        const auto& binding = ColumnBinding<R>::get();
        auto& statement = m_store.statement(m_update);
        Statement::Use use(statement);
        const auto& columns = binding.columns();
        int parameter = 1;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].name != m_schema->autoId) {
                binding.bind(statement, parameter++, record, i);
            }
        }
        statement.bind(parameter, record.RowId);
        statement.run();
        requireChange(record.RowId);
    }

    // Removes the stored record at `record`'s RowId. Throws StoreError (kind NotFound when no
    // record is there).
    void remove(const R& record) {
        auto& statement = m_store.statement(m_delete);
        Statement::Use use(statement);
        statement.bind(1, record.RowId);
        statement.run();
        requireChange(record.RowId);
    }

    // How many records the table holds.
    std::int64_t count() {
        auto& statement = m_store.statement(m_count);
        Statement::Use use(statement);
        return statement.step() ? statement.integer(0) : 0;
    }

    // The table's schema.
    const TableSchema& schema() const { return *m_schema; }

private:
    struct KeyAccess {
        std::shared_ptr<const KeyQueries> queries;
        std::vector<std::size_t> columns; // positions in ColumnBinding<R>
    };

    const KeyAccess& keyAccess(std::string_view key) {
        auto found = m_keys.find(key);
        if (found != m_keys.end()) {
            return found->second;
        }
        const auto* index = m_schema->findKey(key);
        if (index == nullptr) {
            throw std::invalid_argument(m_schema->name + " has no key " + std::string(key));
        }
        const auto& binding = ColumnBinding<R>::get();
        KeyAccess access{std::make_shared<const KeyQueries>(
                             KeyQueries::build(*m_schema, *index, binding.selectList())),
                         {}};
        for (const auto& column : index->columns) {
            access.columns.push_back(binding.indexOf(column));
        }
        return m_keys.emplace(std::string(key), std::move(access)).first->second;
    }

    void requireChange(std::int64_t rowId) {
        if (m_store.connection().changes() == 0) {
            throw StoreError(SQLITE_NOTFOUND,
                             "No record at position " + std::to_string(rowId) + " in " +
                                 m_schema->name,
                             m_store.fileName(), StoreErrorKind::NotFound);
        }
    }

    RecordStore& m_store;
    const TableSchema* m_schema = nullptr;
    std::string m_selectByPosition;
    std::string m_insert;
    std::string m_update;
    std::string m_delete;
    std::string m_count;
    std::map<std::string, KeyAccess, std::less<>> m_keys;
};

} // namespace vt
