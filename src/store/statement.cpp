/*
 * Wraps one prepared statement on a SqliteConnection that must outlive it, and throws that
 * connection's latest error as a StoreError for every failing call. Callers bind, step, read
 * columns, then reset, usually through Statement::Use so the reset happens on every exit.
 */
#include "store/statement.hpp"

#include <sqlite3.h>

namespace vt {

Statement::Statement(SqliteConnection& connection, const std::string& sql)
    : m_connection(connection)
    , m_sql(sql) {
    const int rc =
        sqlite3_prepare_v3(connection.handle(), sql.c_str(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr);
    if (rc != SQLITE_OK) {
        throw connection.lastError();
    }
}

Statement::~Statement() {
    sqlite3_finalize(m_statement);
}

void Statement::check(int rc) const {
    if (rc != SQLITE_OK) {
        throw m_connection.lastError();
    }
}

void Statement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(m_statement, index, value));
}

void Statement::bind(int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would take for NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the bytes now, so the view need not outlive the call.
    check(sqlite3_bind_text64(m_statement, index, data, text.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void Statement::bindNull(int index) {
    check(sqlite3_bind_null(m_statement, index));
}

void Statement::bindColumnOf(int index, const Statement& source, int column) {
    // The value is bound as stored, so an integer stays an integer and NULL stays NULL; source
    // must be positioned on a row.
    check(sqlite3_bind_value(m_statement, index, sqlite3_column_value(source.m_statement, column)));
}

bool Statement::step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // Any other result, such as BUSY or a constraint failure, throws.
    throw m_connection.lastError();
}

void Statement::run() {
    // Use resets the statement and clears its bindings even when step throws.
    Use use(*this);
    while (step()) {
    }
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

std::string Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (data == nullptr) {
        // A NULL column reads as an empty string; isNull tells the two apart.
        return {};
    }
    return std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

void Statement::reset() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

} // namespace vt
