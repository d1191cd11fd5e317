#pragma once
// A prepared SQL statement: bind parameters, step through rows, read columns. Failures throw
// StoreError naming the connection's file.

#include "store/sqlite_connection.hpp"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace vt {

class Statement {
public:
    // Resets the statement (and clears its parameters) when it goes out of scope, so no
    // half-read statement keeps a read transaction (and the snapshot it pins) open.
    class Use {
    public:
        explicit Use(Statement& statement)
            : m_statement(statement) {}
        ~Use() { m_statement.reset(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        Statement& m_statement;
    };

    // Prepares `sql` on `connection`; throws StoreError when it does not compile.
    Statement(SqliteConnection& connection, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds parameter `index` (1-based).
    void bind(int index, std::int64_t value);
    void bind(int index, std::string_view text);
    void bindNull(int index);
    // Binds parameter `index` to column `column` of the current row of `source`, keeping its type.
    void bindColumnOf(int index, const Statement& source, int column);

    // Advances to the next row; returns true when a row is ready, false when there are no more.
    bool step();
    // Runs a statement that returns no rows, then resets it.
    void run();

    // Reads column `column` (0-based) of the current row.
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

    // Makes the statement ready to run again and clears its parameters.
    void reset();

    const std::string& sql() const { return m_sql; }

private:
    void check(int rc) const;

    SqliteConnection& m_connection;
    sqlite3_stmt* m_statement = nullptr;
    std::string m_sql;
};

} // namespace vt
