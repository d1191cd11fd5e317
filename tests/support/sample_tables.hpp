#pragma once
// Two small record types for store tests: TASKS (auto-numbered, keys over flags, dates and
// text, a memo) and NOTES (no auto number: the hidden row id is the position).

#include "store/record_layout.hpp"
#include "store/store_schema.hpp"

#include <cstdint>
#include <string>
#include <tuple>

namespace vt::test {

struct SampleTask : StoredRecord {
    std::int32_t ID = 0;
    std::string Title; // 10 bytes
    std::uint8_t Disabled = 0;
    std::int32_t Date = 0;
    std::int32_t Time = 0;
    std::string Tag;  // zero terminated, 6 bytes: at most 5
    std::string Note; // memo, at most 8 bytes
};

struct SampleNote : StoredRecord {
    std::string Name;  // 8 bytes
    std::string Value; // 16 bytes
};

// The sample schema: TASKS and NOTES.
StoreSchema sampleSchema();

} // namespace vt::test

namespace vt {

template <> struct RecordLayout<test::SampleTask> {
    static const TableLayout<test::SampleTask>& get() {
        using R = test::SampleTask;
        using enum FieldType;
        static const TableLayout<R> layout{
            .table = "TASKS",
            .size = 37,
            .fields =
                {
                    {"ID", Int32, 0, 4, &R::ID},
                    {"Title", Text, 4, 10, &R::Title},
                    {"Disabled", Byte, 14, 1, &R::Disabled},
                    {"Date", Date, 15, 4, &R::Date},
                    {"Time", Time, 19, 4, &R::Time},
                    {"", Spaces, 23, 8, {}},
                    {"Tag", ZText, 31, 6, &R::Tag},
                },
            .memos = {{"Note", 8, &R::Note}},
            .keys =
                {
                    {"KEYID", {"ID"}, true},
                    {"KEYDATEENABLED", {"Disabled", "Date", "Time"}},
                    {"KEYTITLE", {"Title"}},
                },
            .autoId = "ID",
        };
        return layout;
    }
};

template <> struct RecordLayout<test::SampleNote> {
    static const TableLayout<test::SampleNote>& get() {
        using R = test::SampleNote;
        using enum FieldType;
        static const TableLayout<R> layout{
            .table = "NOTES",
            .size = 24,
            .fields =
                {
                    {"Name", Text, 0, 8, &R::Name},
                    {"Value", Text, 8, 16, &R::Value},
                },
            .memos = {},
            .keys = {{"KEYNAME", {"Name"}, true}},
            .autoId = {},
        };
        return layout;
    }
};

} // namespace vt

inline vt::StoreSchema vt::test::sampleSchema() {
    return schemaOf<std::tuple<SampleTask, SampleNote>>();
}
