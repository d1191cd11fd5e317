/*
 * Builds the SQL strings for keyset paging over one index, for both directions. Small helpers turn
 * the index's column list into four pieces: a row value, a matching list of placeholders, an ORDER
 * BY list ending in rowid, and a chain of equalities joined by AND. build joins these to one
 * shared SELECT ... INDEXED BY prefix, so every query it returns reads through the named index.
 */
#include "store/key_queries.hpp"

#include "store/sqlite_connection.hpp"

namespace vt {

namespace {

// Gives the quoted column names in parentheses, e.g. two columns A and B give (A, B) with each
// name quoted. SQLite then compares the whole key as one row value against the placeholders.
std::string rowValue(const std::vector<std::string>& columns) {
    std::string value = "(";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        value += (i > 0 ? ", " : "") + quoteIdentifier(columns[i]);
    }
    return value + ")";
}

// One placeholder per key column, e.g. 3 gives (?, ?, ?), matching the row value built by
// rowValue.
std::string parameters(std::size_t count) {
    std::string value = "(";
    for (std::size_t i = 0; i < count; ++i) {
        value += i > 0 ? ", ?" : "?";
    }
    return value + ")";
}

// Each column and the final rowid take the same direction. For example, {A} with " DESC" gives A
// DESC, rowid DESC. Ending with rowid makes the order total even when many records share a key.
std::string keyOrder(const std::vector<std::string>& columns, const char* order) {
    std::string value;
    for (const auto& column : columns) {
        value += quoteIdentifier(column) + order + ", ";
    }
    return value + "rowid" + order;
}

std::string equalKeys(const std::vector<std::string>& columns) {
    std::string value;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        value += (i > 0 ? " AND " : "") + quoteIdentifier(columns[i]) + " = ?";
    }
    return value;
}

} // namespace

KeyQueries KeyQueries::build(const TableSchema& table, const IndexSchema& index,
                             const std::string& selectList) {
    const auto from = "SELECT " + selectList + " FROM " + quoteIdentifier(table.name) +
                      " INDEXED BY " + quoteIdentifier(index.name);
    const auto key = rowValue(index.columns);
    const auto values = parameters(index.columns.size());
    const auto same = equalKeys(index.columns);

    KeyQueries queries;
    queries.equal = from + " WHERE " + same + " ORDER BY rowid LIMIT 1";
    // Slot 0 is Forward and slot 1 Backward, the same mapping as KeyQueries::at.
    const char* orders[2] = {"", " DESC"};
    const char* inclusive[2] = {" >= ", " <= "};
    const char* strict[2] = {" > ", " < "};
    for (std::size_t d = 0; d < 2; ++d) {
        const auto orderBy = " ORDER BY " + keyOrder(index.columns, orders[d]) + " LIMIT ?";
        queries.all[d] = from + orderBy;
        // Backward reading uses <= with DESC, so it starts at the last record at or before the
        // key.
        queries.fromKey[d] = from + " WHERE " + key + inclusive[d] + values + orderBy;
        // Equal key values first, by row id: with all key columns fixed the index is ordered
        // by row id, so this is a seek too, however many records share the key.
        queries.sameKeyBeyond[d] = from + " WHERE " + same + " AND rowid" + strict[d] +
                                   "? ORDER BY rowid" + orders[d] + " LIMIT ?";
        // A reader continues after a record by first using sameKeyBeyond for the rest of its key,
        // then pastKey for the keys that follow, so no record is skipped or read twice.
        queries.pastKey[d] = from + " WHERE " + key + strict[d] + values + orderBy;
    }
    return queries;
}

} // namespace vt
