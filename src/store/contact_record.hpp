#pragma once
// CONTACT: one contact of the organiser, 552 bytes, with a notes memo.

#include "store/record_layout.hpp"

#include <cstdint>
#include <string>

namespace vt {

struct ContactRecord : StoredRecord {
    std::int32_t ClientID = 0; // assigned by the store on insert
    std::string LastName;
    std::string FirstName;
    std::string Company;
    std::string AddressLine1;
    std::string AddressLine2;
    std::string AddressLine3;
    std::string PostalCode;
    std::string WorkDayPhone;
    std::string HomeEveningPhone;
    std::string OtherPhone;
    std::string Fax;
    std::string ContactCategory;
    std::string Email;
    std::string WebSite;
    std::string DefaultContact; // "Business", "Home", "Other" or "None"

    std::string Notes; // memo, at most 1024 bytes
};

template <> struct RecordLayout<ContactRecord> {
    // The contact layout with its notes memo and its search keys.
    static const TableLayout<ContactRecord>& get();
};

} // namespace vt
