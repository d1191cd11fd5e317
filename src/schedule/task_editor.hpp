#pragma once
// The task editor's rules, free of any window: the task being edited with its defaults, the
// rules that run when a field is accepted, the checks of OK, the completion, the copy and
// rescheduling of one task, and deleting a task. The editor window maps its fields to task() and
// calls the rule of each field it changes.

#include "core/calendar.hpp"
#include "core/date_format.hpp"
#include "platform/clock.hpp"
#include "platform/dialogs.hpp"
#include "schedule/task_completion.hpp"
#include "schedule/task_editor_request.hpp"
#include "store/config_access.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// What the editor works with. The functions may be empty (nothing is then done for them).
struct TaskEditorServices {
    RecordStore& store;
    ConfigAccess& config;
    Dialogs& dialogs;
    const Clock& clock;
    DateStyle dateStyle;
    std::string userId;
    std::filesystem::path dataFolder;
    // The system lock: asks for the password when needed; returns whether access is granted.
    std::function<bool()> unlock;
    // Copies the script items of one task to another (Part of copying a task); returns how many.
    std::function<int(std::int32_t fromTaskId, std::int32_t toTaskId)> copyScriptItems;
    // Deletes the script items of a task; returns how many.
    std::function<int(std::int32_t taskId)> deleteScriptItems;
    // Tells the frame that tasks changed.
    std::function<void()> tasksChanged;
};

// How the editor shows itself.
enum class EditorMode {
    Tabbed,        // the full editor
    ProgramWizard, // a new "Run Program" task ("Start Program Wizard")
    MessageWizard, // a new "Display Message" task ("Display Message Wizard")
    Reschedule,    // one occurrence of another task ("Special Event")
};

// The fields OK requires, in the order they are checked (the order of their prompts).
enum class EditorField { Date, Time, Interval, AlarmFile, Message };

// Which controls the task type shows.
struct TaskTypeControls {
    bool program = false; // command, folder and the script button
    bool message = false; // the message, which is then required
};

// How the schedule type arranges the repetition controls.
struct ScheduleControls {
    std::string intervalLabel;   // "&Repeat (Per Month)" or "&Every..."
    bool offsetEnabled = false;  // "Days to Offset" (twice-monthly choices only)
    bool weekdaysEnabled = true; // Day of Month: off while "Month End" is chosen
};

// Whether opening the editor left something to edit.
enum class EditorOpen { Ready, Closed };

// The check of copy and reschedule IDs: the "Internal Error" text of the first check that fails
// for a copy with new ID `newId` of task `sourceId`, or nullopt when both are sound.
std::optional<std::string_view> CopyIdProblem(std::int32_t newId, std::int32_t sourceId);

// The time of day moved back by `hundredths`, rolling into earlier days: the moment's date and
// time (time stays within one day).
Moment MomentBefore(DayNumber date, TimeOfDay time, std::int32_t days, std::int32_t hundredths);

class TaskEditor {
public:
    TaskEditor(TaskEditorServices services, TaskEditorRequest request);

    // Prepares the edit: the system lock for insert, change and delete; a new task's defaults
    // (or the copied source), primed in the store while disabled; an existing task fetched.
    // Delete asks "Confirm Delete" and deletes the task with its script items at once (then
    // Closed). Returns Closed when there is nothing to edit (lock refused, task not found,
    // delete done or declined).
    EditorOpen open();

    // Whether a delete request deleted the task.
    bool deleted() const { return m_deleted; }

    ScheduleRecord& task() { return m_task; }
    const ScheduleRecord& task() const { return m_task; }
    EditRequest request() const { return m_request.request; }
    EditorMode mode() const { return m_mode; }
    bool readOnly() const { return m_request.request == EditRequest::View; }
    // Whether a remembered category was used, so the window moves the focus past the category.
    bool categoryRemembered() const { return m_categoryRemembered; }
    // The task copied or rescheduled; 0 for none.
    std::int32_t sourceId() const { return m_request.sourceId; }

    // The window title: "New Task" / "Edit Task" ("View " in front when read-only) or the wizard
    // title, then two spaces and the description in parentheses when there is one.
    std::string title() const;

    // The categories offered, in key order.
    std::vector<std::string> categories() const;

    // Field rules, called when the window has put the field into task().
    // Task type: "None" sets the time to 8639500.
    void taskTypeChanged();
    TaskTypeControls typeControls() const;
    // Message / command: a blank description is filled from them.
    void messageChanged();
    void commandChanged();
    // Schedule type: "Once" clears the expiry; "Monthly" makes a MonthRepeat not beginning with
    // "T" "Once".
    void scheduleTypeChanged();
    // MonthRepeat accepted: blank becomes "Once".
    void monthRepeatAccepted();
    ScheduleControls scheduleControls() const;
    // Interval or unit: every n hour(s) keeps no history.
    void intervalChanged();
    // Start date accepted: warns when it does not fit the schedule (not when rescheduling), then
    // presets the advance warning from [Warning] and checks it.
    void startDateAccepted();
    // Date, time or warning changed: a warning after the task is cleared with a message. Returns
    // whether the warning was kept.
    bool checkAdvanceWarning();
    // Expiry date or time changed: an expiry before the start is cleared with a message. Returns
    // whether the expiry was kept.
    bool checkExpiry();
    // The alarm box: a blank alarm file is filled from the last one used.
    void alarmChanged();
    // Alarm file accepted: blank is filled from LastWAVFile, a file is remembered there.
    void alarmFileAccepted();
    // "Select WAV File for Alarm", opening in [Defaults] WAVPath; the chosen file's folder is
    // remembered there and the file accepted. Returns whether a file was chosen.
    bool browseAlarmFile();
    // The script button: whether the task type allows a script ("Error" message otherwise).
    bool scriptAllowed();
    // The "&Tips" button: the "Offset Tips" message.
    void showOffsetTips();

    // OK: "N/A" for a blank command, the required fields (returns the first missing one, with
    // its message), the completed-and-disabled warning, re-activation, then the completion and
    // the frame's refresh. Returns nullopt when the edit is complete; a field to go back to
    // otherwise (the edit stays open). A store error is shown and keeps the edit open at Date.
    std::optional<EditorField> ok();
    // The first field OK requires that is empty, in the order Date, Time, Interval (Custom
    // schedules), AlarmFile (alarm on), Message (message tasks); nullopt when none is.
    std::optional<EditorField> missingField() const;
    // Cancel: a new task primed for this edit is taken out again with its script items.
    void cancel();

private:
    EditorOpen openInsert();
    EditorOpen openExisting();
    EditorOpen deleteTask();
    void newTaskDefaults(std::string_view taskType);
    void prime();
    void copySource();
    void reportMissing(std::string_view prompt);
    TaskCompletionContext completionContext();
    void showStoreError(const StoreError& error);
    bool warningActive() const;

    TaskEditorServices m_services;
    TaskEditorRequest m_request;
    EditorMode m_mode = EditorMode::Tabbed;
    ScheduleRecord m_task;
    ScheduleRecord m_original;
    bool m_categoryRemembered = false;
    bool m_primed = false;
    bool m_completed = false;
    bool m_deleted = false;
};

} // namespace vt
