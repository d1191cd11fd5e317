/*
 * Stores named settings as records of the CONFIG table, found through the KEYNAME key. A write
 * checks both lengths before it touches the store, then looks up and updates or adds inside one
 * transaction.
 */
#include "store/database_config_store.hpp"

#include "store/store_error.hpp"
#include "store/transaction.hpp"

#include <sqlite3.h>

namespace vt {

DatabaseConfigStore::DatabaseConfigStore(RecordStore& store)
    : m_store(store)
    , m_table(store) {}

std::optional<std::string> DatabaseConfigStore::read(const std::string& name) const {
    ConfigRecord probe;
    probe.Name = name;
    // Only Name is set on the probe, and it is the field the key matches on. A name never stored
    // gives no record, and read turns that into nullopt.
    auto found = m_table.getByKey(kNameKey, probe);
    if (!found) {
        return std::nullopt;
    }
    return std::move(found->Value);
}

void DatabaseConfigStore::write(const std::string& name, const std::string& value) {
    const auto refuse = [&](const std::string& what) {
        throw StoreError(SQLITE_TOOBIG, what, m_store.fileName(), StoreErrorKind::TooLong);
    };
    // Both checks run before the transaction opens, so a refused write changes nothing. The
    // message shows only the first kConfigNameWidth bytes of the over-long name.
    if (name.size() > kConfigNameWidth) {
        refuse("the setting name \"" + name.substr(0, kConfigNameWidth) + "...\" is longer than " +
               std::to_string(kConfigNameWidth) + " bytes");
    }
    if (value.size() > kConfigValueWidth) {
        refuse("the value of the setting \"" + name + "\" is longer than " +
               std::to_string(kConfigValueWidth) + " bytes (" + std::to_string(value.size()) + ")");
    }
    ConfigRecord record;
    record.Name = name;
    // Looking up and writing in one transaction: two processes storing the same new name at
    // once cannot both add it.
    Transaction transaction(m_store);
    // An existing record is changed in place through put, which keeps its other fields. A new name
    // gets a fresh record that holds just Name and Value.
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
