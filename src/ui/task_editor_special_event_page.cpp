// The task editor's Special Event page, shown for a rescheduled occurrence: what the copy is, and
// the date and time it is rescheduled for.

#include "ui/qt_text.hpp"
#include "ui/task_editor_window.hpp"
#include "ui/widget_row.hpp"

#include <QCheckBox>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {

namespace {

// This text is both the button's caption and, as the button is not schedule-aware, the calendar's
// title.
constexpr std::string_view kRescheduleForTitle = "Reschedule for...";
constexpr std::string_view kSpecialEventCaption = "Rescheduling...";
constexpr std::string_view kSpecialEventExplanation =
    "This wizard copies an existing task to create a special event: use it for a day that is a "
    "holiday, or when one occurrence must be changed temporarily. The task itself stays as it "
    "is.";

} // namespace

// Only built in Reschedule mode. Its date and time edits write the same Date and Time fields as
// the Schedule page, so two edits show one value.
QWidget* TaskEditorWindow::specialEventPage() {
    auto* page = new QWidget(this);
    auto* caption = new QLabel(qtText(kSpecialEventCaption), page);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    auto* explanation = new QLabel(qtText(kSpecialEventExplanation), page);
    explanation->setWordWrap(true);

    // Unlike the Schedule page's start date rule, this one does not also check the advance
    // warning.
    const auto dateRule = [this] { m_editor.startDateAccepted(); };
    auto* date = dateEdit("nextOccurrenceDate", &ScheduleRecord::Date, dateRule, page);
    auto* rescheduleFor = dateButton(kRescheduleForTitle.data(), "rescheduleFor",
                                     &ScheduleRecord::Date, false, dateRule, page);
    auto* time = timeEdit(
        "nextOccurrenceTime", &ScheduleRecord::Time, [this] { m_editor.checkAdvanceWarning(); },
        page);
    // Bound to SkipNextTime, like the Options page's "Skip next occurrence". Both boxes are in
    // m_flags, so showTask keeps them in step.
    auto* skip = flagBox("&Skip next regular occurrence of this task", "skipNextRegular",
                         &ScheduleRecord::SkipNextTime, page);
    const auto warningRule = [this] { m_editor.checkAdvanceWarning(); };
    auto* warnDate =
        dateEdit("specialWarnDate", &ScheduleRecord::AdvanceWarnDate, warningRule, page);
    auto* warnTime =
        timeEdit("specialWarnTime", &ScheduleRecord::AdvanceWarnTime, warningRule, page);

    auto* nextLabel = new QLabel(QStringLiteral("N&ext occurrence:"), page);
    // The buddy makes the label's mnemonic move focus to the date edit.
    nextLabel->setBuddy(date);
    auto* warningLabel = new QLabel(QStringLiteral("&Advance warning:"), page);
    warningLabel->setBuddy(warnDate);
    auto* form = new QFormLayout;
    form->addRow(nextLabel, WidgetRow(page, {date, rescheduleFor, time}));
    form->addRow(QString(), skip);
    form->addRow(warningLabel, WidgetRow(page, {warnDate, warnTime}));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(caption);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

} // namespace vt
