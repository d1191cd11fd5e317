// Checks every record layout for consistency, round-trips a fully filled record of each, and
// spot-checks the fixed offsets of the organiser, script and hand-over records.

#include "store/data_files.hpp"
#include "store/event_log_record.hpp"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace vt {
namespace {

// Unpacks the StoredRecordTypes tuple into a gtest type list and adds EventLogRecord, so every
// layout check runs on each stored type plus the event log.
template <class Tuple> struct TypesOf;
template <class... R> struct TypesOf<std::tuple<R...>> {
    using type = ::testing::Types<R..., EventLogRecord>;
};
using AllRecords = TypesOf<StoredRecordTypes>::type;

// Spaces and Zeros fields are fillers with no member; they may go unnamed and are skipped by the
// name checks.
bool isReserved(FieldType type) {
    return type == FieldType::Spaces || type == FieldType::Zeros;
}

// Names each typed case after its table ("EveryLayout/SCHEDULE").
struct TableName {
    // The int index gtest passes is ignored; the name comes only from the layout's table.
    template <class R> static std::string GetName(int) { return std::string(layoutOf<R>().table); }
};

template <class R> class EveryLayout : public ::testing::Test {};
TYPED_TEST_SUITE(EveryLayout, AllRecords, TableName);

TYPED_TEST(EveryLayout, FieldsTileTheRecordWithoutOverlap) {
    using R = TypeParam;
    const auto& layout = layoutOf<R>();
    // A layout with no bytes would let the tiling check below pass without testing anything.
    ASSERT_GT(layout.size, 0);
    // One counter per byte of the record, raised once for each field that covers it.
    std::vector<int> owners(static_cast<std::size_t>(layout.size), 0);
    for (const auto& field : layout.fields) {
        SCOPED_TRACE(std::string(layout.table) + "." + std::string(field.name));
        ASSERT_GE(field.offset, 0);
        ASSERT_GT(field.width, 0);
        // A field must start at or after byte 0 and end at or before size, which keeps the counter
        // index below in range.
        ASSERT_LE(field.offset + field.width, layout.size);
        for (int i = field.offset; i < field.offset + field.width; ++i) {
            ++owners[static_cast<std::size_t>(i)];
        }
        // Each field type must use the member kind and width its encoder expects: four-byte
        // integers for numbers, dates and times, one byte for Byte, a string for either text kind,
        // and no member for fillers.
        switch (field.type) {
        case FieldType::Int32:
        case FieldType::Date:
        case FieldType::Time:
            EXPECT_EQ(field.width, 4);
            EXPECT_TRUE(std::holds_alternative<std::int32_t R::*>(field.member));
            break;
        case FieldType::Byte:
            EXPECT_EQ(field.width, 1);
            EXPECT_TRUE(std::holds_alternative<std::uint8_t R::*>(field.member));
            break;
        case FieldType::Text:
        case FieldType::ZText:
            EXPECT_TRUE(std::holds_alternative<std::string R::*>(field.member));
            break;
        case FieldType::Spaces:
        case FieldType::Zeros:
            EXPECT_TRUE(std::holds_alternative<std::monostate>(field.member));
            break;
        }
    }
    // Every byte belongs to exactly one field: no overlap, no gap, and `size` is the sum.
    for (std::size_t i = 0; i < owners.size(); ++i) {
        EXPECT_EQ(owners[i], 1) << layout.table << " byte " << i;
    }
}

TYPED_TEST(EveryLayout, NamesKeysAndAutoIdAreConsistent) {
    using R = TypeParam;
    const auto& layout = layoutOf<R>();
    // Field names and memo names share one set, so a memo may not reuse a field's name and a key
    // may name either.
    std::set<std::string_view> columns;
    for (const auto& field : layout.fields) {
        if (!isReserved(field.type)) {
            EXPECT_FALSE(field.name.empty());
            EXPECT_TRUE(columns.insert(field.name).second) << "duplicate " << field.name;
        }
    }
    for (const auto& memo : layout.memos) {
        EXPECT_GT(memo.maxBytes, 0);
        EXPECT_TRUE(columns.insert(memo.name).second) << "memo clashes: " << memo.name;
    }
    std::set<std::string_view> keyNames;
    for (const auto& key : layout.keys) {
        EXPECT_TRUE(keyNames.insert(key.name).second) << "duplicate key " << key.name;
        EXPECT_FALSE(key.columns.empty()) << key.name;
        for (const auto& column : key.columns) {
            EXPECT_TRUE(columns.contains(column)) << key.name << " names " << column;
        }
    }
    // An auto ID, when set, must be an Int32 field and must alone make up the columns of some
    // unique key.
    if (!layout.autoId.empty()) {
        const auto field = std::find_if(layout.fields.begin(), layout.fields.end(),
                                        [&](const auto& f) { return f.name == layout.autoId; });
        ASSERT_NE(field, layout.fields.end()) << layout.autoId;
        EXPECT_EQ(field->type, FieldType::Int32);
        const bool uniqueKey = std::any_of(layout.keys.begin(), layout.keys.end(), [&](auto& k) {
            return k.unique && k.columns == std::vector<std::string_view>{layout.autoId};
        });
        EXPECT_TRUE(uniqueKey) << layout.table << " has no unique key on its auto ID";
    }
}

// Fills every field with a value of its own: numbers differ per field, texts fill the field's
// whole width so that any overlap or shift would garble a neighbour.
template <class R> R filledRecord() {
    // Value-initialised, so members the loop skips, memos included, start empty or zero.
    R record{};
    int index = 0;
    for (const auto& field : layoutOf<R>().fields) {
        ++index;
        switch (field.type) {
        case FieldType::Int32:
        case FieldType::Date:
        case FieldType::Time:
            // Numbers are multiples of -1000003 by field position, so the third field gets
            // -3000009 and no two numeric fields share a value.
            record.*std::get<std::int32_t R::*>(field.member) = -1000003 * index;
            break;
        case FieldType::Byte:
            record.*std::get<std::uint8_t R::*>(field.member) = static_cast<std::uint8_t>(index);
            break;
        case FieldType::Text:
        case FieldType::ZText: {
            // Zero-terminated text leaves the last byte for the terminator, so its room is one
            // less than the width.
            const auto room = static_cast<std::size_t>(
                field.type == FieldType::ZText ? field.width - 1 : field.width);
            std::string text(room, static_cast<char>('a' + index % 26));
            // The field's name is written over the start; a Text field "Title" of width 8 at
            // position 2 becomes "Titleccc".
            text.replace(0, std::min(room, field.name.size()), field.name.substr(0, room));
            record.*std::get<std::string R::*>(field.member) = text;
            break;
        }
        case FieldType::Spaces:
        case FieldType::Zeros:
            break;
        }
    }
    return record;
}

TYPED_TEST(EveryLayout, AFullRecordRoundTrips) {
    using R = TypeParam;
    const auto& layout = layoutOf<R>();
    const R original = filledRecord<R>();
    // Encoding yields exactly layout.size bytes, whatever the lengths of the strings.
    const auto bytes = encodeRecord(original);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(layout.size));
    const R back = decodeRecord<R>(bytes);
    for (const auto& field : layout.fields) {
        SCOPED_TRACE(std::string(layout.table) + "." + std::string(field.name));
        const auto at = bytes.begin() + field.offset;
        std::visit(
            [&](auto member) {
                // Filler fields have no member to compare, so their bytes in the encoding must
                // instead be all spaces or all zeros.
                if constexpr (std::is_same_v<decltype(member), std::monostate>) {
                    const std::uint8_t fill = field.type == FieldType::Spaces ? ' ' : 0;
                    EXPECT_TRUE(std::all_of(at, at + field.width,
                                            [fill](std::uint8_t b) { return b == fill; }));
                } else {
                    EXPECT_EQ(back.*member, original.*member);
                }
            },
            field.member);
    }
    for (const auto& memo : layout.memos) {
        // filledRecord leaves memos empty as well, so this shows that decoding puts nothing into
        // them.
        EXPECT_TRUE((back.*memo.member).empty()) << "memos are not part of the fixed record";
    }
}

