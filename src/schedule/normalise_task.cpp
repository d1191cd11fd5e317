/*
 * Fills in the missing fields of a task record before it is saved and checks the ID the store gave
 * it. NormaliseTask sets a placeholder command and builds a description from the task type through
 * describe, cut to the Description width taken from the record layout. It then sets the default
 * category, stamps who changed the task and when, and fills FirstID. Exceptions are applied last,
 * so they see the completed record. CheckAssignedId reports a zero ID through a dialog.
 */
#include "schedule/normalise_task.hpp"

#include "core/fixed_text.hpp"
#include "schedule/task_texts.hpp"
#include "store/record_layout.hpp"

#include <stdexcept>
#include <string_view>

namespace vt {
namespace {

bool isBlank(std::string_view text) {
    return clipTrailingBlanks(text).empty();
}

bool is(std::string_view value, std::string_view text) {
    return clipTrailingBlanks(value) == text;
}

// The byte width of a SCHEDULE field, taken from the record's layout so the two never disagree.
std::size_t widthOf(std::string_view column) {
    // A linear search on each call; a column name missing from the layout throws logic_error.
    for (const auto& field : layoutOf<ScheduleRecord>().fields) {
        if (field.name == column) {
            return static_cast<std::size_t>(field.width);
        }
    }
    throw std::logic_error("SCHEDULE has no field " + std::string(column));
}

std::string joined(std::string_view prefix, std::string_view rest) {
    std::string text(prefix);
    text += rest;
    return text;
}

// Runs after the command has been filled in, so a Run Program task that had a blank command now
// has kNoProgramCommand and gets the script description with today's date. Every type not listed,
// including Both, gets the fixed text.
std::string describe(const ScheduleRecord& task, const NormaliseContext& context) {
    const std::string_view type = clipTrailingBlanks(task.TaskType);
    if (type == kTaskTypeNone) {
        return joined(kReminderDescriptionPrefix, task.Message);
    }
    if (type == kTaskTypeDisplayMessage) {
        return joined(kMessageDescriptionPrefix, task.Message);
    }
    if (type == kTaskTypeHotKey) {
        return joined(kHotKeyDescriptionPrefix, std::to_string(task.ID));
    }
    if (type == kTaskTypeRunProgram) {
        if (EqualIgnoringCase(clipTrailingBlanks(task.Command), kNoProgramCommand)) {
            return joined(kScriptDescriptionPrefix,
                          FMTDATE(context.clock.today(), context.dateStyle));
        }
        return joined(kRunDescriptionPrefix, task.Command);
    }
    return std::string(kBothDescription);
}

} // namespace

void NormaliseTask(ScheduleRecord& task, const NormaliseContext& context,
                   TaskExceptions& exceptions) {
    if (isBlank(task.Command) &&
        (is(task.TaskType, kTaskTypeRunProgram) || is(task.TaskType, kTaskTypeBoth) ||
         is(task.TaskType, kTaskTypeHotKey))) {
        // A blank command becomes the placeholder only for the types that would run a program.
        task.Command = kNoProgramCommand;
    }

    if (isBlank(task.Description)) {
        task.Description = cutToWidth(describe(task, context), widthOf("Description"));
    }

    if (isBlank(task.Category)) {
        task.Category = kDefaultCategory;
    }

    task.ChangedBy = cutToWidth(context.userId, widthOf("ChangedBy"));
    task.ChangedDate = context.clock.today();
    task.ChangedTime = context.clock.now();
    // FirstID copies the ID only while it is 0; a task whose ID is still 0 keeps 0.
    if (task.FirstID == 0) {
        task.FirstID = task.ID;
    }

    // Comes last so the exception rules see the command, description and stamps already set.
    exceptions.ApplyExceptions(task);
}

bool CheckAssignedId(const ScheduleRecord& task, Dialogs& dialogs) {
    if (task.ID != 0) {
        return true;
    }
    dialogs.message(std::string(kInternalErrorTitle), std::string(kAutoIncrementErrorText),
                    MessageIcon::Error);
    return false;
}

} // namespace vt
