/*
 * Provides a modal calendar for picking a date within the program's year range. The dialog starts
 * on the given date, or on the clock's today when the date is kNoDate. Activating a day, OK, or
 * Today accepts the dialog, and SelectDate turns the selected QDate back into a DayNumber only on
 * acceptance.
 */
#include "ui/select_date_dialog.hpp"

#include "core/calendar.hpp"
#include "schedule/exception_texts.hpp"

#include <QCalendarWidget>
#include <QDate>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {
namespace {

// The years the program's calendars show.
constexpr int kFirstYear = 1801;
constexpr int kLastYear = 2099;

// Builds the QDate from the year, month and day parts of the day number.
QDate toQDate(DayNumber date) {
    return QDate(YEAR(date), MONTH(date), DAY(date));
}

} // namespace

SelectDateDialog::SelectDateDialog(DayNumber date, const Clock& clock, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(kSelectDateTitle.data(),
                                     static_cast<qsizetype>(kSelectDateTitle.size())));
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setMinimumDate(QDate(kFirstYear, 1, 1));
    m_calendar->setMaximumDate(QDate(kLastYear, 12, 31));
    m_calendar->setGridVisible(true);
    m_calendar->setSelectedDate(toQDate(date != kNoDate ? date : clock.today()));
    // Activating a day (a double click, or Enter) accepts at once, without OK.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* today = buttons->addButton(QStringLiteral("&Today"), QDialogButtonBox::ActionRole);
    // The clock is captured by reference, so the caller's Clock must outlive the dialog.
    connect(today, &QPushButton::clicked, this, [this, &clock] {
        m_calendar->setSelectedDate(toQDate(clock.today()));
        accept();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
}

DayNumber SelectDateDialog::chosen() const {
    const QDate date = m_calendar->selectedDate();
    // MakeDate takes month, day and year in that order, unlike QDate's year-first constructor.
    return MakeDate(date.month(), date.day(), date.year());
}

std::optional<DayNumber> SelectDate(QWidget* parent, DayNumber date, const Clock& clock) {
    SelectDateDialog dialog(date, clock, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.chosen();
}

} // namespace vt