// ---- fixed offsets of the exchange layouts -------------------------------------------------

std::int32_t int32At(const std::vector<std::uint8_t>& bytes, int offset) {
    // Reads four bytes least significant first: the loop runs from offset+3 down and shifts each
    // earlier byte in below, so bytes 4D 00 00 00 give 77.
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes.at(static_cast<std::size_t>(offset + i));
    }
    // The unsigned result is cast back, so a top bit of 1 gives a negative value.
    return static_cast<std::int32_t>(value);
}

// The field's bytes with trailing blanks (and, for zero-terminated text, zeros) removed.
std::string textAt(const std::vector<std::uint8_t>& bytes, int offset, int width) {
    std::string text(bytes.begin() + offset, bytes.begin() + offset + width);
    // Only trailing spaces are cut; an all-space field gives an empty string because npos + 1
    // wraps to 0.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ExchangeOffsets, Contact) {
    ContactRecord contact;
    contact.ClientID = 77;
    contact.LastName = "Lovelace";
    contact.FirstName = "Ada";
    contact.PostalCode = "W1";
    contact.WorkDayPhone = "555-0100";
    contact.ContactCategory = "Friends";
    contact.Email = "ada@example.org";
    contact.WebSite = "example.org";
    contact.DefaultContact = "Business";
    const auto bytes = encodeRecord(contact);
    ASSERT_EQ(bytes.size(), 552u);
    EXPECT_EQ(int32At(bytes, 0), 77);
    EXPECT_EQ(textAt(bytes, 4, 40), "Lovelace");
    EXPECT_EQ(textAt(bytes, 44, 20), "Ada");
    EXPECT_EQ(textAt(bytes, 224, 10), "W1");
    EXPECT_EQ(textAt(bytes, 234, 20), "555-0100");
    EXPECT_EQ(textAt(bytes, 314, 20), "Friends");
    EXPECT_EQ(textAt(bytes, 334, 80), "ada@example.org");
    EXPECT_EQ(textAt(bytes, 414, 90), "example.org");
    // The 40 bytes from 504 are spaces even though no member was set, so they are filler.
    EXPECT_EQ(std::string(bytes.begin() + 504, bytes.begin() + 544), std::string(40, ' '));
    EXPECT_EQ(textAt(bytes, 544, 8), "Business");
}

