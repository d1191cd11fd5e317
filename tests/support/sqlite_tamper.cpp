/*
 * Reaches SQLite files directly, below the store's own code. Small helpers open a read-write
 * connection, run SQL and read one integer, and the first two turn errors into exceptions that
 * carry SQLite's message. Each public function opens and closes its own connection, except
 * ExclusiveLock, which keeps its connection until release. overwriteRootPage reads the page size
 * and root page number, closes its connection, then writes over that page through a plain file
 * stream.
 */
#include "support/sqlite_tamper.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <stdexcept>

namespace vt::test {

namespace {

// sqlite3_open_v2 can hand back a handle even when it fails, so the message is read from it first
// and then the handle is closed before the throw.
sqlite3* openRaw(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    return db;
}

// SQLite allocates the error text, so it is copied and freed before throwing; "?" stands in when
// it gives none.
void run(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message != nullptr ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(sql + ": " + text);
    }
}

// Gives -1 when the statement cannot be prepared or yields no row, so callers can tell a missing
// answer apart.
long long queryNumber(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    long long value = -1;
    if (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
}

} // namespace

// "cannot open" is kept only when opening fails. Only the first row of the check is returned, and
// the handle is closed on every path.
std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// A failing statement becomes a non-fatal test failure and the connection is still closed, but an
// open failure throws out of here.
void executeOn(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = openRaw(file);
    try {
        run(db, sql);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    sqlite3_close(db);
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void overwriteRootPage(const std::filesystem::path& file, const std::string& name) {
    sqlite3* db = openRaw(file);
    const auto pageSize = queryNumber(db, "PRAGMA page_size");
    const auto root =
        queryNumber(db, "SELECT rootpage FROM sqlite_schema WHERE name = '" + name + "'");
    sqlite3_close(db);
    // A missing name gives -1 and page 1 holds the schema, so both stop the test here.
    ASSERT_GT(root, 1) << name;
    // A leftover WAL file could hold newer copies of pages, which would hide the raw write.
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal")) << "database still open";
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    // Pages are numbered from 1, so with 4096-byte pages root page 3 starts at byte 8192.
    out.seekp((root - 1) * pageSize);
    // 0xA5 is no b-tree page type, and as cell counts and offsets it points past the page.
    const std::string garbage(static_cast<std::size_t>(pageSize), '\xA5');
    out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    ASSERT_TRUE(out.good());
}

ExclusiveLock::ExclusiveLock(const std::filesystem::path& file)
    : m_db(openRaw(file)) {
    // In WAL mode only the exclusive locking mode keeps readers out; the write makes the
    // connection take the lock now rather than at its next access.
    run(m_db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
              "PRAGMA user_version = " +
                  std::to_string(queryNumber(m_db, "PRAGMA user_version")) + ";");
}

ExclusiveLock::~ExclusiveLock() {
    release();
}

// Commits the open exclusive transaction and clears the handle, so the destructor's later call
// does nothing.
void ExclusiveLock::release() {
    if (m_db != nullptr) {
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

} // namespace vt::test
