#pragma once
// The holiday list: every holiday in date order (the date as month abbreviation, day and year,
// and the description), with Insert, Change and Delete through the holiday form.

#include "store/holiday_record.hpp"
#include "ui/record_list.hpp"
#include "ui/schedule_window_context.hpp"

#include <QDialog>
#include <cstdint>
#include <vector>

namespace vt {

class Runtime;

class HolidayListWindow : public QDialog {
    Q_OBJECT

public:
    explicit HolidayListWindow(const ScheduleWindowContext& context, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_records.list(); }
    // The holidays shown, in list order.
    const std::vector<HolidayRecord>& shown() const { return m_records.shown(); }

    // Reads the holidays again, keeping the record at `keepRowId` selected when given.
    void reload(std::int64_t keepRowId = 0);
    // The form on a new holiday; the list shows it when it was saved.
    void insertHoliday();
    // The form on the selected holiday.
    void changeHoliday();
    // Asks, then deletes the selected holiday.
    void deleteHoliday();

private:
    ScheduleWindowContext m_context;
    RecordList<HolidayRecord> m_records;
};

// Opens the holiday list over `parent` as a window of its own (raises the one already open).
void OpenHolidayList(QWidget* parent, Runtime& runtime);

} // namespace vt
