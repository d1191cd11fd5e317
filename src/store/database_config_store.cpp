#include "store/database_config_store.hpp"

#include "store/transaction.hpp"

namespace vt {

DatabaseConfigStore::DatabaseConfigStore(RecordStore& store)
    : m_store(store)
    , m_table(store) {}

std::optional<std::string> DatabaseConfigStore::read(const std::string& name) const {
    ConfigRecord probe;
    probe.Name = name;
    auto found = m_table.getByKey(kNameKey, probe);
    if (!found) {
        return std::nullopt;
    }
    return std::move(found->Value);
}

void DatabaseConfigStore::write(const std::string& name, const std::string& value) {
    ConfigRecord record;
    record.Name = name;
    // Looking up and writing in one transaction: two processes storing the same new name at
    // once cannot both add it.
    Transaction transaction(m_store);
    if (auto found = m_table.getByKey(kNameKey, record)) {
        found->Value = value;
        m_table.put(*found);
    } else {
        record.Value = value;
        m_table.add(record);
    }
    transaction.commit();
}

} // namespace vt
