/*
 * Defines the MESSAGES layout: eleven fixed fields that tile the 1574 bytes and one text memo
 * MESSAGE of up to 10000 bytes kept beside the record. It also defines four keys, of which only
 * KEYEMAILID is unique; EmailID is the auto ID the store assigns.
 */
#include "store/message_record.hpp"

namespace vt {

const TableLayout<MessageRecord>& RecordLayout<MessageRecord>::get() {
    using R = MessageRecord;
    using enum FieldType;
    // Built on the first call and shared by every later one. Attachment ends at 1315 + 255 = 1570,
    // so LastDateSent's 4 bytes close the record exactly at 1574. The three non-unique keys order
    // equal values by store position.
    static const TableLayout<R> layout{
        .table = "MESSAGES",
        .size = 1574,
        .fields =
            {
                {"EmailID", Int32, 0, 4, &R::EmailID},
                {"MessageType", Text, 4, 12, &R::MessageType},
                {"ContactID", Int32, 16, 4, &R::ContactID},
                {"EmailTo", Text, 20, 255, &R::EmailTo},
                {"EmailToName", Text, 275, 255, &R::EmailToName},
                {"ContactCategory", Text, 530, 20, &R::ContactCategory},
                {"CC", Text, 550, 255, &R::CC},
                {"BCC", Text, 805, 255, &R::BCC},
                {"Subject", Text, 1060, 255, &R::Subject},
                {"Attachment", Text, 1315, 255, &R::Attachment},
                {"LastDateSent", Date, 1570, 4, &R::LastDateSent},
            },
        .memos = {{"MESSAGE", 10000, &R::MESSAGE}},
        .keys =
            {
                {"KEYEMAILID", {"EmailID"}, true},
                {"KEYCONTACT", {"ContactID"}},
                {"KEYSUBJECT", {"Subject"}},
                {"KEYLASTDATESENT", {"LastDateSent"}},
            },
        .autoId = "EmailID",
    };
    return layout;
}

} // namespace vt
