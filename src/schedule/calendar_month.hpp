#pragma once
// The date picker's state without widgets: the shown month and year, its 42 day cells (six rows
// of seven, Sunday first) with their texts and whether each can be chosen, month and year
// stepping with the 1801..2099 wrap, and choosing a day, today or nothing.

#include "core/date_format.hpp"
#include "core/day_number.hpp"
#include "platform/dialogs.hpp"
#include "store/schedule_record.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vt {

inline constexpr int kCalendarCells = 42;
inline constexpr int kCalendarColumns = 7;
inline constexpr int kCalendarFirstYear = 1801;
inline constexpr int kCalendarLastYear = 2099;

// The title of every "Select Date" button's picker.
inline constexpr std::string_view kSelectDateTitle = "Select Date";
inline constexpr std::string_view kCalendarConfirmTitle = "Confirm";
inline constexpr std::string_view kCalendarEarlierDateQuestion =
    "You have selected a date earlier than today.  Do you wish to use this date?";

// One day button of the grid.
struct CalendarCell {
    int day = 0;         // the day of the month; 0 = an empty cell, hidden
    std::string tooltip; // the day's date in the user's date form
    bool enabled = false;

    bool visible() const { return day != 0; }
};

// Whether choosing a day ends the picker.
enum class CalendarStep { Closes, StaysOpen };

class CalendarMonth {
public:
    // Opens on the month of `date` (of `today` when it is kNoDate) with `date` as the result;
    // `scheduleTask` null = plain picker, otherwise the days MatchesSchedule rejects are disabled
    // (the task must outlive the picker).
    CalendarMonth(DayNumber date, DayNumber today, DateStyle dateStyle,
                  const ScheduleRecord* scheduleTask);

    int month() const { return m_month; }
    int year() const { return m_year; }
    // The month name, a blank and the four-digit year ("October 1959").
    const std::string& caption() const { return m_caption; }
    const std::array<CalendarCell, kCalendarCells>& cells() const { return m_cells; }
    // The date of grid cell `cell`; kNoDate for an empty cell.
    DayNumber dateOf(int cell) const;
    // The grid cell showing `date`; -1 when it is not in the shown month.
    int cellOf(DayNumber date) const;

    // Steps to the previous or next month (across the year's end) or year, wrapping below 1801
    // to 2099 and above 2099 to 1801, and builds the month again.
    void previousMonth();
    void nextMonth();
    void previousYear();
    void nextYear();

    // Chooses the day of `cell`; a day before today is first confirmed through `dialogs`
    // ("Confirm", Yes/No). Returns StaysOpen when the answer is No (or the cell is empty or
    // disabled), Closes when the date became the result.
    CalendarStep chooseDay(int cell, Dialogs& dialogs);
    // Chooses today.
    void chooseToday() { m_result = m_today; }
    // The chosen date; the given date while nothing has been chosen.
    DayNumber result() const { return m_result; }

private:
    void build();
    void wrapYear();

    DayNumber m_today;
    DateStyle m_dateStyle;
    const ScheduleRecord* m_task;
    DayNumber m_result;
    int m_month = 1;
    int m_year = kCalendarFirstYear;
    int m_firstCell = 0;
    std::string m_caption;
    std::array<CalendarCell, kCalendarCells> m_cells{};
};

// The picker's window title: the schedule type of `scheduleTask` when `title` is "Select Date"
// and the task (schedule-aware mode) has a non-blank type; `title` otherwise.
std::string CalendarTitle(std::string_view title, const ScheduleRecord* scheduleTask);

} // namespace vt
