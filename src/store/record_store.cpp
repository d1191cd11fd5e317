/*
 * Keeps records in a SQLite file laid out by a StoreSchema. Constructing a store opens the
 * connection and runs prepareSchema. prepareSchema first checks the schema version and each
 * existing table's columns, then switches to WAL and adds any missing tables with their indexes in
 * one transaction. checkKeys compares every index definition with the schema and then reads both
 * ends of each index; rebuildKeys repairs the indexes. createFile and copyTo claim their target
 * name exclusively before writing and remove it when a StoreError follows. Prepared statements are
 * cached by SQL text and are dropped before indexes change.
 */
#include "store/record_store.hpp"

#include "store/transaction.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <sqlite3.h>
#include <system_error>

namespace vt {

namespace {

// Joins quoted names with ", "; an empty list gives an empty string.
std::string columnList(const std::vector<std::string>& columns) {
    std::string list;
    for (const auto& column : columns) {
        if (!list.empty()) {
            list += ", ";
        }
        list += quoteIdentifier(column);
    }
    return list;
}

// Any type other than Integer maps to TEXT; layoutDifference compares the stored declared type
// with this name.
std::string typeName(ColumnType type) {
    return type == ColumnType::Integer ? "INTEGER" : "TEXT";
}

// UnknownLayout is the kind that sends OpenWithRecovery down the Upgrade Error path.
StoreError layoutError(const std::string& text, const std::string& fileName) {
    return StoreError(SQLITE_SCHEMA, text, fileName, StoreErrorKind::UnknownLayout);
}

StoreError keyError(int code, const std::string& text, const std::string& fileName) {
    return StoreError(code, text, fileName, StoreErrorKind::DamagedKeys);
}

std::int64_t queryInteger(SqliteConnection& connection, const std::string& sql) {
    Statement statement(connection, sql);
    return statement.step() ? statement.integer(0) : 0;
}

std::set<std::string> existingTables(SqliteConnection& connection) {
    Statement statement(connection, "SELECT name FROM sqlite_schema WHERE type = 'table'");
    std::set<std::string> names;
    while (statement.step()) {
        auto name = statement.text(0);
        // SQLite's own tables are left out, so one of them never counts as a program table and
        // never makes an empty file look like it holds data.
        if (!name.starts_with("sqlite_")) {
            names.insert(std::move(name));
        }
    }
    return names;
}

// What differs between the stored table and the one the program expects; empty when they agree.
std::string layoutDifference(SqliteConnection& connection, const TableSchema& table) {
    Statement statement(connection, "SELECT name, type, pk FROM pragma_table_info(?)");
    statement.bind(1, table.name);
    std::size_t position = 0;
    while (statement.step()) {
        if (position >= table.columns.size()) {
            return "Table " + table.name + " has more columns than this program knows";
        }
        const auto& expected = table.columns[position];
        const bool isAutoId = expected.name == table.autoId;
        if (statement.text(0) != expected.name || statement.text(1) != typeName(expected.type) ||
            (statement.integer(2) != 0) != isAutoId) {
            return "Table " + table.name + " column " + std::to_string(position + 1) + " is " +
                   statement.text(0) + " " + statement.text(1) + ", this program expects " +
                   expected.name + " " + typeName(expected.type);
        }
        ++position;
    }
    // Fewer stored columns than expected is also a mismatch, since no column is ever added to an
    // existing table.
    if (position < table.columns.size()) {
        return "Table " + table.name + " lacks column " + table.columns[position].name;
    }
    return {};
}

void createTables(SqliteConnection& connection, const StoreSchema& schema,
                  const std::set<std::string>& existing) {
    // A table already present is left as it is, together with its indexes. Only wholly missing
    // tables are created, each with all its indexes.
    for (const auto& table : schema) {
        if (existing.contains(table.name)) {
            continue;
        }
        connection.execute(table.createTableSql());
        for (const auto& index : table.indexes) {
            connection.execute(table.createIndexSql(index));
        }
    }
}

void removeIfPresent(const std::filesystem::path& file) {
    std::error_code ignored;
    // Errors are ignored, including a name that is not there; this runs only as clean-up after a
    // failure.
    std::filesystem::remove(file, ignored);
}

// Appends to the whole name, e.g. VT97.TPS with "-wal" gives VT97.TPS-wal, the name SQLite gives
// its log.
std::filesystem::path sibling(const std::filesystem::path& file, const char* suffix) {
    auto name = file;
    name += suffix;
    return name;
}

} // namespace

RecordStore::RecordStore(const std::filesystem::path& file, StoreSchema schema,
                         std::chrono::milliseconds busyTimeout, FileCreation creation)
    : m_path(file)
    , m_schema(std::move(schema))
    , m_connection(file, file.string(), creation, busyTimeout) {
    // The checks run in the constructor, so a RecordStore exists only for a file that passed them.
    // A thrown layout error means no store is created.
    prepareSchema();
}

RecordStore::~RecordStore() = default;

std::unique_ptr<RecordStore> RecordStore::open(const std::filesystem::path& file,
                                               StoreSchema schema,
                                               std::chrono::milliseconds busyTimeout) {
    return std::unique_ptr<RecordStore>(
        new RecordStore(file, std::move(schema), busyTimeout, FileCreation::MustExist));
}

std::unique_ptr<RecordStore> RecordStore::createInMemory(StoreSchema schema) {
    // SQLite's name for a private database in memory.
    return std::unique_ptr<RecordStore>(new RecordStore(":memory:", std::move(schema), kBusyTimeout,
                                                        FileCreation::CreateIfMissing));
}

void RecordStore::prepareSchema() {
    // Everything up to the layout check only reads: a file of a newer version or of another
    // program is left exactly as it was.
    const auto version = queryInteger(m_connection, "PRAGMA user_version");
    const auto tables = existingTables(m_connection);
    // Only two cases are accepted: exactly kSchemaVersion, or version 0 with no tables, which is a
    // new file. A newer version, an older nonzero one, or tables without a version all end as
    // UnknownLayout.
    if (version > kSchemaVersion) {
        throw layoutError("The file's schema version " + std::to_string(version) +
                              " is newer than this program's (" + std::to_string(kSchemaVersion) +
                              ")",
                          fileName());
    }
    if (version == 0 && !tables.empty()) {
        throw layoutError("The file holds tables of no known schema version", fileName());
    }
    if (version != 0 && version < kSchemaVersion) {
        throw layoutError("The file's schema version " + std::to_string(version) +
                              " is older than this program's (" + std::to_string(kSchemaVersion) +
                              ")",
                          fileName());
    }
    // Only tables that exist are compared; missing ones are created below.
    for (const auto& table : m_schema) {
        if (tables.contains(table.name)) {
            if (auto difference = layoutDifference(m_connection, table); !difference.empty()) {
                throw layoutError(difference, fileName());
            }
        }
    }

    queryInteger(m_connection, "PRAGMA journal_mode = WAL");

    bool complete = true;
    // complete stays true only when every schema table exists; then nothing is written here.
    for (const auto& table : m_schema) {
        complete = complete && tables.contains(table.name);
    }
    if (!complete) {
        // A new, empty database, or one written before a record type was added: the missing
        // tables start empty.
        Transaction transaction(m_connection);
        createTables(m_connection, m_schema, tables);
        // The version is written only for a new file. Inside the transaction the tables and the
        // version land together or not at all.
        if (version == 0) {
            m_connection.execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        }
        transaction.commit();
    }
}

void RecordStore::createFile(const std::filesystem::path& file, const StoreSchema& schema,
                             std::chrono::milliseconds busyTimeout) {
    // SQLite would replay a log left beside a vanished file into the new one; it is neither
    // ours to delete nor to apply.
    if (const auto log = sibling(file, "-wal"); std::filesystem::exists(log)) {
        throw StoreError(SQLITE_CANTOPEN,
                         "The write-ahead log " + log.filename().string() +
                             " of an earlier file is still there",
                         file.string());
    }
    // Claim the name exclusively first, so a file that appeared meanwhile is never taken over
    // (and never removed by the clean-up below).
    std::FILE* claim = std::fopen(file.string().c_str(), "wx");
    if (claim == nullptr) {
        const int error = errno;
        throw StoreError(SQLITE_CANTOPEN, std::strerror(error), file.string());
    }
    std::fclose(claim);
    try {
        // MustExist fits because the claimed empty file is there now, and SQLite treats an empty
        // file as a new database.
        SqliteConnection connection(file, file.string(), FileCreation::MustExist, busyTimeout);
        queryInteger(connection, "PRAGMA journal_mode = WAL");
        Transaction transaction(connection);
        createTables(connection, schema, {});
        connection.execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        transaction.commit();
    } catch (const StoreError&) {
        // The claimed file and any log and shared-memory files SQLite made beside it are removed
        // before the error goes on.
        removeIfPresent(file);
        removeIfPresent(sibling(file, "-wal"));
        removeIfPresent(sibling(file, "-shm"));
        throw;
    }
}

// Linear search by exact name; returns nullptr for a name the schema does not hold.
const TableSchema* RecordStore::findTable(std::string_view name) const {
    for (const auto& table : m_schema) {
        if (table.name == name) {
            return &table;
        }
    }
    return nullptr;
}

// Each SQL text is prepared once and kept. The reference stays valid until m_statements is
// cleared, as rebuildKeys does, because each statement lives behind its own unique_ptr.
Statement& RecordStore::statement(const std::string& sql) {
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        found = m_statements.emplace(sql, std::make_unique<Statement>(m_connection, sql)).first;
    }
    return *found->second;
}

