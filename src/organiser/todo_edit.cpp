#include "organiser/todo_edit.hpp"

#include "core/fixed_text.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

namespace vt {

TodoEdit::TodoEdit(TodoRecord item)
    : m_item(std::move(item))
    , m_doneWhenOpened(m_item.Done != 0) {
    if (clipTrailingBlanks(m_item.Category).empty()) {
        m_item.Category = std::string(todo_texts::kGeneral);
    }
}

void TodoEdit::setDone(bool done, const Clock& clock) {
    const bool wasTicked = m_item.Done != 0;
    m_item.Done = done ? 1 : 0;
    // An item opened as done keeps its old completion stamp when untick and re-tick. An item
    // opened not done is stamped again at each new tick.
    if (done && !wasTicked && !m_doneWhenOpened) {
        m_item.CompletionDate = clock.today();
        m_item.CompletionTime = clock.now();
    }
}

std::string TodoEdit::missingField() const {
    if (clipTrailingBlanks(m_item.ToDo).empty()) {
        return std::string(todo_texts::kToDoPrompt);
    }
    return {};
}

bool TodoEdit::save(RecordStore& store, const Clock& clock, const std::string& userId,
                    Dialogs& dialogs) {
    if (const auto missing = missingField(); !missing.empty()) {
        dialogs.message(std::string(todo_texts::kMissingInformationTitle),
                        missing + std::string(todo_texts::kMustBeEntered), MessageIcon::Warning);
        return false;
    }
    // The copy means a failed save leaves the edited item and its stamps unchanged.
    TodoRecord saved = m_item;
    saved.ChangedBy = userId;
    saved.ChangedDate = clock.today();
    saved.ChangedTime = clock.now();
    Transaction transaction(store);
    Table<TodoRecord> items(store);
    if (saved.FirstID == 0) {
        // The count is taken inside the transaction before the add, so a new item saved into a
        // file of 7 items gets FirstID 7.
        saved.FirstID = static_cast<std::int32_t>(items.count());
    }
    if (saved.RowId == 0) {
        items.add(saved);
    } else {
        items.put(saved);
    }
    transaction.commit();
    // The held item gets its new position and stamps only after the commit succeeds.
    m_item = saved;
    return true;
}

} // namespace vt
