#pragma once
// The configuration store kept in the CONFIG table of the record store: one record per name.

#include "store/config_record.hpp"
#include "store/config_store.hpp"
#include "store/record_store.hpp"
#include "store/table.hpp"

#include <optional>
#include <string>

namespace vt {

class DatabaseConfigStore : public ConfigStore {
public:
    // Reads and writes the CONFIG table of `store`, which must hold it.
    explicit DatabaseConfigStore(RecordStore& store);

    // The stored value of `name`, or nullopt when it was never stored.
    std::optional<std::string> read(const std::string& name) const override;
    // Stores `value` under `name` (replacing an earlier value); throws StoreError (kind TooLong,
    // nothing written) for a name over 64 bytes or a value over 1024, which the table would cut.
    void write(const std::string& name, const std::string& value) override;

private:
    static constexpr std::string_view kNameKey = "KEYNAME";

    RecordStore& m_store;
    // Reading prepares and caches statements, so even a const read changes the table object.
    mutable Table<ConfigRecord> m_table;
};

} // namespace vt
