#pragma once
// CONTACTDETAILS: one extra labelled line of a contact.

#include "store/record_layout.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct ContactDetailRecord : StoredRecord {
    std::int32_t ClientID = 0; // the owning contact
    std::int32_t Sequence = 0; // order of the line within the contact
    std::string DataLabel;
    std::string DataValue;
};

template <> struct RecordLayout<ContactDetailRecord> {
    // The 128-byte detail line layout, keyed by (ClientID, Sequence).
    static const TableLayout<ContactDetailRecord>& get();
};

} // namespace vt
