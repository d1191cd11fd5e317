/*
 * Turns a table schema into SQL: a CREATE TABLE with one typed column per stored field and one
 * CREATE INDEX per key, with every name quoted. It also maps layout field types to column types
 * and leaves out filler fields.
 */
#include "store/store_schema.hpp"

#include "store/sqlite_connection.hpp"

namespace vt {

const IndexSchema* TableSchema::findKey(std::string_view key) const {
    // Returns a pointer into indexes, which stays valid only while that vector is unchanged.
    for (const auto& index : indexes) {
        if (index.key == key) {
            return &index;
        }
    }
    return nullptr;
}

std::string TableSchema::createTableSql() const {
    std::string sql = "CREATE TABLE " + quoteIdentifier(name) + " (";
    bool first = true;
    for (const auto& column : columns) {
        if (!first) {
            sql += ", ";
        }
        first = false;
        sql += quoteIdentifier(column.name);
        // Only the column named autoId becomes the row id alias.
        if (column.name == autoId) {
            // AUTOINCREMENT: an ID is never handed out twice, so a reference left behind by a
            // removed record (a script item, a hot key) can never point at a new one.
            sql += " INTEGER PRIMARY KEY AUTOINCREMENT";
        } else if (column.type == ColumnType::Integer) {
            // NOT NULL with a default lets an insert omit a column and still store 0 or ''.
            sql += " INTEGER NOT NULL DEFAULT 0";
        } else {
            sql += " TEXT NOT NULL DEFAULT ''";
        }
    }
    sql += ")";
    return sql;
}

std::string TableSchema::createIndexSql(const IndexSchema& index) const {
    std::string sql = index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    sql += quoteIdentifier(index.name) + " ON " + quoteIdentifier(name) + " (";
    for (std::size_t i = 0; i < index.columns.size(); ++i) {
        if (i > 0) {
            sql += ", ";
        }
        sql += quoteIdentifier(index.columns[i]);
    }
    sql += ")";
    return sql;
}

ColumnType columnTypeOf(FieldType type) {
    // Text and ZText become TEXT, and every other stored type, bytes and numbers alike, becomes
    // INTEGER.
    return type == FieldType::Text || type == FieldType::ZText ? ColumnType::Text
                                                               : ColumnType::Integer;
}

bool isStoredField(FieldType type) {
    return type != FieldType::Spaces && type != FieldType::Zeros;
}

} // namespace vt
