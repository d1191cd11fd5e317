#pragma once
// "Select Date": a month calendar to pick a date with, for the forms' date fields.

#include "core/day_number.hpp"
#include "platform/clock.hpp"

#include <QDialog>
#include <optional>

class QCalendarWidget;

namespace vt {

class SelectDateDialog : public QDialog {
public:
    // Shows the month of `date` (today's month when it is 0) with `date` chosen.
    SelectDateDialog(DayNumber date, const Clock& clock, QWidget* parent = nullptr);

    // The date chosen in the calendar.
    DayNumber chosen() const;
    QCalendarWidget* calendar() const { return m_calendar; }

private:
    QCalendarWidget* m_calendar = nullptr;
};

// Lets the user pick a date, starting at `date`; nullopt when the window is cancelled.
std::optional<DayNumber> SelectDate(QWidget* parent, DayNumber date, const Clock& clock);

} // namespace vt
