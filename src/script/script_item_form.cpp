/*
 * Holds the item editor's rules that need no window. NewScriptItem and UnattachedItemMessage come
 * before an item is shown. ShowScriptItem turns a stored record into a ScriptItemForm, filling
 * empty choices and mapping aliases and unknown actions onto what the form can select.
 * CompleteScriptItemForSave then writes the form's action back into the record and stamps it with
 * the user, the date and the time.
 */
#include "script/script_item_form.hpp"

#include "core/fixed_text.hpp"
#include "script/script_actions.hpp"

#include <algorithm>
#include <cctype>

namespace vt {
namespace {

namespace a = script_actions;
namespace c = script_choices;
namespace t = script_item_texts;

// The width of SCR:ChangedBy.
constexpr std::size_t kChangedByWidth = 30;

// The stored text is clipped before comparing, but the comparison stays case-sensitive, so "copy"
// is not in the list.
bool listed(std::span<const std::string_view> list, std::string_view text) {
    return std::find(list.begin(), list.end(), clipTrailingBlanks(text)) != list.end();
}

// A field holding only blanks counts as empty and is overwritten.
void fillWhenEmpty(std::string& field, std::string_view value) {
    if (clipTrailingBlanks(field).empty()) {
        field = value;
    }
}

// Only the first letter decides, in either case: "a…" gives Append and "j…" gives Jump to, while
// an empty path or any other letter gives Insert.
std::string_view startScriptMode(std::string_view stored) {
    const char first =
        stored.empty()
            ? ' '
            : static_cast<char>(std::toupper(static_cast<unsigned char>(stored.front())));
    if (first == 'A') {
        return c::kAppend;
    }
    if (first == 'J') {
        return c::kJumpTo;
    }
    return c::kInsert;
}

} // namespace

ScriptingRecord NewScriptItem(std::int32_t taskId) {
    ScriptingRecord item;
    item.ID = taskId;
    item.Action = a::kSendKeys;
    item.WindowExistance = c::kWindowExists;
    item.IfTimeElapsed = c::kGreaterThanNew;
    item.TimeElapsed = kNewItemTimeElapsed;
    return item;
}

std::optional<FileMessage> UnattachedItemMessage(const ScriptingRecord& item,
                                                 std::int32_t currentTaskId) {
    if (item.ID != 0) {
        return std::nullopt;
    }
    return FileMessage{std::string(t::kInternalErrorTitle),
                       std::string(t::kUnattached) + std::to_string(currentTaskId)};
}

ScriptItemForm ShowScriptItem(ScriptingRecord item) {
    ScriptItemForm form;
    // Trailing blanks are clipped from the stored name before any comparison, so "Wait   " is
    // treated as Wait.
    const std::string action(clipTrailingBlanks(item.Action));
    form.shownAction = action;
    if (action == a::kWait) {
        fillWhenEmpty(item.DDEApplicationName, c::kEither);
    } else if (action == a::kIfWindow) {
        fillWhenEmpty(item.WindowExistance, c::kExists);
    } else if (action == a::kIfTimeElapsed) {
        fillWhenEmpty(item.IfTimeElapsed, c::kLessThan);
    } else if (action == a::kIfValue) {
        fillWhenEmpty(item.WindowTitleToCheckFor, "=");
        fillWhenEmpty(item.Command, c::kDefaultValueName);
        fillWhenEmpty(item.WaitForWindow, c::kDefaultCompareTo);
    } else if (action == a::kSetValue) {
        if (!listed(SetValueKinds(), item.DDEType)) {
            item.DDEType = c::kSetPlainValue;
            // An unknown kind also loses its INI file and section, so leftovers from another kind
            // are not shown as INI settings.
            item.DDEApplicationName.clear();
            item.DDEApplicationTopic.clear();
        }
    } else if (action == a::kFileActions) {
        // "File Exists" is another spelling of "If File Exists"; keeping its meaning matters
        // more than the letter of the list.
        if (clipTrailingBlanks(item.DDEType) == "File Exists") {
            item.DDEType = "If File Exists";
        } else if (!listed(FileActionKinds(), item.DDEType)) {
            item.DDEType = c::kCopy;
        }
    } else if (action == a::kStartScript) {
        item.Path = startScriptMode(item.Path);
    } else if (action == a::kSendKeystrokes) {
        // The alias is shown as Send Keys, and saving writes Send Keys back, so the stored alias
        // is rewritten on the first save.
        form.shownAction = a::kSendKeys;
    }
    const bool dde = action == a::kDde || action == a::kDdeLong;
    // DDE names keep their own shown action even though the editor does not offer them; Exit
    // Script and unknown names go to the Other tab with their stored name.
    if (!dde && (action == a::kExitScript || !IsCatalogueAction(action))) {
        form.shownAction = a::kOther;
        form.otherName = action;
    }
    form.item = std::move(item);
    return form;
}

std::optional<FileMessage> CompleteScriptItemForSave(ScriptItemForm& form, std::string_view userId,
                                                     DayNumber today, TimeOfDay now) {
    std::optional<FileMessage> error;
    auto& item = form.item;
    if (form.shownAction == a::kOther) {
        const auto name = clipTrailingBlanks(form.otherName);
        // A blank choice or the placeholder itself counts as no name; the item is still given
        // action "Other" and the error is returned for the caller to show.
        if (name.empty() || name == a::kOther) {
            item.Action = a::kOther;
            error = FileMessage{std::string(t::kErrorTitle), std::string(t::kOtherNotRecorded)};
        } else {
            item.Action = name;
        }
    } else {
        item.Action = form.shownAction;
    }
    // The user id is cut to the field's 30-byte width.
    item.ChangedBy = cutToWidth(userId, kChangedByWidth);
    item.ChangedDate = today;
    item.ChangedTime = now;
    // Only a record that has no first task yet takes its current task, so copies keep their
    // original first task.
    if (item.FirstTaskID == 0) {
        item.FirstTaskID = item.ID;
    }
    return error;
}

FileMessage MissingInformationMessage(std::string_view prompt) {
    return FileMessage{std::string(t::kMissingInformationTitle),
                       std::string(prompt) + std::string(t::kMustBeEntered)};
}

} // namespace vt
