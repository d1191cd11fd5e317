#pragma once
// One open connection to an SQLite database file, closed when the object goes away. Every
// failure becomes a StoreError naming the file.

#include "store/store_error.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

struct sqlite3;

namespace vt {

// Whether opening may create a missing file.
enum class FileCreation { MustExist, CreateIfMissing };

class SqliteConnection {
public:
    // Opens `file` for reading and writing, waiting up to `busyTimeout` for another connection's
    // lock on every operation; `fileName` is the name errors report. Throws StoreError.
    SqliteConnection(const std::filesystem::path& file, std::string fileName, FileCreation creation,
                     std::chrono::milliseconds busyTimeout);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // The library's handle, for statements.
    sqlite3* handle() const { return m_db; }
    // The name errors report.
    const std::string& fileName() const { return m_fileName; }

    // Runs one or more SQL statements that return no rows; throws StoreError.
    void execute(const std::string& sql);
    // The connection's latest error as a StoreError (not thrown).
    StoreError lastError() const;
    // The row id the latest insert assigned.
    std::int64_t lastInsertRowId() const;
    // How many rows the latest insert, update or delete touched.
    int changes() const;
    // Whether a transaction is open on this connection.
    bool inTransaction() const;

private:
    sqlite3* m_db = nullptr;
    std::string m_fileName;
};

// Double-quotes an SQL identifier (table, column or index name).
std::string quoteIdentifier(std::string_view name);

} // namespace vt
