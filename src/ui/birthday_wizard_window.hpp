#pragma once
// The "Birthday/Anniversary Wizard": on its first page the person's name, what is known of the
// date, the date (typed or chosen with "Select Date"), an advance warning and the occasion; on its
// second page the composed description and message, still editable, and the alarm. Finish saves
// a yearly reminder through the task editor's completion.

#include "platform/sound.hpp"
#include "schedule/birthday_wizard.hpp"
#include "schedule/task_editor.hpp"
#include "ui/schedule_window_context.hpp"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace vt {

class Runtime;

// Opens the wizard modally over `parent` on a new task; returns whether a task was saved (the
// frame has then been told through runtime.frame).
bool NewBirthdays(QWidget* parent, Runtime& runtime);

class BirthdayWizardWindow : public QDialog {
    Q_OBJECT

public:
    // A window over `editor`, opened on a new task and started with StartBirthdayTask (it
    // outlives the window); `sound` plays the alarm for the test button.
    BirthdayWizardWindow(TaskEditor& editor, const ScheduleWindowContext& context, Sound& sound,
                         QWidget* parent = nullptr);

    // The control named `objectName`, for tests.
    template <class W> W* control(const char* objectName) const {
        return findChild<W*>(QString::fromLatin1(objectName));
    }
    // 0: the questions; 1: the composed task.
    int page() const;
    // The answers as the first page holds them.
    BirthdayAnswers answers() const;

    // "&Next >": composes the task from the answers and shows it.
    void next();
    // "< &Back": back to the questions.
    void back();
    // "&Finish": saves the task; a missing name or alarm file keeps the wizard open at it.
    void accept() override;
    // Cancel: the task reserved for the wizard is taken out again.
    void reject() override;

private:
    QWidget* questionsPage();
    QWidget* taskPage();
    void compose();
    void dateAccepted();
    void chooseDate();
    void takeTaskTexts();
    void showTask();
    void alarmToggled(bool on);
    void alarmFileAccepted();
    void browseAlarm();
    void testAlarm();
    void updateButtons();

    TaskEditor& m_editor;
    ScheduleWindowContext m_context;
    Sound& m_sound;
    DayNumber m_date = kNoDate;

    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_name = nullptr;
    QRadioButton* m_exact = nullptr;
    QRadioButton* m_monthAndDay = nullptr;
    QLineEdit* m_dateBox = nullptr;
    QCheckBox* m_warning = nullptr;
    QSpinBox* m_days = nullptr;
    QComboBox* m_occasion = nullptr;
    QLineEdit* m_description = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QCheckBox* m_alarm = nullptr;
    QLineEdit* m_alarmFile = nullptr;
    QPushButton* m_browseAlarm = nullptr;
    QPushButton* m_testAlarm = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
};

} // namespace vt
