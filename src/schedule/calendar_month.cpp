/*
 * Holds the picker's shown month. The constructor and every step call wrapYear and then build,
 * which recomputes the caption and the 42 cells. A day is enabled only when no task is given or
 * MatchesSchedule accepts it. dateOf and cellOf map between cells and dates through m_firstCell,
 * the column of the month's first day. chooseDay turns a cell into the result, confirming a past
 * date first.
 */
#include "schedule/calendar_month.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "schedule/exception_texts.hpp"
#include "schedule/schedule_summary.hpp"

#include <string>
#include <utility>

namespace vt {
namespace {

// The long date form ("October 31, 1959") the caption is cut from.
constexpr std::string_view kLongDateCode = "d4";

} // namespace

CalendarMonth::CalendarMonth(DayNumber date, DayNumber today, DateStyle dateStyle,
                             const ScheduleRecord* scheduleTask)
    : m_today(today)
    , m_dateStyle(std::move(dateStyle))
    , m_task(scheduleTask)
    , m_result(date) {
    // When date is kNoDate today's month is shown, but m_result stays kNoDate until something is
    // chosen.
    const DayNumber shown = date != kNoDate ? date : today;
    m_month = MONTH(shown);
    m_year = YEAR(shown);
    wrapYear();
    build();
}

DayNumber CalendarMonth::dateOf(int cell) const {
    if (cell < 0 || cell >= kCalendarCells || m_cells[cell].day == 0) {
        return kNoDate;
    }
    return MakeDate(m_month, m_cells[cell].day, m_year);
}

int CalendarMonth::cellOf(DayNumber date) const {
    if (date == kNoDate || MONTH(date) != m_month || YEAR(date) != m_year) {
        return -1;
    }
    // With the first on column 3, day 10 sits in cell 12.
    return m_firstCell + DAY(date) - 1;
}

void CalendarMonth::previousMonth() {
    // Stepping back from January gives December of the year before; wrapYear then turns 1800 into
    // 2099.
    if (--m_month < 1) {
        m_month = 12;
        --m_year;
    }
    wrapYear();
    build();
}

void CalendarMonth::nextMonth() {
    if (++m_month > 12) {
        m_month = 1;
        ++m_year;
    }
    wrapYear();
    build();
}

void CalendarMonth::previousYear() {
    --m_year;
    wrapYear();
    build();
}

void CalendarMonth::nextYear() {
    ++m_year;
    wrapYear();
    build();
}

CalendarStep CalendarMonth::chooseDay(int cell, Dialogs& dialogs) {
    const DayNumber date = dateOf(cell);
    // dateOf returns kNoDate for any cell outside 0..41, so m_cells is indexed here only for a
    // valid cell.
    if (date == kNoDate || !m_cells[cell].enabled) {
        return CalendarStep::StaysOpen;
    }
    // Only earlier dates are confirmed; today and later dates close at once.
    if (date < m_today &&
        dialogs.ask(std::string(kCalendarConfirmTitle), std::string(kCalendarEarlierDateQuestion),
                    Choice::YesNo, Answer::Yes) != Answer::Yes) {
        return CalendarStep::StaysOpen;
    }
    m_result = date;
    return CalendarStep::Closes;
}

void CalendarMonth::wrapYear() {
    // The picker's years run from 1801 to 2099; stepping past either end comes round to the
    // other, also when a month step crosses the end of a year.
    if (m_year <= kCalendarFirstYear - 1) {
        m_year = kCalendarLastYear;
    } else if (m_year >= kCalendarLastYear + 1) {
        m_year = kCalendarFirstYear;
    }
}

void CalendarMonth::build() {
    const DayNumber first = MakeDate(m_month, 1, m_year);
    DateStyle longForm{std::string(kLongDateCode), m_dateStyle.locale};
    const std::string longDate = FMTDATE(first, longForm);
    // "October 31, 1959" is cut after its first blank to "October ", then the year is appended. A
    // long date with no blank is kept whole, followed by a blank.
    const auto blank = longDate.find(' ');
    m_caption = (blank == std::string::npos ? longDate + ' ' : longDate.substr(0, blank + 1)) +
                std::to_string(m_year);

    // Cleared first so a shorter month keeps no days, tooltips or enabled flags from the one shown
    // before.
    m_cells.fill(CalendarCell{});
    m_firstCell = Weekday(first);
    const int days = DaysInMonth(m_month, m_year);
    for (int day = 1; day <= days; ++day) {
        const DayNumber date = first + day - 1;
        // A 31-day month starting in column 6 ends in cell 36, inside the 42.
        CalendarCell& cell = m_cells[m_firstCell + day - 1];
        cell.day = day;
        cell.tooltip = FMTDATE(date, m_dateStyle);
        cell.enabled = m_task == nullptr || MatchesSchedule(*m_task, date);
    }
}

std::string CalendarTitle(std::string_view title, const ScheduleRecord* scheduleTask) {
    // Only the exact "Select Date" title is replaced; a blank schedule type keeps it.
    if (scheduleTask != nullptr && title == kSelectDateTitle) {
        const std::string_view type = clipTrailingBlanks(scheduleTask->ScheduleType);
        if (!type.empty()) {
            return std::string(type);
        }
    }
    return std::string(title);
}

} // namespace vt