bool RecordStore::indexMatches(const TableSchema& table, const IndexSchema& index) {
    Statement list(m_connection,
                   "SELECT \"unique\", partial FROM pragma_index_list(?) WHERE name = ?");
    list.bind(1, table.name);
    list.bind(2, index.name);
    // The index must exist, its uniqueness must agree with the schema, and it must not be partial.
    if (!list.step() || (list.integer(0) != 0) != index.unique || list.integer(1) != 0) {
        return false;
    }
    Statement columns(m_connection, "SELECT name, desc, coll FROM pragma_index_xinfo(?) "
                                    "WHERE key = 1 ORDER BY seqno");
    columns.bind(1, index.name);
    std::size_t position = 0;
    while (columns.step()) {
        if (position >= index.columns.size() || columns.text(0) != index.columns[position] ||
            columns.integer(1) != 0 || columns.text(2) != "BINARY") {
            return false;
        }
        ++position;
    }
    // Fewer stored columns than the schema lists is a mismatch too.
    return position == index.columns.size();
}

std::optional<StoreError> RecordStore::findMisdefinedIndex(const TableSchema& table,
                                                           const IndexSchema& index) {
    if (indexMatches(table, index)) {
        return std::nullopt;
    }
    // Runs only on a mismatch, so the message can tell a missing key from a differently defined
    // one.
    Statement exists(m_connection, "SELECT 1 FROM sqlite_schema WHERE type = 'index' AND name = ?");
    exists.bind(1, index.name);
    const bool present = exists.step();
    return keyError(SQLITE_CORRUPT_INDEX,
                    "Key " + index.name + (present ? " is defined differently" : " is missing"),
                    fileName());
}