TEST(ExchangeOffsets, Todo) {
    TodoRecord todo;
    todo.Done = 1;
    todo.Priority = 200;
    todo.Category = "Home";
    todo.ToDo = "Fix the gate";
    todo.CompletionDate = 72000;
    todo.CompletionTime = 5;
    todo.ChangedBy = "ada";
    todo.ChangedDate = 72001;
    todo.ChangedTime = 6;
    todo.FirstID = 12;
    const auto bytes = encodeRecord(todo);
    ASSERT_EQ(bytes.size(), 152u);
    // Byte fields sit at the front: Done at 0 and Priority at 1, and 200 still fits one unsigned
    // byte.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 200);
    EXPECT_EQ(textAt(bytes, 2, 20), "Home");
    EXPECT_EQ(textAt(bytes, 22, 80), "Fix the gate");
    EXPECT_EQ(int32At(bytes, 102), 72000);
    EXPECT_EQ(int32At(bytes, 106), 5);
    EXPECT_EQ(textAt(bytes, 110, 30), "ada");
    EXPECT_EQ(int32At(bytes, 140), 72001);
    EXPECT_EQ(int32At(bytes, 144), 6);
    EXPECT_EQ(int32At(bytes, 148), 12);
}

TEST(ExchangeOffsets, Messages) {
    MessageRecord message;
    message.EmailID = 9;
    message.MessageType = "Mass Mailing";
    message.ContactID = 77;
    message.EmailTo = "ada@example.org";
    message.ContactCategory = "Friends";
    message.BCC = "hidden@example.org";
    message.Subject = "Tea";
    message.Attachment = "/tmp/menu.txt";
    message.LastDateSent = 72002;
    const auto bytes = encodeRecord(message);
    ASSERT_EQ(bytes.size(), 1574u);
    EXPECT_EQ(int32At(bytes, 0), 9);
    EXPECT_EQ(textAt(bytes, 4, 12), "Mass Mailing");
    EXPECT_EQ(int32At(bytes, 16), 77);
    EXPECT_EQ(textAt(bytes, 20, 255), "ada@example.org");
    EXPECT_EQ(textAt(bytes, 530, 20), "Friends");
    EXPECT_EQ(textAt(bytes, 805, 255), "hidden@example.org");
    EXPECT_EQ(textAt(bytes, 1060, 255), "Tea");
    EXPECT_EQ(textAt(bytes, 1315, 255), "/tmp/menu.txt");
    EXPECT_EQ(int32At(bytes, 1570), 72002);
}

TEST(ExchangeOffsets, MessageLink) {
    MessageLinkRecord link;
    link.ID = 3;
    link.Description = "Call Ada";
    link.Message = std::string(4096, 'm');
    link.AlarmFile = "BEEP";
    const auto bytes = encodeRecord(link);
    ASSERT_EQ(bytes.size(), 4435u);
    EXPECT_EQ(int32At(bytes, 0), 3);
    EXPECT_EQ(textAt(bytes, 4, 60), "Call Ada");
    EXPECT_EQ(textAt(bytes, 64, 4096), std::string(4096, 'm'));
    // The 20 bytes from 4160, after the message text, are zeros.
    EXPECT_EQ(std::string(bytes.begin() + 4160, bytes.begin() + 4180), std::string(20, '\0'));
    EXPECT_EQ(textAt(bytes, 4180, 255), "BEEP");
}

