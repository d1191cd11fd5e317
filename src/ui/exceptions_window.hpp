#pragma once
// The "Exceptions" window of a task: on "Standard" the exception action, weekends or weekdays,
// holidays and a time range; on "Overrides By Day" single weekdays excluded on top of those.
// Its boxes edit the task directly; "Cl&ose" writes the weekdays back into ExceptDays.

#include "store/schedule_record.hpp"
#include "ui/schedule_window_context.hpp"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vt {

class Runtime;

class ExceptionsWindow : public QDialog {
public:
    // A window over `task`, which must outlive it. A blank ShiftType becomes
    // "Skip (to next valid day)" at once.
    ExceptionsWindow(const ScheduleWindowContext& context, ScheduleRecord& task,
                     QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    QComboBox* actionBox() const { return m_action; }
    QCheckBox* weekendsBox() const { return m_weekends; }
    QCheckBox* weekdaysBox() const { return m_weekdays; }
    QCheckBox* holidaysBox() const { return m_holidays; }
    QCheckBox* timeBox() const { return m_time; }
    QLineEdit* beginBox() const { return m_begin; }
    QLineEdit* endBox() const { return m_end; }
    QCheckBox* dayBox(int weekday) const { return m_days[static_cast<std::size_t>(weekday)]; }
    QPushButton* holidaysButton() const { return m_holidaysButton; }
    QPushButton* closeButton() const { return m_close; }

    // "Cl&ose": takes the time range and the weekdays into the task and closes; a time that
    // cannot be read keeps the window open.
    void accept() override;
    // Closing the window any other way closes it as "Cl&ose" does (its boxes edit the task),
    // dropping a time that cannot be read.
    void reject() override;

private:
    QWidget* standardTab();
    QWidget* overridesTab();
    void updateEnabled();
    bool takeTime(QLineEdit& box, const QString& shown, TimeOfDay& field);

    ScheduleWindowContext m_context;
    ScheduleRecord& m_task;
    QString m_shownBegin;
    QString m_shownEnd;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_action = nullptr;
    QCheckBox* m_weekends = nullptr;
    QCheckBox* m_weekdays = nullptr;
    QCheckBox* m_holidays = nullptr;
    QCheckBox* m_time = nullptr;
    QLineEdit* m_begin = nullptr;
    QLineEdit* m_end = nullptr;
    std::array<QCheckBox*, 7> m_days{};
    QPushButton* m_holidaysButton = nullptr;
    QPushButton* m_close = nullptr;
};

// Edits the exception fields of `task` in the modal Exceptions window; returns whether any of
// them changed.
bool EditTaskExceptions(QWidget* parent, const ScheduleWindowContext& context,
                        ScheduleRecord& task);
// The same, with the running program's store, dialogs, clock and date form.
bool EditTaskExceptions(QWidget* parent, Runtime& runtime, ScheduleRecord& task);

} // namespace vt
