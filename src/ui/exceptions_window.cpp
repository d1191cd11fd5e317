/*
 * A modal dialog that edits a schedule task's exception settings in place. The action box and the
 * check boxes write into the referenced ScheduleRecord as soon as they change, but the begin and
 * end times and the per-weekday overrides are written only when the window closes. updateEnabled
 * keeps the weekends and weekdays boxes from both being checked, and enables the time boxes only
 * while the time check is set. Every way of closing ends in accept, because reject restores
 * unreadable times and then calls it. EditTaskExceptions compares the exception fields before and
 * after to report whether anything changed.
 */
#include "ui/exceptions_window.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "core/picture.hpp"
#include "schedule/exception_texts.hpp"
#include "ui/holiday_list.hpp"
#include "ui/qt_text.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace vt {
namespace {

// Times are shown as hours and minutes with AM/PM; 24-hour text is read too.
constexpr std::string_view kTimePicture = "@t3b";
// Tried second, after kTimePicture, by both takeTime and reject.
constexpr std::string_view kTimeFallbackPicture = "@t1";
// ExceptDays is always written with this many characters: one per weekday from the start, and
// blanks for the rest.
constexpr std::size_t kExceptDaysWidth = 20;

QCheckBox* checkBox(std::string_view label, const char* name, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(qtText(label), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// This text fills the time boxes and is also kept in m_shownBegin and m_shownEnd, so takeTime can
// tell whether the user changed it.
QString timeText(TimeOfDay time) {
    return QString::fromStdString(FormatPicture(time, kTimePicture));
}

// Packs the fields this window can change into a tuple, so a single != detects any change.
// ExceptDays is compared without trailing blanks, so a record padded differently from the
// 20-character string accept writes does not count as changed.
auto exceptionFields(const ScheduleRecord& task) {
    return std::tuple(task.ShiftType, task.ExceptWeekends, task.ExceptWeekdays, task.ExceptHolidays,
                      task.ExceptTime, task.ExceptTimeBegin, task.ExceptTimeEnd,
                      std::string(clipTrailingBlanks(task.ExceptDays)));
}

} // namespace

ExceptionsWindow::ExceptionsWindow(const ScheduleWindowContext& context, ScheduleRecord& task,
                                   QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_task(task) {
    setWindowTitle(qtText(kExceptionsTitle));
    // This runs before the tabs are built, so the action box shows the default; EditTaskExceptions
    // then reports a blank ShiftType as changed.
    if (clipTrailingBlanks(m_task.ShiftType).empty()) {
        m_task.ShiftType = kShiftSkip;
    }
    // The two exclude each other; a record holding both keeps weekends, as the check does.
    if (m_task.ExceptWeekends != 0) {
        m_task.ExceptWeekdays = 0;
    }

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(standardTab(), qtText(kStandardTab));
    m_tabs->addTab(overridesTab(), qtText(kOverridesByDayTab));
    m_close = new QPushButton(qtText(kCloseButton), this);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &ExceptionsWindow::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(bottom);
    updateEnabled();
}

QWidget* ExceptionsWindow::standardTab() {
    auto* page = new QWidget(this);
    m_action = new QComboBox(page);
    m_action->setObjectName(QStringLiteral("exceptionAction"));
    for (const auto shift : {kShiftSkip, kShiftPreviousDay, kShiftNextDay}) {
        m_action->addItem(qtText(shift));
    }
    const QString shift = qtText(clipTrailingBlanks(m_task.ShiftType));
    if (m_action->findText(shift) < 0) {
        m_action->addItem(shift); // older text: its first letter still decides
    }
    m_action->setCurrentText(shift);
    // Each selection is written into the task at once; leaving the window does not undo it.
    connect(m_action, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_task.ShiftType = text.toStdString(); });
    auto* actionLabel = new QLabel(qtText(kExceptionActionLabel), page);
    actionLabel->setBuddy(m_action);

    m_weekends = checkBox(kExceptWeekendsLabel, "exceptWeekends", m_task.ExceptWeekends != 0, page);
    m_weekdays = checkBox(kExceptWeekdaysLabel, "exceptWeekdays", m_task.ExceptWeekdays != 0, page);
    m_holidays = checkBox(kExceptHolidaysLabel, "exceptHolidays", m_task.ExceptHolidays != 0, page);
    m_time = checkBox(kExceptTimeLabel, "exceptTime", m_task.ExceptTime != 0, page);
    // Connects a box so that toggling it writes 1 or 0 into its task field and then refreshes
    // which boxes are enabled.
    const auto flag = [this](QCheckBox* box, std::uint8_t ScheduleRecord::*field) {
        connect(box, &QCheckBox::toggled, this, [this, field](bool checked) {
            m_task.*field = checked ? 1 : 0;
            updateEnabled();
        });
    };
    flag(m_weekends, &ScheduleRecord::ExceptWeekends);
    flag(m_weekdays, &ScheduleRecord::ExceptWeekdays);
    flag(m_holidays, &ScheduleRecord::ExceptHolidays);
    flag(m_time, &ScheduleRecord::ExceptTime);

    m_shownBegin = timeText(m_task.ExceptTimeBegin);
    m_shownEnd = timeText(m_task.ExceptTimeEnd);
    m_begin = new QLineEdit(m_shownBegin, page);
    m_begin->setObjectName(QStringLiteral("exceptTimeBegin"));
    m_end = new QLineEdit(m_shownEnd, page);
    m_end->setObjectName(QStringLiteral("exceptTimeEnd"));
    auto* times = new QFormLayout;
    times->addRow(qtText(kBeginLabel), m_begin);
    times->addRow(qtText(kEndLabel), m_end);

    m_holidaysButton = new QPushButton(qtText(kHolidaysButton), page);
    m_holidaysButton->setObjectName(QStringLiteral("holidaysButton"));
    // The holiday list opens modally over this window and uses the same context.
    connect(m_holidaysButton, &QPushButton::clicked, this, [this] {
        HolidayListWindow list(m_context, this);
        list.exec();
    });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(actionLabel);
    layout->addWidget(m_action);
    layout->addWidget(m_weekends);
    layout->addWidget(m_weekdays);
    auto* holidayRow = new QHBoxLayout;
    holidayRow->addWidget(m_holidays);
    holidayRow->addStretch();
    holidayRow->addWidget(m_holidaysButton);
    layout->addLayout(holidayRow);
    layout->addWidget(m_time);
    layout->addLayout(times);
    layout->addStretch();
    return page;
}

QWidget* ExceptionsWindow::overridesTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* note = new QLabel(qtText(kOverridesByDayNote), page);
    note->setWordWrap(true);
    layout->addWidget(note);
    // A day counts as excluded only where ExceptDays holds kExcludedDayMark at that index; if
    // ExceptDays is shorter, the later days start unchecked.
    for (std::size_t day = 0; day < m_days.size(); ++day) {
        const bool excluded =
            day < m_task.ExceptDays.size() && m_task.ExceptDays[day] == kExcludedDayMark;
        // The empty name is replaced right after by exceptDay0 to exceptDay6, by index.
        m_days[day] = checkBox(kWeekdayNames[day], "", excluded, page);
        m_days[day]->setObjectName(QStringLiteral("exceptDay%1").arg(day));
        layout->addWidget(m_days[day]);
    }
    layout->addStretch();
    return page;
}

void ExceptionsWindow::updateEnabled() {
    // Each box is disabled while the other is checked, so the user cannot set both at once.
    m_weekdays->setEnabled(!m_weekends->isChecked());
    m_weekends->setEnabled(!m_weekdays->isChecked());
    m_begin->setEnabled(m_time->isChecked());
    m_end->setEnabled(m_time->isChecked());
}

// A time is taken only when its text was changed, so a value the picture cannot show exactly
// (the end of the day, seconds) is not rounded by merely opening the window.
bool ExceptionsWindow::takeTime(QLineEdit& box, const QString& shown, TimeOfDay& field) {
    const QString text = box.text().trimmed();
    // Both sides are trimmed, so added spaces alone do not count as a change.
    if (text == shown.trimmed()) {
        return true;
    }
    auto value = ParsePicture(text.toStdString(), kTimePicture);
    if (!value) {
        value = ParsePicture(text.toStdString(), kTimeFallbackPicture);
    }
    if (!value) {
        // The warning message ends with an example time formatted with the main picture.
        m_context.dialogs.message(std::string(kInvalidTimeTitle),
                                  std::string(kInvalidTimeText) +
                                      FormatPicture(22 * kOneHour + 1, kTimePicture) + ".",
                                  MessageIcon::Warning);
        // Switches back to the Standard tab so that the focused time box is visible.
        m_tabs->setCurrentIndex(0);
        box.setFocus();
        return false;
    }
    field = *value;
    return true;
}

void ExceptionsWindow::accept() {
    // The begin time is checked first. If it is taken but the end fails, the new begin time stays
    // in the task while the window stays open.
    if (!takeTime(*m_begin, m_shownBegin, m_task.ExceptTimeBegin) ||
        !takeTime(*m_end, m_shownEnd, m_task.ExceptTimeEnd)) {
        return;
    }
    // Rebuilt on every close: checked days get kExcludedDayMark at their index and everything else
    // gets a blank, so characters past the seven days are cleared.
    std::string days(kExceptDaysWidth, ' ');
    for (std::size_t day = 0; day < m_days.size(); ++day) {
        if (m_days[day]->isChecked()) {
            days[day] = kExcludedDayMark;
        }
    }
    m_task.ExceptDays = days;
    QDialog::accept();
}

void ExceptionsWindow::reject() {
    // Leaving without "Cl&ose" must not be blocked by a half-typed time: it is dropped instead.
    for (auto [box, shown] : {std::pair{m_begin, m_shownBegin}, std::pair{m_end, m_shownEnd}}) {
        const std::string text = box->text().trimmed().toStdString();
        if (!ParsePicture(text, kTimePicture) && !ParsePicture(text, kTimeFallbackPicture)) {
            box->setText(shown);
        }
    }
    accept();
}

bool EditTaskExceptions(QWidget* parent, const ScheduleWindowContext& context,
                        ScheduleRecord& task) {
    const auto before = exceptionFields(task);
    ExceptionsWindow window(context, task, parent);
    window.exec();
    // This is true when any exception field differs, including changes made when the constructor
    // fills a blank ShiftType or clears ExceptWeekdays.
    return exceptionFields(task) != before;
}

bool EditTaskExceptions(QWidget* parent, Runtime& runtime, ScheduleRecord& task) {
    // Builds the context from the runtime and delegates to the overload above.
    return EditTaskExceptions(parent, ScheduleWindowContext::of(runtime), task);
}

} // namespace vt
