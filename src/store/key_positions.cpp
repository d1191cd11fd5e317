/*
 * Reads a table through one named key's index without loading its records. PositionsInKeyOrder
 * returns rowids in key order, optionally limited to given leading key values.
 * DistinctLeadingValues walks the distinct values of the key's first column. Both look up the
 * table and key in the store's schema, throw invalid_argument for an unknown name, and run cached
 * statements from the store.
 */
#include "store/key_positions.hpp"

#include "store/statement.hpp"

#include <stdexcept>

namespace vt {

namespace {

struct KeyIndex {
    const TableSchema& table;
    const IndexSchema& index;
};

KeyIndex findKeyIndex(const RecordStore& store, std::string_view table, std::string_view key) {
    const TableSchema* schema = store.findTable(table);
    if (schema == nullptr) {
        throw std::invalid_argument("the store has no table " + std::string(table));
    }
    const IndexSchema* index = schema->findKey(key);
    if (index == nullptr) {
        throw std::invalid_argument(schema->name + " has no key " + std::string(key));
    }
    return {*schema, *index};
}

// INDEXED BY makes the query fail if the named index is missing or cannot serve it; SQLite may not
// choose another plan.
std::string fromIndex(const KeyIndex& key, std::string_view selectList) {
    return "SELECT " + std::string(selectList) + " FROM " + quoteIdentifier(key.table.name) +
           " INDEXED BY " + quoteIdentifier(key.index.name);
}

// An integer value is bound as an integer, and anything else is taken as a string.
void bindValue(Statement& statement, int parameter, const KeyValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        statement.bind(parameter, *number);
    } else {
        statement.bind(parameter, std::get<std::string>(value));
    }
}

// A column not found in the table's schema counts as non-text, so its values are read as integers.
bool isTextColumn(const TableSchema& table, const std::string& column) {
    for (const auto& candidate : table.columns) {
        if (candidate.name == column) {
            return candidate.type == ColumnType::Text;
        }
    }
    return false;
}

} // namespace

std::vector<std::int64_t> PositionsInKeyOrder(RecordStore& store, std::string_view table,
                                              std::string_view key,
                                              const std::vector<KeyValue>& leading) {
    const KeyIndex found = findKeyIndex(store, table, key);
    const auto& columns = found.index.columns;
    // Fewer values than key columns is allowed. For example, with key (A, B, C) and two values the
    // query filters on A = ? AND B = ? and still orders by A, B, C, rowid.
    if (leading.size() > columns.size()) {
        throw std::invalid_argument("more values than key " + found.index.key + " has fields");
    }
    std::string sql = fromIndex(found, "rowid");
    for (std::size_t i = 0; i < leading.size(); ++i) {
        sql += (i == 0 ? " WHERE " : " AND ") + quoteIdentifier(columns[i]) + " = ?";
    }
    sql += " ORDER BY ";
    for (const auto& column : columns) {
        sql += quoteIdentifier(column) + ", ";
    }
    // The rowid comes last so that records with equal key values come in order of store position.
    sql += "rowid";

    auto& statement = store.statement(sql);
    Statement::Use use(statement);
    for (std::size_t i = 0; i < leading.size(); ++i) {
        bindValue(statement, static_cast<int>(i + 1), leading[i]);
    }
    std::vector<std::int64_t> positions;
    while (statement.step()) {
        positions.push_back(statement.integer(0));
    }
    return positions;
}

std::vector<KeyValue> DistinctLeadingValues(RecordStore& store, std::string_view table,
                                            std::string_view key) {
    const KeyIndex found = findKeyIndex(store, table, key);
    // The key must have at least one column, since front() reads its first.
    const auto& column = found.index.columns.front();
    const auto quoted = quoteIdentifier(column);
    const bool text = isTextColumn(found.table, column);
    const auto select = fromIndex(found, quoted);
    // Each distinct value costs one indexed seek: the smallest value, then the smallest value
    // greater than the last one found. For example, the values 3, 3, 5 give 3 first, then 5 for ">
    // 3", then no row for "> 5", which ends the loop.
    const auto first = select + " ORDER BY " + quoted + " LIMIT 1";
    const auto after = select + " WHERE " + quoted + " > ? ORDER BY " + quoted + " LIMIT 1";

    std::vector<KeyValue> values;
    while (true) {
        // The statement is fetched anew on each pass because the first pass and the later passes
        // use different SQL.
        auto& statement = store.statement(values.empty() ? first : after);
        Statement::Use use(statement);
        if (!values.empty()) {
            bindValue(statement, 1, values.back());
        }
        if (!statement.step()) {
            break;
        }
        // Text columns are read as text and others as integers, which matches how bindValue binds
        // the last value on the next pass.
        if (text) {
            values.emplace_back(statement.text(0));
        } else {
            values.emplace_back(statement.integer(0));
        }
    }
    return values;
}

} // namespace vt
