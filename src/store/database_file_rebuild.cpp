/*
 * Makes a fresh database file from an old one. The old file is attached to a new connection, each
 * table is recreated from its stored SQL and filled with its rows and rowids read straight from
 * the table b-trees, indexes are made anew, and the copy is renamed over the old file. buildCopy
 * does all of the copying inside one transaction on the copy. rebuildDatabaseFile clears what an
 * earlier attempt left, refuses while a write-ahead log sits beside the file, and deletes the copy
 * again on any StoreError.
 */
#include "store/database_file_rebuild.hpp"

#include "store/record_store.hpp"
#include "store/sqlite_connection.hpp"
#include "store/statement.hpp"
#include "store/transaction.hpp"

#include <set>
#include <sqlite3.h>
#include <system_error>
#include <vector>

namespace vt {

namespace {

constexpr const char* kRebuildingSuffix = ".rebuilding";

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    auto name = file;
    name += suffix;
    return name;
}

void removeIfPresent(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

struct SchemaEntry {
    std::string type;
    std::string name;
    std::string sql;
};

// Lists the old file's tables, indexes, views and triggers in creation order. Entries with no SQL
// and SQLite's own objects named sqlite_ are left out; the backslash escapes the underscore, which
// LIKE would otherwise treat as a wildcard.
std::vector<SchemaEntry> oldSchema(SqliteConnection& connection) {
    Statement statement(connection, "SELECT type, name, sql FROM old.sqlite_schema "
                                    "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' "
                                    "ESCAPE '\\' ORDER BY rowid");
    std::vector<SchemaEntry> entries;
    while (statement.step()) {
        entries.push_back({statement.text(0), statement.text(1), statement.text(2)});
    }
    return entries;
}

std::vector<std::string> columnsOf(SqliteConnection& connection, const std::string& table) {
    Statement statement(connection, "SELECT name FROM pragma_table_info(?, 'old')");
    statement.bind(1, table);
    std::vector<std::string> columns;
    while (statement.step()) {
        columns.push_back(statement.text(0));
    }
    return columns;
}

bool hasRowId(SqliteConnection& connection, const std::string& table) {
    // A WITHOUT ROWID table has no rowid to select.
    try {
        // With LIMIT 0, preparing the statement is the whole test. Preparation fails with a
        // StoreError when the table has no rowid, and no row is ever read.
        Statement probe(connection, "SELECT rowid FROM old." + quoteIdentifier(table) + " LIMIT 0");
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

void copyRows(SqliteConnection& connection, const std::string& table) {
    std::string columns;
    for (const auto& column : columnsOf(connection, table)) {
        columns += ", " + quoteIdentifier(column);
    }
    // Drops the leading ", " that the loop leaves. The rowid is put in front so each row keeps the
    // same rowid in the copy.
    columns.erase(0, 2);
    if (hasRowId(connection, table)) {
        columns = "rowid, " + columns;
    }
    // NOT INDEXED: the rows are read from the table's own b-tree only, never through an index
    // that may be damaged.
    connection.execute("INSERT INTO main." + quoteIdentifier(table) + " (" + columns + ") SELECT " +
                       columns + " FROM old." + quoteIdentifier(table) + " NOT INDEXED");
}

void buildCopy(const std::filesystem::path& file, const std::filesystem::path& copy,
               const StoreSchema& schema) {
    SqliteConnection connection(copy, file.string(), FileCreation::CreateIfMissing,
                                RecordStore::kBusyTimeout);
    {
        Statement attach(connection, "ATTACH DATABASE ? AS old");
        attach.bind(1, file.string());
        attach.run();
    }
    // These are the names of the indexes the program's schema defines. They are created afresh
    // below and their old SQL is skipped; any other old index is recreated from its stored SQL.
    std::set<std::string> programIndexes;
    for (const auto& table : schema) {
        for (const auto& index : table.indexes) {
            programIndexes.insert(index.name);
        }
    }

    Transaction transaction(connection);
    const auto entries = oldSchema(connection);
    // This pass makes only tables, each filled as soon as it exists. Rows go in before any index
    // or trigger exists, so the copy maintains no index and fires no trigger.
    for (const auto& entry : entries) {
        if (entry.type == "table") {
            connection.execute(entry.sql);
            copyRows(connection, entry.name);
        }
    }
    Statement hasSequence(connection,
                          "SELECT 1 FROM old.sqlite_schema WHERE name = 'sqlite_sequence'");
    if (hasSequence.step()) {
        // AUTOINCREMENT counters live in sqlite_sequence. The inserts above have already set
        // main's counters to the highest copied rowids, so main's table is emptied and filled with
        // the old counters, which may be higher.
        connection.execute("DELETE FROM main.sqlite_sequence; INSERT INTO main.sqlite_sequence "
                           "(name, seq) SELECT name, seq FROM old.sqlite_sequence");
    }
    // Once read, hasSequence and version are reset so that neither statement stays pending through
    // the writes and the commit that follow.
    hasSequence.reset();
    for (const auto& table : schema) {
        for (const auto& index : table.indexes) {
            connection.execute(table.createIndexSql(index));
        }
    }
    // Views, triggers and the indexes the program does not define are recreated from their old
    // SQL, after all rows are in.
    for (const auto& entry : entries) {
        if (entry.type != "table" && !programIndexes.contains(entry.name)) {
            connection.execute(entry.sql);
        }
    }
    Statement version(connection, "PRAGMA old.user_version");
    const auto userVersion = version.step() ? version.integer(0) : 0;
    version.reset();
    connection.execute("PRAGMA main.user_version = " + std::to_string(userVersion));
    transaction.commit();
    connection.execute("DETACH DATABASE old");
}

} // namespace

std::filesystem::path freeSiblingPath(const std::filesystem::path& file,
                                      const std::string& suffix) {
    auto candidate = withSuffix(file, suffix);
    for (int number = 2; std::filesystem::exists(candidate); ++number) {
        candidate = withSuffix(file, suffix + "-" + std::to_string(number));
    }
    return candidate;
}

void rebuildDatabaseFile(const std::filesystem::path& file, const StoreSchema& schema) {
    // The copy always gets the same fixed name, so the next rebuild finds and removes whatever an
    // interrupted one left behind.
    const auto copy = withSuffix(file, kRebuildingSuffix);
    // A copy left by an interrupted rebuild is incomplete and only ever ours.
    removeIfPresent(copy);
    // The copy's rollback journal is removed with it, so a stale journal is never applied to the
    // next copy made under that name.
    removeIfPresent(withSuffix(copy, "-journal"));
    try {
        buildCopy(file, copy, schema);
        // A write-ahead log still beside the file belongs to a connection that has it open:
        // replacing the file under it would lose that connection's changes.
        if (std::filesystem::exists(withSuffix(file, "-wal"))) {
            throw StoreError(SQLITE_BUSY, "The file is in use by another program", file.string());
        }
        std::error_code error;
        // Renaming over the existing file replaces it only after the copy has been committed. A
        // rename failure becomes a StoreError so that the cleanup below runs.
        std::filesystem::rename(copy, file, error);
        if (error) {
            throw StoreError(SQLITE_IOERR, error.message(), file.string());
        }
    } catch (const StoreError&) {
        removeIfPresent(copy);
        removeIfPresent(withSuffix(copy, "-journal"));
        throw;
    }
}

} // namespace vt
