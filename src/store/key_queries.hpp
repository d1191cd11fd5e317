#pragma once
// The SQL that reads a table in the order of one key, a batch at a time. Every query names its
// index (INDEXED BY), so SQLite seeks in it rather than scanning the table, and continues from
// the last record read (keyset paging: key values, then the row id), never by offset.

#include "store/store_schema.hpp"

#include <array>
#include <string>

namespace vt {

enum class Direction { Forward, Backward };

struct KeyQueries {
    // The queries for `index` of `table`, selecting `selectList` (the row id first). The
    // parameters of each are: the key values in key order, then (sameKeyBeyond) the row id,
    // then the batch size.
    static KeyQueries build(const TableSchema& table, const IndexSchema& index,
                            const std::string& selectList);

    // The first record (lowest row id) whose key values equal the parameters.
    std::string equal;

    // Indexed by Direction. From the first (or last) record of the key order.
    std::array<std::string, 2> all;
    // From the first record whose key values are >= (backward: the last that are <=) the
    // parameters.
    std::array<std::string, 2> fromKey;
    // The records with the same key values and a row id beyond the given one.
    std::array<std::string, 2> sameKeyBeyond;
    // The records whose key values come strictly after (backward: before) the parameters.
    std::array<std::string, 2> pastKey;

    static std::size_t at(Direction direction) { return direction == Direction::Forward ? 0 : 1; }
};

} // namespace vt
