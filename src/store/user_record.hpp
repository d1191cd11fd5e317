#pragma once
// USERS: one user of the data folder, registered at start-up.

#include "store/record_layout.hpp"

#include <string>

namespace vt {

struct UserRecord : StoredRecord {
    std::string UserName;
    std::string DataPath; // the data folder as that user reaches it
};

template <> struct RecordLayout<UserRecord> {
    // The 295-byte user layout, keyed by user name.
    static const TableLayout<UserRecord>& get();
};

} // namespace vt
