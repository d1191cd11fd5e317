#include "store/transaction.hpp"

#include "store/record_store.hpp"

namespace vt {

namespace {
constexpr const char* kSavepoint = "vt_nested";
}

Transaction::Transaction(RecordStore& store)
    : Transaction(store.connection()) {}

Transaction::Transaction(SqliteConnection& connection)
    : m_connection(connection)
    , m_level(connection.inTransaction() ? Level::Nested : Level::Outermost) {
    if (m_level == Level::Outermost) {
        // IMMEDIATE takes the write lock now, so a later write cannot fail for a snapshot that
        // another process made stale meanwhile.
        m_connection.execute("BEGIN IMMEDIATE");
    } else {
        m_connection.execute(std::string("SAVEPOINT ") + kSavepoint);
    }
}

Transaction::~Transaction() {
    if (m_done) {
        return;
    }
    try {
        if (m_level == Level::Outermost) {
            // SQLite may already have rolled back by itself (after a full disk, for instance).
            if (m_connection.inTransaction()) {
                m_connection.execute("ROLLBACK");
            }
        } else if (m_connection.inTransaction()) {
            m_connection.execute(std::string("ROLLBACK TO ") + kSavepoint + "; RELEASE " +
                                 kSavepoint);
        }
    } catch (const StoreError&) {
        // Nothing more can be done in a destructor; SQLite discards an unfinished transaction
        // when the connection closes.
    }
}

void Transaction::commit() {
    if (m_level == Level::Outermost) {
        m_connection.execute("COMMIT");
    } else {
        m_connection.execute(std::string("RELEASE ") + kSavepoint);
    }
    m_done = true;
}

} // namespace vt
