/*
 * Drives one edit of a schedule task, from opening through to OK or cancel. open() dispatches on
 * the request. An insert builds the task from defaults or from a copied source, then reserves a
 * disabled record at once (prime) so the task has an ID. Change and view load the stored task,
 * while delete asks the user and removes it. While the dialog runs, the Changed and Accepted
 * handlers adjust dependent fields of m_task, and ok() checks the required fields before saving
 * through CompleteTaskEdit. cancel() removes the reservation of an abandoned insert, guided by
 * m_primed and m_completed.
 */
#include "schedule/task_editor.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "platform/ini_file.hpp"
#include "schedule/delete_task.hpp"
#include "schedule/recurrence_texts.hpp"
#include "schedule/schedule_kind.hpp"
#include "schedule/schedule_summary.hpp"
#include "schedule/task_editor_texts.hpp"
#include "schedule/task_texts.hpp"
#include "store/category_record.hpp"
#include "store/file_messages.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"

#include <array>

namespace vt {
namespace t = task_editor_texts;

namespace {

// A new task starts this far after the moment it is made.
constexpr TimeOfDay kNewTaskLead = 5 * kOneMinute;
// The time of a reminder ("None"): five seconds before midnight, so it is due at the end of its
// day.
constexpr TimeOfDay kReminderTime = 8639500;
// Descriptions derived from a message or a command are cut to this many bytes.
constexpr std::size_t kDescriptionWidth = 40;
// Alarm file paths are cut to this many bytes wherever they are set.
constexpr std::size_t kAlarmFileWidth = 254;
constexpr std::string_view kProgramDescriptionPrefix = "Program: ";
// This is the key name used for every lookup of a task by its ID.
constexpr std::string_view kIdKey = "KEYID";

bool isBlank(std::string_view text) {
    return clipTrailingBlanks(text).empty();
}

bool is(std::string_view value, std::string_view text) {
    return clipTrailingBlanks(value) == text;
}

// The first "@PROMPT" in kMissingTemplate is replaced with the prompt text.
std::string replacePrompt(std::string_view prompt) {
    std::string text(t::kMissingTemplate);
    const auto at = text.find("@PROMPT");
    text.replace(at, std::string_view("@PROMPT").size(), prompt);
    return text;
}

} // namespace

// The checks run in order, so a missing source ID is reported before a missing new ID. nullopt
// means the copy may go ahead.
std::optional<std::string_view> CopyIdProblem(std::int32_t newId, std::int32_t sourceId) {
    if (sourceId == 0) {
        return t::kSourceIdUnassigned;
    }
    if (newId == 0) {
        return t::kNewIdUnassigned;
    }
    if (newId == sourceId) {
        return t::kIdsMatch;
    }
    return std::nullopt;
}

// Steps back `days` days, then `hundredths` hundredths of a second. An unset time moves only the
// date. When the subtraction leaves the time at zero or below, kEndOfDay is added and the date
// moves back one day, repeating until the time is at least 1. For example, a time of 10 less 30
// hundredths becomes -20 + kEndOfDay on the previous day.
Moment MomentBefore(DayNumber date, TimeOfDay time, std::int32_t days, std::int32_t hundredths) {
    if (time == kNoTime) {
        return {date - days, kNoTime};
    }
    Moment moment = FIXDATE(date - days, time);
    moment.time -= hundredths;
    while (moment.time < 1) {
        moment.time += kEndOfDay;
        --moment.date;
    }
    return FIXDATE(moment.date, moment.time);
}

TaskEditor::TaskEditor(TaskEditorServices services, TaskEditorRequest request)
    : m_services(std::move(services))
    , m_request(std::move(request)) {}

EditorOpen TaskEditor::open() {
    // View never asks to unlock. Any other request is refused when an unlock callback exists and
    // returns false.
    if (m_request.request != EditRequest::View && m_services.unlock && !m_services.unlock()) {
        return EditorOpen::Closed;
    }
    switch (m_request.request) {
    case EditRequest::Insert:
        return openInsert();
    case EditRequest::Delete:
        return deleteTask();
    case EditRequest::Change:
    case EditRequest::View:
        return openExisting();
    }
    return EditorOpen::Closed;
}

EditorOpen TaskEditor::openInsert() {
    const std::string primeType = m_request.primeTaskType;
    // The prime text picks the mode, and any other value leaves m_mode unchanged.
    if (primeType == t::kReschedulePrime) {
        m_mode = EditorMode::Reschedule;
    } else if (primeType == kTaskTypeRunProgram) {
        m_mode = EditorMode::ProgramWizard;
    } else if (primeType == kTaskTypeDisplayMessage) {
        m_mode = EditorMode::MessageWizard;
    }
    // A reschedule counts as copying even with sourceId 0. In that case no source is read, the
    // defaults are used, and the ID check below reports the unassigned source.
    const bool copying = m_request.sourceId != 0 || m_mode == EditorMode::Reschedule;
    try {
        if (copying && m_request.sourceId != 0) {
            Table<ScheduleRecord> schedule(m_services.store);
            ScheduleRecord probe;
            probe.ID = m_request.sourceId;
            const auto source = schedule.getByKey(kIdKey, probe);
            if (!source) {
                m_services.dialogs.message(std::string(t::kErrorTitle),
                                           "Task #" + std::to_string(m_request.sourceId) +
                                               " no longer exists.",
                                           MessageIcon::Error);
                return EditorOpen::Closed;
            }
            m_task = *source;
            // The copy is a task of its own: its own ID and history, no run yet, and not the
            // holder of the source's one-time shifted copy.
            m_task.RowId = 0;
            // With RowId and ID at zero, prime's add gives the copy a record of its own.
            m_task.ID = 0;
            m_task.FirstID = 0;
            m_task.ShiftedID = 0;
            m_task.LastRunDate = kNoDate;
            m_task.LastRunTime = kNoTime;
            m_task.Skipped = 0;
        } else {
            // An empty prime type and the reschedule marker both start a kTaskTypeBoth task, while
            // a wizard type is used as given.
            newTaskDefaults(primeType.empty() || primeType == t::kReschedulePrime ? kTaskTypeBoth
                                                                                  : primeType);
        }
        // These resets apply to copies too, so a copied task that was completed or warned starts
        // afresh.
        m_task.Completed = 0;
        m_task.AdvanceWarned = 0;
        // The reservation is made inside the try, so a store failure closes the editor before any
        // ID is used.
        prime();
    } catch (const StoreError& error) {
        showStoreError(error);
        return EditorOpen::Closed;
    }
    if (copying) {
        // Script items are copied only when both IDs are set and differ. A failed copy is shown,
        // but the editor still opens.
        if (const auto problem = CopyIdProblem(m_task.ID, m_request.sourceId)) {
            m_services.dialogs.message(std::string(kInternalErrorTitle), std::string(*problem),
                                       MessageIcon::Error);
        } else if (m_services.copyScriptItems) {
            try {
                m_services.copyScriptItems(m_request.sourceId, m_task.ID);
            } catch (const StoreError& error) {
                showStoreError(error);
            }
        }
    }
    // The snapshot is taken after priming, so it already carries the new ID.
    m_original = m_task;
    return EditorOpen::Ready;
}

void TaskEditor::newTaskDefaults(std::string_view taskType) {
    m_task = ScheduleRecord{};
    m_task.TaskType = taskType;
    // A given dateToUse takes the place of today.
    const DayNumber day =
        m_request.dateToUse != kNoDate ? m_request.dateToUse : m_services.clock.today();
    // Five minutes after now may be tomorrow.
    const Moment start = FIXDATE(day, m_services.clock.now() + kNewTaskLead);
    m_task.Date = start.date;
    m_task.Time = start.time;
    m_task.ScheduleType = kScheduleDayOfWeek;
    m_task.Monday = m_task.Tuesday = m_task.Wednesday = m_task.Thursday = m_task.Friday = 1;
    m_task.Saturday = m_task.Sunday = 0;
    m_task.EveryLast = 1;
    m_task.Warn = 1;
    m_task.Every = 1;
    m_task.EveryType = kEveryTypes[1]; // "hour(s)"
    // The category last saved for this task type wins. When none was remembered the first category
    // in the list is used, and with an empty list the category stays blank.
    m_task.Category = m_services.config.GETCONFIG(CategoryConfigKey(taskType));
    m_categoryRemembered = !isBlank(m_task.Category);
    if (!m_categoryRemembered) {
        const auto all = categories();
        if (!all.empty()) {
            m_task.Category = all.front();
        }
    }
}

// Disabled is cleared in memory right after the add, so the saved task will be enabled unless the
// user disables it. m_primed tells cancel that a reservation exists.
void TaskEditor::prime() {
    // The reservation is stored disabled, so the dispatcher never performs a half-made task.
    m_task.Disabled = 1;
    Table<ScheduleRecord>(m_services.store).add(m_task);
    m_task.Disabled = 0;
    m_primed = true;
    // This checks the ID that the add left in m_task.
    CheckAssignedId(m_task, m_services.dialogs);
}

EditorOpen TaskEditor::openExisting() {
    try {
        ScheduleRecord probe;
        probe.ID = m_request.taskId;
        const auto found = Table<ScheduleRecord>(m_services.store).getByKey(kIdKey, probe);
        if (!found) {
            m_services.dialogs.message(std::string(t::kErrorTitle),
                                       "Task #" + std::to_string(m_request.taskId) +
                                           " no longer exists.",
                                       MessageIcon::Error);
            return EditorOpen::Closed;
        }
        // Change and View work on a copy of the stored record, and nothing is written until ok.
        m_task = *found;
    } catch (const StoreError& error) {
        showStoreError(error);
        return EditorOpen::Closed;
    }
    m_original = m_task;
    return EditorOpen::Ready;
}

EditorOpen TaskEditor::deleteTask() {
    // openExisting loads the task, so a missing task or a store error ends the delete with its own
    // message.
    if (openExisting() == EditorOpen::Closed) {
        return EditorOpen::Closed;
    }
    const std::string question = std::string(t::kDeletePrompt) + "\"" +
                                 std::string(clipTrailingBlanks(m_task.Description)) + "\"?";
    // No is the default answer, and any answer other than Yes closes without deleting.
    if (m_services.dialogs.ask(std::string(t::kDeleteTitle), question, Choice::YesNo, Answer::No) !=
        Answer::Yes) {
        return EditorOpen::Closed;
    }
    try {
        DeleteTask(m_services.store, m_task, m_services.deleteScriptItems);
    } catch (const StoreError& error) {
        showStoreError(error);
        return EditorOpen::Closed;
    }
    // The editor reports Closed after a delete either way, and m_deleted tells the caller the task
    // is gone.
    m_deleted = true;
    if (m_services.tasksChanged) {
        m_services.tasksChanged();
    }
    return EditorOpen::Closed;
}

std::string TaskEditor::title() const {
    if (m_mode == EditorMode::ProgramWizard) {
        return std::string(t::kProgramWizardTitle);
    }
    if (m_mode == EditorMode::MessageWizard) {
        return std::string(t::kMessageWizardTitle);
    }
    std::string text;
    // Only the plain editor gets the view prefix, because the wizard modes return fixed titles
    // above.
    if (readOnly()) {
        text = t::kViewPrefix;
    }
    text += m_request.request == EditRequest::Insert ? t::kNewTaskTitle : t::kEditTaskTitle;
    const auto description = clipTrailingBlanks(m_task.Description);
    if (!description.empty()) {
        text += "  (";
        text += description;
        text += ")";
    }
    return text;
}

// Names come in KEYCATEGORY order with blanks clipped. A store error returns whatever was read
// before it, possibly nothing.
std::vector<std::string> TaskEditor::categories() const {
    std::vector<std::string> names;
    try {
        auto cursor = Table<CategoryRecord>(m_services.store).cursor("KEYCATEGORY");
        cursor.setToStart();
        while (auto record = cursor.next()) {
            names.emplace_back(clipTrailingBlanks(record->Category));
        }
    } catch (const StoreError&) {
        // Without the list the category is typed; the save reports a store that fails.
    }
    return names;
}

void TaskEditor::taskTypeChanged() {
    // Only the None type forces the time, and switching to another type leaves kReminderTime in
    // place.
    if (is(m_task.TaskType, kTaskTypeNone)) {
        m_task.Time = kReminderTime;
    }
}

TaskTypeControls TaskEditor::typeControls() const {
    const auto type = clipTrailingBlanks(m_task.TaskType);
    // Program-only types hide the message controls and message-only types hide the program ones.
    // Every other type shows both.
    if (type == kTaskTypeRunProgram || type == kTaskTypeHotKey) {
        return {.program = true, .message = false};
    }
    if (type == kTaskTypeDisplayMessage || type == kTaskTypeNone) {
        return {.program = false, .message = true};
    }
    return {.program = true, .message = true};
}

void TaskEditor::messageChanged() {
    // The description is filled only while it is blank, so a typed description is never
    // overwritten.
    if (isBlank(m_task.Description)) {
        m_task.Description = cutToWidth(clipTrailingBlanks(m_task.Message), kDescriptionWidth);
    }
}

void TaskEditor::commandChanged() {
    if (isBlank(m_task.Description) && !isBlank(m_task.Command)) {
        // A command of "backup.bat" gives "Program: backup.bat", cut to 40 bytes.
        m_task.Description = cutToWidth(std::string(kProgramDescriptionPrefix) +
                                            std::string(clipTrailingBlanks(m_task.Command)),
                                        kDescriptionWidth);
    }
}

void TaskEditor::scheduleTypeChanged() {
    const auto kind = KindOf(m_task);
    // A one-time task cannot expire, so its expiry is cleared.
    if (kind == ScheduleKind::Once) {
        m_task.ExpiryDate = kNoDate;
        m_task.ExpiryTime = kNoTime;
    }
    // For monthly kinds, a MonthRepeat that fails the StartsWithUpper "T" test is reset to
    // kMonthRepeatOnce, and one that passes is kept.
    if ((kind == ScheduleKind::Monthly || kind == ScheduleKind::TwiceMonthly) &&
        !StartsWithUpper(m_task.MonthRepeat, "T")) {
        m_task.MonthRepeat = kMonthRepeatOnce;
    }
}

void TaskEditor::monthRepeatAccepted() {
    if (isBlank(m_task.MonthRepeat)) {
        m_task.MonthRepeat = kMonthRepeatOnce;
    }
}

ScheduleControls TaskEditor::scheduleControls() const {
    const auto kind = KindOf(m_task);
    const bool monthly = kind == ScheduleKind::Monthly || kind == ScheduleKind::TwiceMonthly;
    ScheduleControls controls;
    controls.intervalLabel = monthly ? t::kRepeatPerMonthLabel : t::kEveryLabel;
    // The offset is enabled by the same "T" test that scheduleTypeChanged uses to keep
    // MonthRepeat.
    controls.offsetEnabled = monthly && StartsWithUpper(m_task.MonthRepeat, "T");
    // Weekdays are disabled only for a Day of Month task set to the last day, which is when
    // MatchesSchedule ignores them.
    controls.weekdaysEnabled = !(kind == ScheduleKind::DayOfMonth && m_task.LastDayofMonth != 0);
    return controls;
}

void TaskEditor::intervalChanged() {
    // A positive count of hours turns NoHistory on, and nothing here turns it off again.
    if (m_task.Every > 0 && is(m_task.EveryType, kEveryTypes[1])) {
        m_task.NoHistory = 1;
    }
}

bool TaskEditor::warningActive() const {
    // Any leading number other than 0 in the settings counts as active.
    return leadingNumber(m_services.config.readSettingsIni(std::string(t::kWarningSection),
                                                           std::string(t::kWarningActiveKey))) != 0;
}

void TaskEditor::startDateAccepted() {
    if (m_task.Date == kNoDate) {
        return;
    }
    // A reschedule's date skips the mismatch test. Otherwise the warning is only shown, and the
    // date is kept.
    if (m_mode != EditorMode::Reschedule && !MatchesSchedule(m_task)) {
        m_services.dialogs.message(std::string(t::kWarningTitle), std::string(t::kDateMismatch),
                                   MessageIcon::Warning);
    }
    if (warningActive()) {
        // The lead days and hundredths are read from the settings on each call. The warning moment
        // is recomputed from Date and Time, and its warned flag is cleared.
        const auto days = leadingNumber(m_services.config.readSettingsIni(
            std::string(t::kWarningSection), std::string(t::kDateWarningKey)));
        const auto hundredths = leadingNumber(m_services.config.readSettingsIni(
            std::string(t::kWarningSection), std::string(t::kTimeWarningKey)));
        const Moment warning = MomentBefore(m_task.Date, m_task.Time, days, hundredths);
        m_task.AdvanceWarned = 0;
        m_task.AdvanceWarnDate = warning.date;
        m_task.AdvanceWarnTime = warning.time;
        // The result is not used here. A warning that lands after the task is cleared, with a
        // message.
        checkAdvanceWarning();
    }
}

bool TaskEditor::checkAdvanceWarning() {
    if (m_task.AdvanceWarnDate == kNoDate) {
        return true;
    }
    // A warning at exactly the start is allowed, and only one strictly later is rejected.
    const bool after =
        m_task.AdvanceWarnDate > m_task.Date ||
        (m_task.AdvanceWarnDate == m_task.Date && m_task.AdvanceWarnTime > m_task.Time);
    if (!after) {
        return true;
    }
    m_task.AdvanceWarnDate = kNoDate;
    m_task.AdvanceWarnTime = kNoTime;
    m_services.dialogs.message(std::string(t::kWarningTitle), std::string(t::kWarningAfterTask),
                               MessageIcon::Warning);
    return false;
}

bool TaskEditor::checkExpiry() {
    if (m_task.ExpiryDate == kNoDate) {
        return true;
    }
    // An expiry at exactly the start is kept, and only one strictly earlier is cleared.
    const bool before = m_task.ExpiryDate < m_task.Date ||
                        (m_task.ExpiryDate == m_task.Date && m_task.ExpiryTime < m_task.Time);
    if (!before) {
        return true;
    }
    m_task.ExpiryDate = kNoDate;
    m_task.ExpiryTime = kNoTime;
    m_services.dialogs.message(std::string(t::kWarningTitle), std::string(t::kExpiryBeforeStart),
                               MessageIcon::Warning);
    return false;
}

void TaskEditor::alarmChanged() {
    // This acts only while the alarm is on and no file has been chosen.
    if (m_task.Alarm == 0 || !isBlank(m_task.AlarmFile)) {
        return;
    }
    m_task.AlarmFile = m_services.config.readSettingsIni(std::string(t::kSettingsSection),
                                                         std::string(t::kLastWavKey));
    if (isBlank(m_task.AlarmFile)) {
        // Nothing writes [Settings] any more; the file chosen last is kept in the configuration.
        m_task.AlarmFile = m_services.config.GETCONFIG(std::string(t::kLastWavKey));
    }
    // The path is cut to 254 bytes, whichever source supplied it.
    m_task.AlarmFile = cutToWidth(m_task.AlarmFile, kAlarmFileWidth);
}

void TaskEditor::alarmFileAccepted() {
    // A blank entry is refilled from the last remembered file and nothing is stored. A typed entry
    // becomes the remembered file.
    if (isBlank(m_task.AlarmFile)) {
        m_task.AlarmFile =
            cutToWidth(m_services.config.GETCONFIG(std::string(t::kLastWavKey)), kAlarmFileWidth);
        return;
    }
    try {
        m_services.config.PUTCONFIG(std::string(t::kLastWavKey),
                                    std::string(clipTrailingBlanks(m_task.AlarmFile)));
    } catch (const StoreError& error) {
        showStoreError(error);
    }
}

bool TaskEditor::browseAlarmFile() {
    // The file dialog starts in the folder remembered from the last browse.
    const std::string start = m_services.config.readSettingsIni(std::string(t::kDefaultsSection),
                                                                std::string(t::kWavPathKey));
    const auto chosen = m_services.dialogs.chooseOpenFile(std::string(t::kSelectWavTitle), start,
                                                          std::string(t::kWavFilter));
    if (!chosen) {
        return false;
    }
    m_task.AlarmFile = cutToWidth(*chosen, kAlarmFileWidth);
    // The chosen file's folder is written to the settings INI, then the config reloads so the next
    // read sees it. A failed save only warns.
    IniFile ini(m_services.config.settingsIniPath());
    ini.set(std::string(t::kDefaultsSection), std::string(t::kWavPathKey),
            std::filesystem::path(*chosen).parent_path().string());
    std::string error;
    if (ini.save(&error)) {
        m_services.config.reload();
    } else {
        m_services.dialogs.message(std::string(t::kErrorTitle),
                                   "The folder of the alarm file could not be remembered: " + error,
                                   MessageIcon::Warning);
    }
    // The chosen file is then stored as the last one used.
    alarmFileAccepted();
    return true;
}

bool TaskEditor::scriptAllowed() {
    // Only task types starting with R or B, as StartsWithUpper tests them, allow scripts.
    if (StartsWithUpper(m_task.TaskType, "R") || StartsWithUpper(m_task.TaskType, "B")) {
        return true;
    }
    m_services.dialogs.message(std::string(t::kErrorTitle), std::string(t::kNoScripting),
                               MessageIcon::Error);
    return false;
}

void TaskEditor::showOffsetTips() {
    m_services.dialogs.message(std::string(t::kOffsetTipsTitle), std::string(t::kOffsetTipsText),
                               MessageIcon::Information);
}

void TaskEditor::reportMissing(std::string_view prompt) {
    m_services.dialogs.message(std::string(t::kMissingTitle), replacePrompt(prompt),
                               MessageIcon::Warning);
}

// The checks run in this order and only the first gap is returned, so the user is sent to one
// field at a time.
std::optional<EditorField> TaskEditor::missingField() const {
    if (m_task.Date == kNoDate) {
        return EditorField::Date;
    }
    if (m_task.Time == kNoTime) {
        return EditorField::Time;
    }
    // The interval and the alarm file count only while their controls are in use.
    if (KindOf(m_task) == ScheduleKind::Custom && m_task.Every < 1) {
        return EditorField::Interval;
    }
    if (m_task.Alarm != 0 && isBlank(m_task.AlarmFile)) {
        return EditorField::AlarmFile;
    }
    // The message is required only while the task type shows the message controls.
    if (typeControls().message && isBlank(m_task.Message)) {
        return EditorField::Message;
    }
    return std::nullopt;
}

std::optional<EditorField> TaskEditor::ok() {
    if (readOnly()) {
        return std::nullopt;
    }
    // A blank command is set before the checks run, so even a refused OK leaves kNoProgramCommand
    // in place.
    if (isBlank(m_task.Command)) {
        m_task.Command = kNoProgramCommand;
    }
    if (const auto field = missingField()) {
        // The prompts are indexed by the EditorField value, so this order must follow the enum:
        // Date, Time, Interval, AlarmFile, Message.
        static constexpr std::array<std::string_view, 5> kPrompts{
            t::kDatePrompt, t::kTimePrompt, t::kIntervalPrompt, t::kAlarmFilePrompt,
            t::kMessagePrompt};
        reportMissing(kPrompts[static_cast<std::size_t>(*field)]);
        return field;
    }
    // This applies only when changing a completed task. If it is still disabled, it is saved as it
    // is after a warning. If it is enabled, it is marked not completed.
    if (m_request.request == EditRequest::Change && m_task.Completed != 0) {
        if (m_task.Disabled != 0) {
            m_services.dialogs.message(std::string(t::kWarningTitle),
                                       std::string(t::kCompletedAndDisabled), MessageIcon::Warning);
        } else {
            // "Disabled" cleared on a completed task: it becomes active again.
            m_task.Completed = 0;
        }
    }
    try {
        std::optional<std::int32_t> source;
        // Only a reschedule passes its source, so the skip mark moves to the task it was copied
        // from.
        if (m_mode == EditorMode::Reschedule) {
            source = m_request.sourceId;
        }
        CompleteTaskEdit(completionContext(), m_task, source);
    } catch (const StoreError& error) {
        showStoreError(error);
        // On a store error CompleteTaskEdit writes nothing, and the user goes back to Date.
        // m_primed stays set, so cancel can still remove the reservation.
        return EditorField::Date;
    }
    m_completed = true;
    // This is cleared so that a later cancel does not remove the saved task.
    m_primed = false;
    if (m_services.tasksChanged) {
        m_services.tasksChanged();
    }
    return std::nullopt;
}

void TaskEditor::cancel() {
    // There is nothing to undo when no reservation was made or when OK has already saved the task.
    if (!m_primed || m_completed) {
        return;
    }
    try {
        // The record and its script items go in one transaction, so a failure removes neither and
        // m_primed stays set.
        Transaction transaction(m_services.store);
        Table<ScheduleRecord>(m_services.store).remove(m_task);
        // Script items are skipped when the task never got an ID.
        if (m_services.deleteScriptItems && m_task.ID != 0) {
            m_services.deleteScriptItems(m_task.ID);
        }
        transaction.commit();
        m_primed = false;
    } catch (const StoreError& error) {
        showStoreError(error);
    }
}

TaskCompletionContext TaskEditor::completionContext() {
    // The context is rebuilt from the services on each call, with the user id, clock and date
    // style bundled for NormaliseTask.
    return TaskCompletionContext{
        m_services.store,
        m_services.config,
        m_services.dialogs,
        NormaliseContext{m_services.userId, m_services.clock, m_services.dateStyle},
        m_services.dataFolder,
    };
}

void TaskEditor::showStoreError(const StoreError& error) {
    // Store failures that the editor reports are all shown through this path.
    const auto message = fileAccessErrorMessage(error.fileName(), error);
    m_services.dialogs.message(message.title, message.text, MessageIcon::Error);
}

} // namespace vt