TEST(ExchangeOffsets, Scripting) {
    ScriptingRecord item;
    item.ID = 41;
    item.Sequence = 2;
    item.Action = "Send Keystrokes";
    item.Keystrokes = "Hello{ENTER}";
    item.SecondsToWait = 5;
    item.WindowExistance = "Exists";
    item.TimeElapsed = 30;
    item.ChangedBy = "ada";
    item.ChangedDate = 72003;
    item.FirstTaskID = 40;
    item.EmailID = 9;
    item.Command = "xterm";
    item.DDEType = "Execute";
    item.DDELinkItem = "link";
    item.DDECommand = "cmd";
    const auto bytes = encodeRecord(item);
    ASSERT_EQ(bytes.size(), 2528u);
    EXPECT_EQ(int32At(bytes, 0), 41);
    EXPECT_EQ(int32At(bytes, 4), 2);
    EXPECT_EQ(textAt(bytes, 8, 27), "Send Keystrokes");
    EXPECT_EQ(textAt(bytes, 35, 255), "Hello{ENTER}");
    EXPECT_EQ(int32At(bytes, 290), 5);
    EXPECT_EQ(textAt(bytes, 804, 20), "Exists");
    // Integers here sit at offsets that are not multiples of four, such as 1099 and 1137, so the
    // layout is packed.
    EXPECT_EQ(int32At(bytes, 1099), 30);
    EXPECT_EQ(textAt(bytes, 1107, 30), "ada");
    EXPECT_EQ(int32At(bytes, 1137), 72003);
    EXPECT_EQ(int32At(bytes, 1145), 40);
    EXPECT_EQ(int32At(bytes, 1149), 9);
    EXPECT_EQ(textAt(bytes, 1153, 255), "xterm");
    EXPECT_EQ(textAt(bytes, 1663, 20), "Execute");
    EXPECT_EQ(textAt(bytes, 2193, 80), "link");
    EXPECT_EQ(textAt(bytes, 2273, 255), "cmd");
}

TEST(ExchangeOffsets, TemplateItemCopiesToAScriptItemAsOneBlock) {
    auto detail = filledRecord<ScriptTemplateDetailRecord>();
    // The detail's bytes, decoded as a scripting item and encoded again, give the same bytes, so
    // both layouts share size and field positions, and WIZ_ID lands in ID.
    const ScriptingRecord item = decodeRecord<ScriptingRecord>(encodeRecord(detail));
    EXPECT_EQ(item.ID, detail.WIZ_ID);
    EXPECT_EQ(encodeRecord(item), encodeRecord(detail));
    EXPECT_EQ(item.DDECommand, detail.DDECommand);
}

TEST(ExchangeOffsets, Holidays) {
    HolidayRecord holiday;
    holiday.HolidayDate = 72004;
    holiday.Holiday = "Christmas Day";
    holiday.HolidayType = "Annual";
    const auto bytes = encodeRecord(holiday);
    ASSERT_EQ(bytes.size(), 54u);
    EXPECT_EQ(int32At(bytes, 0), 72004);
    EXPECT_EQ(textAt(bytes, 4, 30), "Christmas Day");
    EXPECT_EQ(textAt(bytes, 34, 20), "Annual");
}

TEST(ExchangeOffsets, UserScheduleStateKeepsItsTwoZeroValues) {
    VtusdRecord state;
    state.User = "ada";
    state.ID = 41;
    state.Date = 72005;
    state.Time = 7;
    state.SkipNextTime = 1;
    state.AdvanceWarnDate = 72006;
    state.AdvanceWarnTime = 8;
    state.Skipped = 1;
    const auto bytes = encodeRecord(state);
    ASSERT_EQ(bytes.size(), 73u);
    EXPECT_EQ(textAt(bytes, 0, 40), "ada");
    EXPECT_EQ(int32At(bytes, 40), 41);
    EXPECT_EQ(int32At(bytes, 44), 72005);
    EXPECT_EQ(int32At(bytes, 48), 7);
    // Nothing is set for the eight bytes from 52, yet both integers there must read zero.
    EXPECT_EQ(int32At(bytes, 52), 0);
    EXPECT_EQ(int32At(bytes, 56), 0);
    EXPECT_EQ(bytes[60], 1);
    EXPECT_EQ(int32At(bytes, 61), 72006);
    EXPECT_EQ(int32At(bytes, 65), 8);
    // Skipped is the last byte, at 72 of 73.
    EXPECT_EQ(bytes[72], 1);
}

} // namespace
} // namespace vt
