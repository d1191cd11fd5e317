#pragma once
// The list of scheduled tasks (BrowseSchedule): four views as tabs (the chosen day, all tasks
// by date, one category, the pending tasks in the order the scheduler reaches them), rows with
// state and type icons, coloured dates and the schedule summary, and the task commands as
// buttons and as the right-click menu. It reads only the rows it shows, so it opens and scrolls
// quickly however many tasks there are, and refreshes when the frame says tasks changed.

#include "core/day_number.hpp"
#include "dispatch/snooze_span.hpp"
#include "schedule/edit_request.hpp"
#include "schedule/task_flag_toggle.hpp"
#include "schedule/task_list_source.hpp"
#include "store/schedule_record.hpp"
#include "store/store_error.hpp"

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QTableView;
class QVBoxLayout;

namespace vt {

class Runtime;
class TaskListModel;
struct TaskEditorRequest;

namespace task_list_window_texts {
inline constexpr std::string_view kTitle = "Scheduled Tasks";
inline constexpr std::string_view kSelectedDayTab = "Selected Day";
inline constexpr std::string_view kAllByDateTab = "All by Date";
inline constexpr std::string_view kByCategoryTab = "By Category";
inline constexpr std::string_view kPendingTab = "Pending";
} // namespace task_list_window_texts

class TaskListWindow : public QDialog {
    Q_OBJECT

public:
    // The list over `runtime`'s tasks, in the layout AltFmt chooses, on the selected-day view of
    // today. A MainFrame among `parent` and its ancestors refreshes it when tasks change.
    explicit TaskListWindow(Runtime& runtime, QWidget* parent = nullptr);
    ~TaskListWindow() override;

    QTabBar* views() const { return m_views; }
    QTableView* table() const { return m_table; }
    TaskListModel* model() const { return m_model; }
    QComboBox* categoryChooser() const { return m_category; }
    QLabel* dayLabel() const { return m_dayLabel; }
    // The command buttons, by object name ("insert", "change", "delete", "disable", "skip",
    // "runNow", "snooze", "reschedule", "copy", "rescheduleAll", "chooseDay", "script",
    // "close").
    QPushButton* button(const char* name) const;
    // The snooze choices ("5 minutes" ... "3 hours", a separator, "Cancel").
    QMenu* snoozeMenu() const { return m_snoozeMenu; }

    // Shows `view` (the first showing of AllByDate is positioned at today).
    void showView(TaskListView view);
    TaskListView view() const;
    // The chosen day (new tasks start on it; the selected-day view shows it).
    DayNumber chosenDay() const { return m_day; }
    void setChosenDay(DayNumber day);
    // Chooses the category of the category view.
    void setCategory(const std::string& category);

    // Selects the row of task `taskId`; false when the view does not show it.
    bool selectTask(std::int32_t taskId);
    // The selected task as the list read it; nullopt when no row is selected.
    std::optional<ScheduleRecord> selectedTask() const;

    // Moves every task to its first occurrence after a moment the user gives.
    void rescheduleAll();
    // Lets the user pick the chosen day with the date picker (shown in the "d3" form).
    void chooseDay();

    // Opens the task editor: Insert a new task on the chosen day; Change, Delete (or View) the
    // selected task.
    void editTask(EditRequest request);
    // Opens the editor on the selected task's one-occurrence "Special Event" page.
    void rescheduleTask();
    // Opens the editor on a new copy of the selected task.
    void copyTask();

    // Disable / Undo Disable, or Skip Next Occurrence / Undo ...: flips the stored task's flag.
    void toggleFlag(TaskFlag flag);
    // Performs the selected task at once through the dispatcher (its script plays even while
    // the scheduler is inactive); nothing is stamped or moved.
    void runNow();
    // Asks the system lock, then offers the snooze choices at the Snooze button.
    void snooze();
    // Snoozes a copy of the selected task for `span` (after the system lock was passed).
    void snoozeFor(SnoozeSpan span);
    // Asks the system lock, then opens the task's script list, or says that its type plays no
    // script.
    void editScript();

    // The right-click menu of the selected task: the same commands, with the changing captions.
    // The caller owns it.
    QMenu* buildContextMenu(QWidget* parent);

    // Reads the view again, keeping the selected task selected and the rows in view.
    void refresh();

private:
    QVBoxLayout* buildButtons();
    void openEditor(const TaskEditorRequest& edit);
    void loadView();
    void updateCommands();
    void tasksChanged();
    void showCategories();
    void reportStoreError(const StoreError& error);
    std::optional<ScheduleRecord> storedSelectedTask();

    Runtime& m_runtime;
    TaskListModel* m_model = nullptr;
    QTabBar* m_views = nullptr;
    QTableView* m_table = nullptr;
    QComboBox* m_category = nullptr;
    QLabel* m_dayLabel = nullptr;
    QMenu* m_snoozeMenu = nullptr;
    DayNumber m_day = kNoDate;
    bool m_positionedAtToday = false;
    bool m_frameConnected = false;
};

// Opens the task list over `parent` as a window of its own; raises the one already open.
void BrowseSchedule(QWidget* parent, Runtime& runtime);

} // namespace vt
