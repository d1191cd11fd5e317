#pragma once
// The SQLite schema the record store keeps: one table per record type, its typed columns and
// one index per key. Built from the record layouts, so the byte layout and the table can never
// drift apart.

#include "store/record_layout.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vt {

enum class ColumnType { Integer, Text };

struct ColumnSchema {
    std::string name;
    ColumnType type;

    bool operator==(const ColumnSchema&) const = default;
};

// One key as an index. SQLite ends every index with the row id, so the order is the key's
// columns, then the store position: total and stable.
struct IndexSchema {
    std::string key;  // the key's own name, e.g. "KEYDATEENABLED"
    std::string name; // the index name, <TABLE>_<KEY>
    std::vector<std::string> columns;
    bool unique = false;

    bool operator==(const IndexSchema&) const = default;
};

struct TableSchema {
    std::string name;
    std::vector<ColumnSchema> columns; // the fields in layout order, then the memos
    std::string autoId;                // the INTEGER PRIMARY KEY column, empty when none
    std::vector<IndexSchema> indexes;

    // The index of key `key` ("KEYDATE"), or nullptr when the table has no such key.
    const IndexSchema* findKey(std::string_view key) const;
    // The CREATE TABLE statement.
    std::string createTableSql() const;
    // The CREATE INDEX statement of `index`.
    std::string createIndexSql(const IndexSchema& index) const;

    bool operator==(const TableSchema&) const = default;
};

using StoreSchema = std::vector<TableSchema>;

// The SQLite type a field is kept as.
ColumnType columnTypeOf(FieldType type);
// Whether a field is kept as a column (reserved filler bytes are not).
bool isStoredField(FieldType type);

// The table schema of record type R, from its layout.
template <class R> TableSchema tableSchemaOf() {
    const auto& layout = layoutOf<R>();
    TableSchema table;
    table.name = std::string(layout.table);
    table.autoId = std::string(layout.autoId);
    for (const auto& field : layout.fields) {
        if (isStoredField(field.type)) {
            table.columns.push_back({std::string(field.name), columnTypeOf(field.type)});
        }
    }
    for (const auto& memo : layout.memos) {
        table.columns.push_back({std::string(memo.name), ColumnType::Text});
    }
    for (const auto& key : layout.keys) {
        IndexSchema index;
        index.key = std::string(key.name);
        index.name = table.name + "_" + std::string(key.name);
        index.unique = key.unique;
        for (const auto column : key.columns) {
            index.columns.emplace_back(column);
        }
        table.indexes.push_back(std::move(index));
    }
    return table;
}

// The schema of every record type in a type list (std::tuple<A, B> or any List<A, B>).
template <class List> struct SchemaOf;
template <template <class...> class List, class... R> struct SchemaOf<List<R...>> {
    static StoreSchema get() { return StoreSchema{tableSchemaOf<R>()...}; }
};
template <class List> StoreSchema schemaOf() {
    return SchemaOf<List>::get();
}

} // namespace vt
