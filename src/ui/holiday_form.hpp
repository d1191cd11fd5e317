#pragma once
// The holiday form, "New Holiday" or "Edit Holiday": the date (typed in the user's date form or
// chosen with "Select Date"), the description and the type. Choosing the type "Easter" places
// the date by the Easter rule; OK requires a date and writes the record.

#include "store/holiday_record.hpp"
#include "ui/schedule_window_context.hpp"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vt {

class HolidayForm : public QDialog {
public:
    enum class Mode { Insert, Change };

    // A form over `holiday`: Insert adds a new record, Change writes over the stored one.
    HolidayForm(const ScheduleWindowContext& context, HolidayRecord holiday, Mode mode,
                QWidget* parent = nullptr);

    // The record as last saved (or as given, before OK).
    const HolidayRecord& holiday() const { return m_holiday; }

    QLineEdit* dateBox() const { return m_date; }
    QLineEdit* descriptionBox() const { return m_description; }
    QComboBox* typeBox() const { return m_type; }
    QPushButton* selectDateButton() const { return m_selectDate; }

    // Checks the date and writes the record; closes the form when written.
    void accept() override;

private:
    std::optional<DayNumber> typedDate() const;
    void showDate(DayNumber date);
    void typeChosen(const QString& type);
    void selectDate();

    ScheduleWindowContext m_context;
    HolidayRecord m_holiday;
    Mode m_mode;
    QString m_previousType;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_description = nullptr;
    QComboBox* m_type = nullptr;
    QPushButton* m_selectDate = nullptr;
};

} // namespace vt
