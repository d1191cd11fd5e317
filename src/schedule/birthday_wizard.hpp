#pragma once
// The birthday and anniversary wizard's rules: a yearly "Display Message" task in the category
// "Reminders", its description and message composed from a few answers (the message may carry an
// age expression that is evaluated when the message is shown), on the next date of the occasion
// at 06:00, with an optional advance warning.

#include "core/day_number.hpp"
#include "platform/clock.hpp"
#include "platform/dialogs.hpp"
#include "schedule/task_editor.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

namespace birthday_texts {
inline constexpr std::string_view kTitle = "Birthday/Anniversary Wizard";
inline constexpr std::string_view kCategory = "Reminders";
inline constexpr std::string_view kScheduleType = "Yearly";
inline constexpr std::string_view kEveryType = "year(s)";

inline constexpr std::string_view kOccasionBirthday = "Birthday";
inline constexpr std::string_view kOccasionAnniversary = "Anniversary";
inline constexpr std::string_view kOccasionOther = "Other";
inline constexpr std::string_view kKnowledgeExact = "Exact";
inline constexpr std::string_view kKnowledgeMonthAndDay = "Birthday";

// The answers' prompts and choices as the first page shows them.
inline constexpr std::string_view kNamePrompt = "Birthday celebrant's name";
inline constexpr std::string_view kExactChoice = "I know the e&xact birthdate";
inline constexpr std::string_view kMonthAndDayChoice = "I only know the &month and day";
inline constexpr std::string_view kDatePrompt = "Exact birthdate or next birthday";
inline constexpr std::string_view kWarningChoice = "I need an &advanced warning";
inline constexpr std::string_view kDaysPrompt = "number of days in advance";

inline constexpr std::string_view kMissingInformationTitle = "Missing Information";
inline constexpr std::string_view kMustBeEntered = "@PROMPT must be entered.";

// The composed texts.
inline constexpr std::string_view kBirthdayDescription = "Birthday: ";
inline constexpr std::string_view kAnniversaryDescription = "Anniversary: ";
inline constexpr std::string_view kOtherDescription = "Event: ";
inline constexpr std::string_view kLineBreaks = "\r\n\r\n";
inline constexpr std::string_view kAgeLabel = "Age: ";
} // namespace birthday_texts

// The widths of the answers, in bytes.
inline constexpr std::size_t kBirthdayNameWidth = 40;
inline constexpr std::size_t kBirthdayOccasionWidth = 20;

// The time of day of every task the wizard makes: 06:00.
inline constexpr TimeOfDay kBirthdayTime = 6 * kOneHour + 1;

// What the user answers on the first page (held by the window, not stored).
struct BirthdayAnswers {
    std::string name;                                       // required
    std::string knowledge{birthday_texts::kKnowledgeExact}; // "Exact" or "Birthday"
    DayNumber date = kNoDate;                               // the birthdate or next birthday
    bool advanceWarning = false;
    std::uint8_t daysInAdvance = 0;
    std::string occasion{birthday_texts::kOccasionBirthday}; // "Birthday", "Anniversary", "Other"
};

// Fills a new task with the wizard's defaults: today at 06:00, Yearly every 1 year, warn if
// missed, "Display Message", category "Reminders".
void PrimeBirthdayTask(ScheduleRecord& task, const Clock& clock);

// Adds the task category "Reminders" when the category list lacks it; returns whether it was
// added. Throws StoreError.
bool EnsureRemindersCategory(RecordStore& store);

// The date the occasion of `date` falls on next: its month and day in the year of `today`, or in
// the following year when `today` is on or after that (29 February of a common year is 1 March).
DayNumber NextOccasionDate(DayNumber date, DayNumber today);

// Composes the task from `answers`: description and message by occasion and knowledge, the next
// occasion date at 06:00, and the advance warning (the set number of days before at 06:00, or
// none). Without a date only the description and the message are composed.
void ComposeBirthdayTask(ScheduleRecord& task, const BirthdayAnswers& answers, DayNumber today);

// Whether the answers can be finished: a name is required; shows "Missing Information" otherwise.
bool CheckBirthdayAnswers(const BirthdayAnswers& answers, Dialogs& dialogs);

// The editor request the wizard opens a TaskEditor with: a new "Display Message" task.
TaskEditorRequest BirthdayWizardRequest();

// Gives the new task of an opened insert on `editor` the wizard's defaults (PrimeBirthdayTask;
// the ID the editor reserved is kept) and adds "Reminders" when missing. Throws StoreError.
void StartBirthdayTask(TaskEditor& editor, const Clock& clock, RecordStore& store);

// How finishing the wizard ended.
enum class BirthdayFinish {
    Saved,       // the task is stored and the frame told
    NameMissing, // "Missing Information" was shown: the name is required
    Incomplete,  // the editor's checks kept it open at `field` (the alarm file) or the store failed
};

struct BirthdayFinishResult {
    BirthdayFinish outcome = BirthdayFinish::Saved;
    std::optional<EditorField> field;
};

// Finish: checks the name, clears Disabled, and completes the task through the editor
// (NormaliseTask and the write of CompleteTaskEdit, the frame's refresh).
BirthdayFinishResult FinishBirthdayTask(TaskEditor& editor, const BirthdayAnswers& answers,
                                        Dialogs& dialogs);

} // namespace vt
