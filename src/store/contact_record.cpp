/*
 * Describes the CONTACT table: an auto-assigned ClientID, fifteen text fields, a 40-byte blank
 * filler with no member, a notes memo of up to 1024 bytes, and nine keys. Of those keys, only the
 * one on ClientID is marked unique.
 */
#include "store/contact_record.hpp"

namespace vt {

const TableLayout<ContactRecord>& RecordLayout<ContactRecord>::get() {
    using R = ContactRecord;
    using enum FieldType;
    // The offsets run end to end. The filler covers bytes 504 to 543 and DefaultContact covers 544
    // to 551, so the record is 552 bytes. The Notes memo is stored apart from these bytes. autoId
    // names ClientID as the field the store fills in.
    static const TableLayout<R> layout{
        .table = "CONTACT",
        .size = 552,
        .fields =
            {
                {"ClientID", Int32, 0, 4, &R::ClientID},
                {"LastName", Text, 4, 40, &R::LastName},
                {"FirstName", Text, 44, 20, &R::FirstName},
                {"Company", Text, 64, 40, &R::Company},
                {"AddressLine1", Text, 104, 40, &R::AddressLine1},
                {"AddressLine2", Text, 144, 40, &R::AddressLine2},
                {"AddressLine3", Text, 184, 40, &R::AddressLine3},
                {"PostalCode", Text, 224, 10, &R::PostalCode},
                {"WorkDayPhone", Text, 234, 20, &R::WorkDayPhone},
                {"HomeEveningPhone", Text, 254, 20, &R::HomeEveningPhone},
                {"OtherPhone", Text, 274, 20, &R::OtherPhone},
                {"Fax", Text, 294, 20, &R::Fax},
                {"ContactCategory", Text, 314, 20, &R::ContactCategory},
                {"Email", Text, 334, 80, &R::Email},
                {"WebSite", Text, 414, 90, &R::WebSite},
                {"", Spaces, 504, 40, {}},
                {"DefaultContact", Text, 544, 8, &R::DefaultContact},
            },
        .memos = {{"Notes", 1024, &R::Notes}},
        .keys =
            {
                {"KEYCLIENTID", {"ClientID"}, true},
                {"KEYLASTNAME", {"LastName"}},
                {"KEYFIRSTNAME", {"FirstName"}},
                {"KEYCOMPANY", {"Company"}},
                {"KEYWORKPHONE", {"WorkDayPhone"}},
                {"KEYHOMEPHONE", {"HomeEveningPhone"}},
                {"KEYFAXNUMBER", {"Fax"}},
                {"KEYCATEGORY", {"ContactCategory"}},
                {"KEYEMAIL", {"Email"}},
            },
        .autoId = "ClientID",
    };
    return layout;
}

} // namespace vt
