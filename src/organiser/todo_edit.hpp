#pragma once
// The to-do form's rules over one item: "General" for a blank category, the completion stamp
// when "Done" is ticked, the required "To Do" text, and the change stamps and first number on
// saving.

#include "platform/clock.hpp"
#include "platform/dialogs.hpp"
#include "store/record_store.hpp"
#include "store/todo_record.hpp"

#include <string>
#include <string_view>

namespace vt {

namespace todo_texts {
inline constexpr std::string_view kGeneral = "General";
inline constexpr std::string_view kMissingInformationTitle = "Missing Information";
inline constexpr std::string_view kMustBeEntered = " must be entered.";
inline constexpr std::string_view kToDoPrompt = "To Do";
} // namespace todo_texts

class TodoEdit {
public:
    // Opens `item` (a new one has no store position): a blank category becomes "General".
    explicit TodoEdit(TodoRecord item);

    // The item as edited so far.
    const TodoRecord& item() const { return m_item; }
    TodoRecord& item() { return m_item; }
    // Whether the item was done when the form opened.
    bool wasDoneWhenOpened() const { return m_doneWhenOpened; }

    // Ticks or clears "Done"; ticking an item that was not done when the form opened stamps
    // its completion date and time with today and now.
    void setDone(bool done, const Clock& clock);

    // The prompt of the required field left blank ("To Do"); empty when none is.
    std::string missingField() const;

    // Saves the item: a blank "To Do" shows "Missing Information" and saves nothing (false);
    // otherwise ChangedBy = `userId`, ChangedDate/Time = today/now, FirstID (when 0) = the
    // number of items in the file, and the item is added or written back (true). Throws
    // StoreError; nothing is changed then.
    bool save(RecordStore& store, const Clock& clock, const std::string& userId, Dialogs& dialogs);

private:
    TodoRecord m_item;
    bool m_doneWhenOpened;
};

} // namespace vt
