#pragma once
// A transaction on a record store: every change made while it lives is committed together by
// commit(), or rolled back when it goes away without one (an exception, an early return).
// Transactions nest: an inner one is a savepoint of the outer.

#include "store/sqlite_connection.hpp"

namespace vt {

class RecordStore;

class Transaction {
public:
    // Begins a write transaction on `store` (waiting for other writers up to the busy timeout),
    // or a savepoint when one is already open. Throws StoreError.
    explicit Transaction(RecordStore& store);
    // Begins a transaction directly on `connection`.
    explicit Transaction(SqliteConnection& connection);
    // Rolls back unless commit() was called.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the changes permanent (or part of the outer transaction); throws StoreError.
    void commit();

private:
    enum class Level { Outermost, Nested };

    SqliteConnection& m_connection;
    Level m_level;
    bool m_done = false;
};

} // namespace vt
