#pragma once
// The month-grid date picker: 42 day buttons in six rows, Sunday first, with month and year
// stepping, Today and Cancel. In schedule-aware mode the days the task's schedule cannot fall on
// are disabled.

#include "core/day_number.hpp"
#include "schedule/calendar_month.hpp"
#include "store/schedule_record.hpp"
#include "ui/schedule_window_context.hpp"

#include <QDialog>
#include <array>
#include <string_view>

class QLabel;
class QPushButton;
class QWheelEvent;

namespace vt {

class Runtime;

class CalendarWindow : public QDialog {
    Q_OBJECT

public:
    // A picker titled by the title rule of `title` and `scheduleTask` (null = plain picker),
    // showing the month of `date` (today's month when it is kNoDate).
    CalendarWindow(const Clock& clock, Dialogs& dialogs, const DateStyle& dateStyle,
                   std::string_view title, const ScheduleRecord* scheduleTask, DayNumber date,
                   QWidget* parent = nullptr);

    // The chosen date; the given date while nothing has been chosen.
    DayNumber result() const { return m_month.result(); }
    // The picker's state (shown month and year, cells).
    const CalendarMonth& month() const { return m_month; }

    // The day button of grid cell `cell` (0..41, Sunday first).
    QPushButton* dayButton(int cell) const;
    QPushButton* previousMonthButton() const { return m_previousMonth; }
    QPushButton* nextMonthButton() const { return m_nextMonth; }
    QPushButton* previousYearButton() const { return m_previousYear; }
    QPushButton* nextYearButton() const { return m_nextYear; }
    QPushButton* todayButton() const { return m_today; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The month caption ("October 1959").
    QLabel* captionLabel() const { return m_caption; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void showMonth();
    void chooseCell(int cell);
    void focusDay(DayNumber date);

    const Clock& m_clock;
    Dialogs& m_dialogs;
    CalendarMonth m_month;
    std::array<QPushButton*, kCalendarCells> m_days{};
    QLabel* m_caption = nullptr;
    QPushButton* m_previousMonth = nullptr;
    QPushButton* m_nextMonth = nullptr;
    QPushButton* m_previousYear = nullptr;
    QPushButton* m_nextYear = nullptr;
    QPushButton* m_today = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The month-grid date picker. `title` is the window title ("Select Date" shows the task's
// schedule type instead in schedule-aware mode); `scheduleTask` null = plain picker, otherwise
// the days MatchesSchedule rejects for that task are disabled; `date` is shown first (kNoDate:
// this month, nothing chosen). Returns the chosen date, or `date` when left without choosing.
DayNumber Calendar(QWidget* parent, Runtime& runtime, std::string_view title,
                   const ScheduleRecord* scheduleTask, DayNumber date);
// The same for windows that work with a schedule window context (no runtime at hand).
DayNumber Calendar(QWidget* parent, const ScheduleWindowContext& context, std::string_view title,
                   const ScheduleRecord* scheduleTask, DayNumber date);

} // namespace vt
