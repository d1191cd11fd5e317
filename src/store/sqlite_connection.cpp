/*
 * Owns one SQLite handle from open to close and turns each failure into a StoreError naming the
 * reported file. The row id, change count and transaction queries read the state left by the
 * connection's latest statement.
 */
#include "store/sqlite_connection.hpp"

#include <sqlite3.h>

namespace vt {

SqliteConnection::SqliteConnection(const std::filesystem::path& file, std::string fileName,
                                   FileCreation creation, std::chrono::milliseconds busyTimeout)
    : m_fileName(std::move(fileName)) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE;
    if (creation == FileCreation::CreateIfMissing) {
        // Without CREATE, opening a missing file fails instead of making an empty database.
        flags |= SQLITE_OPEN_CREATE;
    }
    const int rc = sqlite3_open_v2(file.string().c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The library hands out a handle even when opening fails; it still has to be closed.
        std::string text = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        // sqlite3_close_v2 accepts nullptr, so this step holds whether or not a handle came back.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw StoreError(rc, std::move(text), m_fileName);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // A lock held elsewhere makes calls retry for up to this many milliseconds before failing with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, static_cast<int>(busyTimeout.count()));
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(m_db);
}

void SqliteConnection::execute(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // SQLite allocates the message, so it is copied into text before sqlite3_free releases it.
        std::string text = message != nullptr ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw StoreError(rc, std::move(text), m_fileName);
    }
}

StoreError SqliteConnection::lastError() const {
    return StoreError(sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db), m_fileName);
}

std::int64_t SqliteConnection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteConnection::changes() const {
    return sqlite3_changes(m_db);
}

bool SqliteConnection::inTransaction() const {
    return sqlite3_get_autocommit(m_db) == 0;
}

// Doubles every embedded quote, so a"b becomes "a""b" and cannot end the identifier early.
std::string quoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

} // namespace vt
