#pragma once
// Reading a key's index without its records: the store positions of a table's records in key
// order (so a list can know its rows and fetch only the records it shows), and the distinct values
// of a key's first field.

#include "store/record_store.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vt {

// A value a key field is compared with: a number or a text.
using KeyValue = std::variant<std::int64_t, std::string>;

// The store positions of the records of `table` in the order of its key `key` (records with
// equal key values by position), limited to those whose first key fields equal `leading` (one
// value per field, in key order; none = every record). Reads the key's index only. Throws
// std::invalid_argument for an unknown table or key or too many values, StoreError otherwise.
std::vector<std::int64_t> PositionsInKeyOrder(RecordStore& store, std::string_view table,
                                              std::string_view key,
                                              const std::vector<KeyValue>& leading = {});

// The distinct values of the first field of key `key` of `table`, in key order; one index seek
// per value, so a few values among many records cost a few seeks. Throws as PositionsInKeyOrder.
std::vector<KeyValue> DistinctLeadingValues(RecordStore& store, std::string_view table,
                                            std::string_view key);

} // namespace vt
