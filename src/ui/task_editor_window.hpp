#pragma once
// The task editor window (UpdateSchedule): the task's program and message, its schedule with the
// repetition controls of its type, its options, alarm and advance warning, the Exceptions and
// Script buttons, and for a rescheduled occurrence the "Special Event" page. Every field is put
// into the TaskEditor's task as it is accepted and the editor's rule for it runs; the window then
// shows the task again.

#include "platform/sound.hpp"
#include "schedule/task_editor.hpp"
#include "schedule/task_editor_request.hpp"
#include "ui/schedule_window_context.hpp"

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace vt {

class Runtime;

// Opens the task editor modally over `parent`; returns whether the edit was completed (the
// frame has then been told through runtime.frame).
bool UpdateSchedule(QWidget* parent, Runtime& runtime, const TaskEditorRequest& request);

class TaskEditorWindow : public QDialog {
    Q_OBJECT

public:
    // Opens the script list of a task.
    using ScriptOpener = std::function<void(std::int32_t taskId)>;

    // A window over `editor` (already opened, outliving the window); `sound` plays the alarm.
    TaskEditorWindow(TaskEditor& editor, const ScheduleWindowContext& context, Sound& sound,
                     ScriptOpener openScript, QWidget* parent = nullptr);

    // The control named `objectName`, for tests.
    template <class W> W* control(const char* objectName) const {
        return findChild<W*>(QString::fromLatin1(objectName));
    }
    QTabWidget* tabs() const { return m_tabs; }

    // OK: takes every field, runs the editor's checks and completes the edit; a check that fails
    // keeps the window open at its field.
    void accept() override;
    // Cancel: a new task's reservation is taken out again.
    void reject() override;

protected:
    // Leaving the message runs its rule.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* generalPage();
    QWidget* schedulePage();
    QWidget* optionsPage();
    QWidget* specialEventPage();
    QLineEdit* lineEdit(const char* name, int maxLength, QWidget* parent);
    QCheckBox* flagBox(const char* label, const char* name, std::uint8_t ScheduleRecord::*field,
                       QWidget* parent);
    QLineEdit* dateEdit(const char* name, DayNumber ScheduleRecord::*field,
                        std::function<void()> rule, QWidget* parent);
    QLineEdit* timeEdit(const char* name, TimeOfDay ScheduleRecord::*field,
                        std::function<void()> rule, QWidget* parent);
    QPushButton* dateButton(const char* text, const char* name, DayNumber ScheduleRecord::*field,
                            bool scheduleAware, std::function<void()> rule, QWidget* parent);
    void takeText(QLineEdit& edit);
    void takeAllTexts();
    void takePendingTexts();
    bool beginChange();
    void showTask();
    void focusField(EditorField field);
    void playAlarm();
    void openScript();
    void openExceptions();

    TaskEditor& m_editor;
    ScheduleWindowContext m_context;
    Sound& m_sound;
    ScriptOpener m_openScript;
    bool m_showing = false;
    bool m_messageTyped = false; // typed since the message's rule last ran

    QTabWidget* m_tabs = nullptr;
    QComboBox* m_taskType = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_scheduleType = nullptr;
    QComboBox* m_monthRepeat = nullptr;
    QComboBox* m_everyType = nullptr;
    QSpinBox* m_every = nullptr;
    QSpinBox* m_offset = nullptr;
    QLabel* m_intervalLabel = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_browseAlarm = nullptr;
    QPushButton* m_scriptButton = nullptr;
    std::array<QCheckBox*, 7> m_weekdays{};
    std::array<QCheckBox*, 5> m_occurrences{};
    QCheckBox* m_monthEnd = nullptr;
    // Widgets shown or hidden as a group.
    QWidget* m_programGroup = nullptr;
    QWidget* m_messageGroup = nullptr;
    QWidget* m_weekdayGroup = nullptr;
    QWidget* m_occurrenceGroup = nullptr;
    QWidget* m_monthlyGroup = nullptr;
    QWidget* m_customGroup = nullptr;
    QWidget* m_alarmGroup = nullptr;

    // Each text field with how it is read, shown and checked.
    struct TextField {
        std::shared_ptr<QString> lastShown; // the text showTask put there last
        QLineEdit* edit;
        std::function<QString()> shown; // the task's value as text
        std::function<bool(const QString&)>
            take;                   // puts the text into the task; false if unreadable
        std::function<void()> rule; // the editor's rule after a change
    };
    std::vector<TextField> m_texts;
    std::vector<std::pair<QCheckBox*, std::uint8_t ScheduleRecord::*>> m_flags;
};

} // namespace vt