std::optional<StoreError> RecordStore::probeIndex(const TableSchema& table,
                                                  const IndexSchema& index) {
    const auto keys = columnList(index.columns);
    std::string match;
    for (std::size_t i = 0; i < index.columns.size(); ++i) {
        // ?1 is the rowid and ?2 onward are the key values, e.g. two columns give AND A IS ?2 AND
        // B IS ?3. IS is used instead of =, so NULL key values also match.
        match += " AND " + quoteIdentifier(index.columns[i]) + " IS ?" + std::to_string(i + 2);
    }
    // NOT INDEXED makes this lookup read the table itself, so its answer does not depend on the
    // index being checked.
    Statement row(m_connection, "SELECT 1 FROM " + quoteIdentifier(table.name) +
                                    " NOT INDEXED WHERE rowid = ?1" + match);
    try {
        // The first and the last entry: the seek walks from the root down both edges of the
        // b-tree. Each entry must belong to a row that holds the same key values.
        for (const char* order : {"", " DESC"}) {
            std::string orderBy;
            for (const auto& column : index.columns) {
                orderBy += quoteIdentifier(column) + order + ", ";
            }
            Statement entry(m_connection, "SELECT rowid, " + keys + " FROM " +
                                              quoteIdentifier(table.name) + " INDEXED BY " +
                                              quoteIdentifier(index.name) + " ORDER BY " + orderBy +
                                              "rowid" + order + " LIMIT 1");
            // An empty table has no entry, so that direction is skipped; an empty index passes.
            if (!entry.step()) {
                continue;
            }
            Statement::Use use(row);
            row.bindColumnOf(1, entry, 0);
            for (std::size_t i = 0; i < index.columns.size(); ++i) {
                row.bindColumnOf(static_cast<int>(i + 2), entry, static_cast<int>(i + 1));
            }
            // No row means the entry points at a row that is gone or holds other key values.
            if (!row.step()) {
                return keyError(SQLITE_CORRUPT_INDEX,
                                "Key " + index.name + " does not agree with the records",
                                fileName());
            }
        }
    } catch (const StoreError& error) {
        // Only corruption becomes a key problem; other errors, such as a lock, go on to the
        // caller.
        if (error.primaryCode() != SQLITE_CORRUPT) {
            throw;
        }
        return keyError(error.code(), "Key " + index.name + " is damaged: " + error.text(),
                        fileName());
    }
    return std::nullopt;
}

