#pragma once
// The record store: one SQLite database file (the data folder's VT97.TPS) holding a table per
// record type with an index per key, in WAL mode so several processes can share the folder.
// Typed reading and writing go through Table<R>; changes spanning records through Transaction.
// A store is used from one thread at a time.

#include "store/key_check.hpp"
#include "store/sqlite_connection.hpp"
#include "store/statement.hpp"
#include "store/store_schema.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vt {

class RecordStore {
public:
    // The schema version kept in PRAGMA user_version; a file with another one is not opened.
    static constexpr int kSchemaVersion = 1;
    // How long an operation waits for another process's lock before it fails as locked.
    static constexpr std::chrono::milliseconds kBusyTimeout{5000};

    // Opens the existing database `file` and checks that its version and tables are the ones
    // `schema` describes (tables it lacks are added; an empty database gets the whole schema).
    // Does not read the tables. Throws StoreError: locked, not a database (SQLITE_NOTADB), of
    // an unknown layout (kind UnknownLayout), or any other failure.
    static std::unique_ptr<RecordStore> open(const std::filesystem::path& file, StoreSchema schema,
                                             std::chrono::milliseconds busyTimeout = kBusyTimeout);

    // A new database with every table and index of `schema` that lives in memory only and is
    // gone with the store: for work that must never touch a file. Throws StoreError.
    static std::unique_ptr<RecordStore> createInMemory(StoreSchema schema);

    // Creates the new database `file` with every table and index of `schema`; a file that
    // already exists is left alone and reported. On failure nothing is left behind. Throws
    // StoreError.
    static void createFile(const std::filesystem::path& file, const StoreSchema& schema,
                           std::chrono::milliseconds busyTimeout = kBusyTimeout);

    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Looks at every index cheaply (its definition and a few seeks at both ends, never a whole
    // table) and reports the first problem. Throws StoreError for failures that are not damage
    // (a lock, an I/O error).
    KeyCheck checkKeys();

    // Recreates every index that is missing or defined differently and rebuilds the others from
    // the rows, in one transaction. Throws StoreError (SQLITE_CORRUPT when an index's pages are
    // too damaged to be freed; the file is then unchanged).
    void rebuildKeys();

    // Copies committed changes from the write-ahead log into the database file.
    void flush();

    // Writes a consistent copy of the whole database, page for page (damaged pages included),
    // to the new file `target`. Throws StoreError.
    void copyTo(const std::filesystem::path& target);

    // The database file.
    const std::filesystem::path& path() const { return m_path; }
    // The name errors and messages show for the file.
    const std::string& fileName() const { return m_connection.fileName(); }
    const StoreSchema& schema() const { return m_schema; }
    // The schema of table `name`, or nullptr when the store has none.
    const TableSchema* findTable(std::string_view name) const;

    // The connection, for Table, Cursor and Transaction.
    SqliteConnection& connection() { return m_connection; }
    // The prepared statement for `sql`, compiled on first use and kept for the store's life.
    Statement& statement(const std::string& sql);

private:
    RecordStore(const std::filesystem::path& file, StoreSchema schema,
                std::chrono::milliseconds busyTimeout, FileCreation creation);
    void prepareSchema();
    std::optional<StoreError> findMisdefinedIndex(const TableSchema& table,
                                                  const IndexSchema& index);
    std::optional<StoreError> probeIndex(const TableSchema& table, const IndexSchema& index);
    bool indexMatches(const TableSchema& table, const IndexSchema& index);

    std::filesystem::path m_path;
    StoreSchema m_schema;
    SqliteConnection m_connection;
    // Declared after the connection: statements are finalised before it closes.
    std::unordered_map<std::string, std::unique_ptr<Statement>> m_statements;
};

} // namespace vt
