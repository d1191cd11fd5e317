/*
 * Adds a user to USERS only after a lookup of the name on the KEYUSERNAME key finds no record.
 */
#include "app/user_registration.hpp"

#include "store/table.hpp"
#include "store/user_record.hpp"

namespace vt {

bool RegisterUser(RecordStore& store, const std::string& userName,
                  const std::filesystem::path& dataFolder) {
    Table<UserRecord> users(store);
    UserRecord record;
    record.UserName = userName;
    // An existing name leaves the store untouched and returns false.
    if (users.getByKey("KEYUSERNAME", record)) {
        return false;
    }
    record.DataPath = dataFolder.string();
    users.add(record);
    return true;
}

} // namespace vt