KeyCheck RecordStore::checkKeys() {
    // Every definition is checked before any index is read, so a misdefined key is reported as
    // Misdefined even when another key is also unreadable. The first problem found ends the check.
    for (const auto& table : m_schema) {
        for (const auto& index : table.indexes) {
            if (auto problem = findMisdefinedIndex(table, index)) {
                return {KeyState::Misdefined, std::move(problem)};
            }
        }
    }
    for (const auto& table : m_schema) {
        for (const auto& index : table.indexes) {
            if (auto problem = probeIndex(table, index)) {
                return {KeyState::Unreadable, std::move(problem)};
            }
        }
    }
    // Reached only when every index matched its definition and both of its ends agreed with the
    // records.
    return {};
}

void RecordStore::rebuildKeys() {
    // Cached statements may name an index that is about to be dropped.
    m_statements.clear();
    Transaction transaction(m_connection);
    for (const auto& table : m_schema) {
        for (const auto& index : table.indexes) {
            // A matching index is rebuilt in place. Any other index is dropped, if it exists, and
            // created again from the schema. Everything runs in one transaction, so a failure
            // leaves the indexes as they were.
            if (indexMatches(table, index)) {
                m_connection.execute("REINDEX " + quoteIdentifier(index.name));
            } else {
                m_connection.execute("DROP INDEX IF EXISTS " + quoteIdentifier(index.name));
                m_connection.execute(table.createIndexSql(index));
            }
        }
    }
    transaction.commit();
}

void RecordStore::flush() {
    // A passive checkpoint copies what it can of the log into the file without waiting for other
    // connections.
    const int rc = sqlite3_wal_checkpoint_v2(m_connection.handle(), nullptr,
                                             SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        throw m_connection.lastError();
    }
}

void RecordStore::copyTo(const std::filesystem::path& target) {
    // Uses the same exclusive claim as createFile, so an existing file at the target is never
    // overwritten.
    std::FILE* claim = std::fopen(target.string().c_str(), "wx");
    if (claim == nullptr) {
        const int error = errno;
        throw StoreError(SQLITE_CANTOPEN, std::strerror(error), target.string());
    }
    std::fclose(claim);
    try {
        SqliteConnection copy(target, target.string(), FileCreation::MustExist, kBusyTimeout);
        sqlite3_backup* backup =
            sqlite3_backup_init(copy.handle(), "main", m_connection.handle(), "main");
        if (backup == nullptr) {
            throw copy.lastError();
        }
        // -1 copies every page in one step. finish runs even when the step failed, so the backup
        // handle is always released before the results are checked.
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
            throw copy.lastError();
        }
    } catch (const StoreError&) {
        // Only the claimed copy is removed; the store's own file is left as it was.
        removeIfPresent(target);
        throw;
    }
}

} // namespace vt
