#pragma once
// The script task wizard (Wizard:Script): a task that only plays its script, with fewer controls
// than the task editor (description, category, the next date and time, the schedule type with
// its weekdays or interval, Disabled); in hot-key mode only the description of a hot key's script
// holder. The field rules and OK are the task editor's; once the task is saved its script list
// opens.

#include "schedule/script_wizard.hpp"
#include "schedule/task_editor.hpp"
#include "ui/schedule_window_context.hpp"

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vt {

class Runtime;

// Opens the script wizard modally over `parent` for `request` on task `taskId` (Insert: a new
// task; in hot-key mode the script holder of the hot key described by `hotKeyDescription`), and
// after a completed edit the task's script list. Returns whether the edit was completed (the
// frame has then been told through runtime.frame).
bool ScriptWizard(QWidget* parent, Runtime& runtime, EditRequest request, std::int32_t taskId,
                  HotKeyMode mode, std::string_view hotKeyDescription = {});

class ScriptWizardWindow : public QDialog {
    Q_OBJECT

public:
    // Opens the script list of a task.
    using ScriptOpener = std::function<void(std::int32_t taskId)>;

    // A window over `editor` (already opened, and for an insert started with StartScriptTask;
    // it outlives the window). `completion` and `tasksChanged` complete a hot key's holder.
    ScriptWizardWindow(TaskEditor& editor, HotKeyMode mode, const ScheduleWindowContext& context,
                       TaskCompletionContext completion, std::function<void()> tasksChanged,
                       ScriptOpener openScript, QWidget* parent = nullptr);

    // The control named `objectName`, for tests.
    template <class W> W* control(const char* objectName) const {
        return findChild<W*>(QString::fromLatin1(objectName));
    }

    // OK: takes every field and completes the edit through the editor's checks, then opens the
    // script list; a check that fails keeps the window open at its field.
    void accept() override;
    // Cancel: a new task's reservation is taken out again.
    void reject() override;

private:
    QWidget* scheduleControls();
    void takeTexts();
    void showTask();
    void chooseDate();

    TaskEditor& m_editor;
    HotKeyMode m_mode;
    ScheduleWindowContext m_context;
    TaskCompletionContext m_completion;
    std::function<void()> m_tasksChanged;
    ScriptOpener m_openScript;
    bool m_showing = false;

    QLineEdit* m_description = nullptr;
    QComboBox* m_category = nullptr;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_time = nullptr;
    QComboBox* m_scheduleType = nullptr;
    QWidget* m_weekdayGroup = nullptr;
    std::array<QCheckBox*, 7> m_weekdays{};
    QWidget* m_customGroup = nullptr;
    QSpinBox* m_every = nullptr;
    QComboBox* m_everyType = nullptr;
    QCheckBox* m_disabled = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace vt
