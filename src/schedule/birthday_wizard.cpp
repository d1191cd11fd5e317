/*
 * Builds the wizard's yearly reminder task. StartBirthdayTask replaces the editor's new task with
 * the wizard defaults, keeping its RowId and ID, and adds the Reminders category.
 * ComposeBirthdayTask sets the description, message, date and warning from the answers.
 * FinishBirthdayTask checks the name and hands the task to the editor's ok. Choices are matched on
 * their leading characters, and the age expression is plain text placed in the message.
 */
#include "schedule/birthday_wizard.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "organiser/category_lists.hpp"
#include "schedule/task_texts.hpp"

#include <string>

namespace vt {
namespace {

namespace t = birthday_texts;

// The widest description a task holds, in bytes.
constexpr std::size_t kDescriptionWidth = 40;

// Whether `value` begins with the first `count` characters of `text` (as the wizard compares
// its choices: on a fixed number of characters).
bool beginsWith(std::string_view value, std::string_view text) {
    // Only the length of `text` is compared: "Anniversary party" matches "Anniversary", but a
    // shorter value such as "Anni" does not.
    return value.substr(0, text.size()) == text;
}

// For 31 October 1959 this gives "[= AGE(DATE(10,31,1959),TODAY())]": month, day, year, unpadded.
std::string ageExpression(DayNumber date) {
    return "[= AGE(DATE(" + std::to_string(MONTH(date)) + "," + std::to_string(DAY(date)) + "," +
           std::to_string(YEAR(date)) + "),TODAY())]";
}

} // namespace

void PrimeBirthdayTask(ScheduleRecord& task, const Clock& clock) {
    task.Date = clock.today();
    task.Time = kBirthdayTime;
    task.ScheduleType = std::string(t::kScheduleType);
    task.EveryLast = 1;
    task.Warn = 1;
    task.TaskType = std::string(kTaskTypeDisplayMessage);
    task.Every = 1;
    task.EveryType = std::string(t::kEveryType);
    task.Category = std::string(t::kCategory);
}

bool EnsureRemindersCategory(RecordStore& store) {
    // False both when the category already exists and when AddCategory reports anything other than
    // Done.
    return AddCategory(store, CategoryList::Task, t::kCategory) == CategoryChange::Done;
}

DayNumber NextOccasionDate(DayNumber date, DayNumber today) {
    const DayNumber thisYear = MakeDate(MONTH(date), DAY(date), YEAR(today));
    // For a date of 10 March and today 10 March 2024 the result is 10 March 2025. If today were 9
    // March 2024, the result would be 10 March 2024.
    if (today >= thisYear) {
        return MakeDate(MONTH(date), DAY(date), YEAR(today) + 1);
    }
    return thisYear;
}

void ComposeBirthdayTask(ScheduleRecord& task, const BirthdayAnswers& answers, DayNumber today) {
    // The description keeps the name's trailing blanks, while the message uses the trimmed copy.
    const std::string name(cutToWidth(answers.name, kBirthdayNameWidth));
    const std::string trimmed(clipTrailingBlanks(name));
    const std::string_view occasion = cutToWidth(answers.occasion, kBirthdayOccasionWidth);
    // An age is produced only for an exact answer with a date. The birthday message then adds the
    // "Age: " label, while the other occasions append the bare expression, which is empty
    // otherwise.
    const bool exact = beginsWith(answers.knowledge, t::kKnowledgeExact) && answers.date != kNoDate;
    const std::string age = exact ? ageExpression(answers.date) : std::string();

    std::string description;
    std::string message;
    if (beginsWith(occasion, t::kOccasionAnniversary)) {
        description = std::string(t::kAnniversaryDescription) + name;
        message = "It's " + trimmed + "'s anniversary today!" + std::string(t::kLineBreaks) + age;
    } else if (beginsWith(occasion, t::kOccasionOther)) {
        description = std::string(t::kOtherDescription) + name;
        message = trimmed + " is today!" + std::string(t::kLineBreaks) + age;
    } else {
        description = std::string(t::kBirthdayDescription) + name;
        message = "It's " + trimmed + "'s birthday today!" + std::string(t::kLineBreaks) +
                  (exact ? std::string(t::kAgeLabel) + age : std::string());
    }
    // A prefix such as "Anniversary: " (13 bytes) plus a 40-byte name exceeds the width, so the
    // end is cut.
    task.Description = std::string(cutToWidth(description, kDescriptionWidth));
    task.Message = std::move(message);

    if (answers.date == kNoDate) {
        return;
    }
    task.Date = NextOccasionDate(answers.date, today);
    task.Time = kBirthdayTime;
    // A warning turned off (or set to no days) after an earlier compose must not stay behind.
    if (answers.advanceWarning && answers.daysInAdvance != 0) {
        // A date of 15 June with 7 days in advance gives a warning on 8 June at 06:00.
        task.AdvanceWarnDate = task.Date - answers.daysInAdvance;
        task.AdvanceWarnTime = task.Time;
    } else {
        task.AdvanceWarnDate = kNoDate;
        task.AdvanceWarnTime = kNoTime;
    }
    // Reset on every compose that has a date, whether or not a warning is set.
    task.AdvanceWarned = 0;
}

bool CheckBirthdayAnswers(const BirthdayAnswers& answers, Dialogs& dialogs) {
    if (!clipTrailingBlanks(answers.name).empty()) {
        return true;
    }
    std::string text(t::kMustBeEntered);
    // "@PROMPT" is 7 characters, giving "Birthday celebrant's name must be entered."
    text.replace(text.find("@PROMPT"), 7, t::kNamePrompt);
    dialogs.message(std::string(t::kMissingInformationTitle), text, MessageIcon::Warning);
    return false;
}

TaskEditorRequest BirthdayWizardRequest() {
    TaskEditorRequest request;
    request.request = EditRequest::Insert;
    request.primeTaskType = std::string(kTaskTypeDisplayMessage);
    return request;
}

void StartBirthdayTask(TaskEditor& editor, const Clock& clock, RecordStore& store) {
    // The editor's own defaults are replaced whole; only the reservation it made stays.
    ScheduleRecord task;
    // Only the row and ID the editor reserved are carried over; every other field comes from
    // PrimeBirthdayTask.
    task.RowId = editor.task().RowId;
    task.ID = editor.task().ID;
    PrimeBirthdayTask(task, clock);
    editor.task() = task;
    // Whether the category had to be added is not used here.
    EnsureRemindersCategory(store);
}

BirthdayFinishResult FinishBirthdayTask(TaskEditor& editor, const BirthdayAnswers& answers,
                                        Dialogs& dialogs) {
    if (!CheckBirthdayAnswers(answers, dialogs)) {
        return {BirthdayFinish::NameMissing, std::nullopt};
    }
    // Cleared before ok so the stored task is not disabled.
    editor.task().Disabled = 0;
    // A returned field means the editor kept the task open there.
    if (const auto field = editor.ok()) {
        return {BirthdayFinish::Incomplete, field};
    }
    return {BirthdayFinish::Saved, std::nullopt};
}

} // namespace vt
