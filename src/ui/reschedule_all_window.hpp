#pragma once
// "Reschedule all tasks": the dialog that asks for the moment (date, with the calendar button,
// and time), and the "Processing Records" window that shows the percentage done while every task
// moves to its first occurrence after that moment.

#include "core/calendar.hpp"
#include "ui/schedule_window_context.hpp"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vt {

class Runtime;

// Asks for the moment and reschedules every task to it, with the progress window; a store error
// stops the run and is shown as a file error. Returns whether tasks were rescheduled (the frame
// has then been told through runtime.frame).
bool RescheduleAllTasks(QWidget* parent, Runtime& runtime);

// RescheduleAllTasks:GetDate: the date and the time to reschedule to.
class RescheduleAllDialog : public QDialog {
    Q_OBJECT

public:
    // Starts at `start`.
    RescheduleAllDialog(const ScheduleWindowContext& context, Moment start,
                        QWidget* parent = nullptr);

    QLineEdit* dateBox() const { return m_date; }
    QLineEdit* timeBox() const { return m_time; }
    QPushButton* calendarButton() const { return m_calendar; }
    QPushButton* okButton() const { return m_ok; }

    // The moment chosen.
    Moment moment() const { return m_moment; }

    // OK: takes the typed date and time; a blank one keeps the dialog open.
    void accept() override;

private:
    void takeDate();
    void takeTime();
    void chooseDate();
    void showMoment();

    ScheduleWindowContext m_context;
    Moment m_moment;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_time = nullptr;
    QPushButton* m_calendar = nullptr;
    QPushButton* m_ok = nullptr;
};

// "Processing Records": the percentage of tasks processed.
class RescheduleProgressWindow : public QDialog {
    Q_OBJECT

public:
    explicit RescheduleProgressWindow(QWidget* parent = nullptr);

    // Shows `percent`, painted at once.
    void showPercent(int percent);

    QProgressBar* bar() const { return m_bar; }
    QLabel* percentLabel() const { return m_percent; }

private:
    QProgressBar* m_bar = nullptr;
    QLabel* m_percent = nullptr;
};

} // namespace vt
