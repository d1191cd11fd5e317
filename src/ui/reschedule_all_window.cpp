/*
 * Runs "reschedule all tasks". After an optional password check, a dialog edits one moment, typed
 * in the user's date style or picked from the calendar. The schedule code's RescheduleAllTasks
 * then moves the tasks while a modal window shows the percentage done. The dialog keeps the moment
 * in m_moment. Typed text is read when editing finishes and again on OK, and every read writes the
 * box back in its shown form.
 */
#include "ui/reschedule_all_window.hpp"

#include "app/runtime.hpp"
#include "schedule/reschedule_all_tasks.hpp"
#include "ui/calendar_window.hpp"
#include "ui/organiser_window_support.hpp"
#include "ui/wizard_fields.hpp"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {

namespace t = reschedule_texts;

namespace {

constexpr std::string_view kExplanation =
    "Every task moves to its first occurrence after this date and time.";

} // namespace

bool RescheduleAllTasks(QWidget* parent, Runtime& runtime) {
    // The password is checked only when a system lock is set; any answer other than Granted ends
    // without showing the dialog.
    if (runtime.systemLock && runtime.systemLock->PasswordValidation() != Access::Granted) {
        return false;
    }
    const auto context = ScheduleWindowContext::of(runtime);
    // The dialog starts from what RescheduleStartMoment gives for the moment kept from the last
    // accepted run and the clock.
    RescheduleAllDialog dialog(
        context, RescheduleStartMoment(runtime.rescheduleAllMoment, runtime.platform.clock),
        parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // Kept before the run starts, so the next dialog begins at this moment even if the run fails.
    runtime.rescheduleAllMoment = dialog.moment();

    RescheduleAllResult result;
    {
        // The scope closes the progress window before the frame is told and before any error is
        // shown.
        RescheduleProgressWindow progress(parent);
        progress.show();
        // The window appears before the run starts; nothing of the run is open yet.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The lambda holds the progress window by reference, so the run must finish inside this
        // scope.
        result = RescheduleAllTasks(*runtime.store, dialog.moment(), runtime.platform.dialogs,
                                    [&progress](int percent) { progress.showPercent(percent); });
    }
    // Moved tasks are reported even when an error stopped the run part way through.
    if (result.moved > 0) {
        runtime.frame.tasksChanged();
    }
    if (result.error) {
        ShowStoreError(runtime.platform.dialogs, *result.error);
        return false;
    }
    return true;
}

RescheduleAllDialog::RescheduleAllDialog(const ScheduleWindowContext& context, Moment start,
                                         QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_moment(start) {
    setObjectName(QStringLiteral("rescheduleAllTasks"));
    setWindowTitle(qtText(t::kGetDateTitle));
    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setMaxLength(40);
    m_time = new QLineEdit(this);
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setMaxLength(20);
    m_calendar = new QPushButton(QStringLiteral("..."), this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setToolTip(qtText(kSelectDateTitle));
    connect(m_date, &QLineEdit::editingFinished, this, &RescheduleAllDialog::takeDate);
    connect(m_time, &QLineEdit::editingFinished, this, &RescheduleAllDialog::takeTime);
    connect(m_calendar, &QPushButton::clicked, this, &RescheduleAllDialog::chooseDate);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &RescheduleAllDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &RescheduleAllDialog::reject);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date);
    dateRow->addWidget(m_calendar);
    auto* form = new QFormLayout;
    auto* dateLabel = new QLabel(QStringLiteral("&Date:"), this);
    // The date row is a layout, so its label's buddy has to be set by hand for the &D mnemonic;
    // the Time row's label gets its buddy from addRow.
    dateLabel->setBuddy(m_date);
    form->addRow(dateLabel, dateRow);
    form->addRow(QStringLiteral("&Time:"), m_time);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(qtText(kExplanation), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addLayout(buttons);
    showMoment();
}

void RescheduleAllDialog::showMoment() {
    m_date->setText(ShownDate(m_moment.date, m_context.dateStyle));
    m_time->setText(ShownTime(m_moment.time, m_context.dateStyle));
}

void RescheduleAllDialog::takeDate() {
    // A blank or unreadable date goes back to the one chosen before.
    if (const auto date = ReadDate(m_date->text(), m_context.dateStyle); date && *date != kNoDate) {
        m_moment.date = *date;
    }
    m_date->setText(ShownDate(m_moment.date, m_context.dateStyle));
}

// Same rule as takeDate: a blank or unreadable time keeps the previous time, and the box shows
// that time again.
void RescheduleAllDialog::takeTime() {
    if (const auto time = ReadTime(m_time->text(), m_context.dateStyle); time && *time != kNoTime) {
        m_moment.time = *time;
    }
    m_time->setText(ShownTime(m_moment.time, m_context.dateStyle));
}

void RescheduleAllDialog::chooseDate() {
    // The calendar opens at the current date and its result becomes the date; showMoment then
    // rewrites both boxes.
    m_moment.date = Calendar(this, m_context, kSelectDateTitle, nullptr, m_moment.date);
    showMoment();
}

// Reads both boxes again before closing, so moment() holds what they show even when accept is
// called without an editing-finished signal.
void RescheduleAllDialog::accept() {
    takeDate();
    takeTime();
    QDialog::accept();
}

RescheduleProgressWindow::RescheduleProgressWindow(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("processingRecords"));
    setWindowTitle(qtText(t::kProgressTitle));
    // Modal, so other windows can't be reached during the run; showPercent paints the window
    // directly.
    setModal(true);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progress"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_percent = new QLabel(QStringLiteral("0%"), this);
    m_percent->setObjectName(QStringLiteral("percent"));
    m_percent->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(qtText(t::kProgressTitle), this));
    layout->addWidget(m_bar);
    layout->addWidget(m_percent);
}

void RescheduleProgressWindow::showPercent(int percent) {
    // For example, 37 sets the bar to 37 and the label to "37%" on the 0 to 100 range.
    m_bar->setValue(percent);
    m_percent->setText(QStringLiteral("%1%").arg(percent));
    // Painted at once, without running the event loop: a timer (the heartbeat's tick) must not
    // write tasks while a batch of the run is open on the same store.
    m_bar->repaint();
    m_percent->repaint();
}

} // namespace vt
