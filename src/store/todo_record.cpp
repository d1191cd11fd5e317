#include "store/todo_record.hpp"

namespace vt {

const TableLayout<TodoRecord>& RecordLayout<TodoRecord>::get() {
    using R = TodoRecord;
    using enum FieldType;
    // The function-local static is built on the first call only, and every caller receives a
    // reference to that same object.
    static const TableLayout<R> layout{
        .table = "TODO",
        .size = 152,
        .fields =
            {
                {"Done", Byte, 0, 1, &R::Done},
                {"Priority", Byte, 1, 1, &R::Priority},
                {"Category", Text, 2, 20, &R::Category},
                {"ToDo", Text, 22, 80, &R::ToDo},
                {"CompletionDate", Date, 102, 4, &R::CompletionDate},
                {"CompletionTime", Time, 106, 4, &R::CompletionTime},
                {"ChangedBy", Text, 110, 30, &R::ChangedBy},
                {"ChangedDate", Date, 140, 4, &R::ChangedDate},
                {"ChangedTime", Time, 144, 4, &R::ChangedTime},
                {"FirstID", Int32, 148, 4, &R::FirstID},
            },
        .memos = {{"Notes", 4096, &R::Notes}, {"Resolution", 1000, &R::Resolution}},
        .keys =
            {
                {"KEYDONE", {"Done"}},
                {"KEYPRIORITY", {"Priority"}},
                {"KEYCATEGORY", {"Category"}},
                {"KEYTODO", {"ToDo"}},
            },
        .autoId = {},
    };
    return layout;
}

} // namespace vt
