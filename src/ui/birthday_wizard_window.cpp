/*
 * NewBirthdays opens a task editor on the wizard request, starts the birthday task in the store,
 * then runs a two-page dialog over that editor. The dialog keeps its answers in the first page's
 * widgets, plus m_date for the date last accepted. The task itself lives only in the editor:
 * compose() rewrites it from the answers, and showTask() copies it into the second page's widgets.
 * takeTaskTexts() copies the second page's edits back, and it runs before every editor call so
 * that the call sees them. Finish hands the answers to FinishBirthdayTask, which either saves or
 * says which page and field to return to.
 */
#include "ui/birthday_wizard_window.hpp"

#include "app/runtime.hpp"
#include "app/task_edit_services.hpp"
#include "core/fixed_text.hpp"
#include "dispatch/alarm_sound.hpp"
#include "platform/linux/canberra_sound.hpp"
#include "store/file_messages.hpp"
#include "ui/calendar_window.hpp"
#include "ui/organiser_window_support.hpp"
#include "ui/wizard_fields.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <iostream>

namespace vt {

namespace t = birthday_texts;

namespace {

constexpr int kDescriptionWidth = 40;
constexpr int kAlarmFileWidth = 254;
// Upper bound in bytes for an edited message once its line breaks are widened to CR LF.
constexpr int kMessageBytes = 4096;
// The spin box's top value; 255 still fits the std::uint8_t that answers() casts it to.
constexpr int kMostDaysInAdvance = 255;

} // namespace

bool NewBirthdays(QWidget* parent, Runtime& runtime) {
    TaskEditor editor(TaskEditorServicesOf(runtime), BirthdayWizardRequest());
    // If the editor does not open, no task has been started, so nothing needs undoing.
    if (editor.open() == EditorOpen::Closed) {
        return false;
    }
    try {
        StartBirthdayTask(editor, runtime.platform.clock, *runtime.store);
    } catch (const StoreError& error) {
        ShowStoreError(runtime.platform.dialogs, error);
        // Cancelling the editor here matches what the window's Cancel does, so the request is not
        // left open after the error.
        editor.cancel();
        return false;
    }
    // The sound is declared before the window, so it outlives the window, which holds it only by
    // reference; its messages go to stderr.
    CanberraSound sound("Vantoric",
                        [](const std::string& line) { std::cerr << "vantoric: " << line << '\n'; });
    BirthdayWizardWindow window(editor, ScheduleWindowContext::of(runtime), sound, parent);
    // Accepted is reached only through the Saved branch of accept(), so true means the task was
    // saved.
    return window.exec() == QDialog::Accepted;
}

BirthdayWizardWindow::BirthdayWizardWindow(TaskEditor& editor, const ScheduleWindowContext& context,
                                           Sound& sound, QWidget* parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_context(context)
    , m_sound(sound)
    , m_date(editor.task().Date) {
    setObjectName(QStringLiteral("birthdayWizard"));
    setWindowTitle(qtText(t::kTitle));
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    // The questions page must be index 0 and the task page index 1, because page(), next(), back()
    // and updateButtons() rely on those indexes.
    m_pages->addWidget(questionsPage());
    m_pages->addWidget(taskPage());

    m_back = new QPushButton(QStringLiteral("< &Back"), this);
    m_back->setObjectName(QStringLiteral("back"));
    connect(m_back, &QPushButton::clicked, this, &BirthdayWizardWindow::back);
    m_next = new QPushButton(QStringLiteral("&Next >"), this);
    m_next->setObjectName(QStringLiteral("next"));
    connect(m_next, &QPushButton::clicked, this, &BirthdayWizardWindow::next);
    m_finish = new QPushButton(QStringLiteral("&Finish"), this);
    m_finish->setObjectName(QStringLiteral("finish"));
    // Finish goes to the overridden accept(), which closes only once the task is saved.
    connect(m_finish, &QPushButton::clicked, this, &BirthdayWizardWindow::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &BirthdayWizardWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_finish);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    // This must run after both pages exist, because showTask() writes into the second page's
    // widgets.
    showTask();
    updateButtons();
}

QWidget* BirthdayWizardWindow::questionsPage() {
    auto* page = new QWidget(this);
    m_name = new QLineEdit(page);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setMaxLength(static_cast<int>(kBirthdayNameWidth));
    m_exact = new QRadioButton(qtText(t::kExactChoice), page);
    m_exact->setObjectName(QStringLiteral("exact"));
    m_exact->setChecked(true);
    m_monthAndDay = new QRadioButton(qtText(t::kMonthAndDayChoice), page);
    m_monthAndDay->setObjectName(QStringLiteral("monthAndDay"));
    m_dateBox = new QLineEdit(ShownDate(m_date, m_context.dateStyle), page);
    m_dateBox->setObjectName(QStringLiteral("date"));
    m_dateBox->setMaxLength(40);
    // Leaving the field accepts or reverts the typed date at once, so m_date never holds text that
    // cannot be read.
    connect(m_dateBox, &QLineEdit::editingFinished, this, &BirthdayWizardWindow::dateAccepted);
    auto* selectDate = new QPushButton(QStringLiteral("..."), page);
    selectDate->setObjectName(QStringLiteral("selectDate"));
    selectDate->setToolTip(qtText(kSelectDateTitle));
    connect(selectDate, &QPushButton::clicked, this, &BirthdayWizardWindow::chooseDate);
    m_warning = new QCheckBox(qtText(t::kWarningChoice), page);
    m_warning->setObjectName(QStringLiteral("advanceWarning"));
    m_days = new QSpinBox(page);
    m_days->setObjectName(QStringLiteral("daysInAdvance"));
    m_days->setRange(0, kMostDaysInAdvance);
    // Disabled to match the unchecked warning box; answers() still reads its value, next to
    // advanceWarning.
    m_days->setEnabled(false);
    connect(m_warning, &QCheckBox::toggled, m_days, &QWidget::setEnabled);
    m_occasion = new QComboBox(page);
    m_occasion->setObjectName(QStringLiteral("occasion"));
    for (const auto occasion : {t::kOccasionBirthday, t::kOccasionAnniversary, t::kOccasionOther}) {
        // answers() reports the shown text of the chosen entry, not its index.
        m_occasion->addItem(qtText(occasion));
    }

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateBox);
    dateRow->addWidget(selectDate);
    auto* daysRow = new QHBoxLayout;
    daysRow->addWidget(m_days);
    daysRow->addWidget(new QLabel(qtText(t::kDaysPrompt), page));
    daysRow->addStretch();
    auto* form = new QFormLayout(page);
    form->addRow(qtText(t::kNamePrompt) + QLatin1Char(':'), m_name);
    form->addRow(m_exact);
    form->addRow(m_monthAndDay);
    auto* dateLabel = new QLabel(qtText(t::kDatePrompt) + QLatin1Char(':'), page);
    dateLabel->setBuddy(m_dateBox);
    form->addRow(dateLabel, dateRow);
    form->addRow(m_warning);
    form->addRow(daysRow);
    form->addRow(QStringLiteral("&Occasion:"), m_occasion);
    return page;
}

QWidget* BirthdayWizardWindow::taskPage() {
    auto* page = new QWidget(this);
    m_description = new QLineEdit(page);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setMaxLength(kDescriptionWidth);
    m_message = new QPlainTextEdit(page);
    m_message->setObjectName(QStringLiteral("message"));
    m_alarm = new QCheckBox(QStringLiteral("&Alarm"), page);
    m_alarm->setObjectName(QStringLiteral("alarm"));
    connect(m_alarm, &QCheckBox::toggled, this, &BirthdayWizardWindow::alarmToggled);
    m_alarmFile = new QLineEdit(page);
    m_alarmFile->setObjectName(QStringLiteral("alarmFile"));
    m_alarmFile->setMaxLength(kAlarmFileWidth);
    connect(m_alarmFile, &QLineEdit::editingFinished, this,
            &BirthdayWizardWindow::alarmFileAccepted);
    m_browseAlarm = new QPushButton(QStringLiteral("..."), page);
    m_browseAlarm->setObjectName(QStringLiteral("browseAlarm"));
    connect(m_browseAlarm, &QPushButton::clicked, this, &BirthdayWizardWindow::browseAlarm);
    m_testAlarm = new QPushButton(QStringLiteral("&Test"), page);
    m_testAlarm->setObjectName(QStringLiteral("testAlarm"));
    connect(m_testAlarm, &QPushButton::clicked, this, &BirthdayWizardWindow::testAlarm);

    auto* alarmRow = new QHBoxLayout;
    alarmRow->addWidget(m_alarmFile);
    alarmRow->addWidget(m_browseAlarm);
    alarmRow->addWidget(m_testAlarm);
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("&Description:"), m_description);
    form->addRow(QStringLiteral("&Message:"), m_message);
    form->addRow(m_alarm);
    auto* alarmLabel = new QLabel(QStringLiteral("WAV &file:"), page);
    alarmLabel->setBuddy(m_alarmFile);
    form->addRow(alarmLabel, alarmRow);
    return page;
}

int BirthdayWizardWindow::page() const {
    return m_pages->currentIndex();
}

BirthdayAnswers BirthdayWizardWindow::answers() const {
    BirthdayAnswers answers;
    answers.name = utf8(m_name->text());
    answers.knowledge =
        std::string(m_exact->isChecked() ? t::kKnowledgeExact : t::kKnowledgeMonthAndDay);
    // answers() uses the last accepted date, not the box's text, so a typed date counts only after
    // dateAccepted().
    answers.date = m_date;
    answers.advanceWarning = m_warning->isChecked();
    answers.daysInAdvance = static_cast<std::uint8_t>(m_days->value());
    answers.occasion = utf8(m_occasion->currentText());
    return answers;
}

void BirthdayWizardWindow::compose() {
    // Overwrites the editor's task from the answers and today's date; showTask() then puts the
    // result on the second page and replaces whatever that page showed.
    ComposeBirthdayTask(m_editor.task(), answers(), m_context.clock.today());
    showTask();
}

void BirthdayWizardWindow::dateAccepted() {
    const auto typed = ReadDate(m_dateBox->text(), m_context.dateStyle);
    // An unreadable date goes back to the one held; an edited one composes the task again.
    if (typed && *typed != m_date) {
        m_date = *typed;
        compose();
    }
    // Rewrites the box in the date style either way, so readable typed text is shown normalised
    // and unreadable text is replaced.
    m_dateBox->setText(ShownDate(m_date, m_context.dateStyle));
}

void BirthdayWizardWindow::chooseDate() {
    // A null schedule task gives a plain picker; when nothing is chosen the picker returns m_date,
    // so dateAccepted() finds no change.
    const DayNumber chosen = Calendar(this, m_context, kSelectDateTitle, nullptr, m_date);
    m_dateBox->setText(ShownDate(chosen, m_context.dateStyle));
    dateAccepted();
}

void BirthdayWizardWindow::next() {
    // Accepts a date that is still being typed, then composes whether or not the date changed.
    dateAccepted();
    compose();
    m_pages->setCurrentIndex(1);
    updateButtons();
    m_description->setFocus();
}

void BirthdayWizardWindow::back() {
    // Stores the second page's edits in the task before leaving it, so they are not lost.
    takeTaskTexts();
    m_pages->setCurrentIndex(0);
    updateButtons();
}

void BirthdayWizardWindow::updateButtons() {
    const bool first = page() == 0;
    m_back->setEnabled(!first);
    m_next->setEnabled(first);
    m_finish->setEnabled(!first);
    // Swapping the default button makes Enter mean Next on the first page and Finish on the
    // second.
    m_next->setDefault(first);
    m_finish->setDefault(!first);
}

void BirthdayWizardWindow::takeTaskTexts() {
    auto& task = m_editor.task();
    task.Description = utf8(m_description->text());
    // The composed message keeps its CR LF line breaks unless the user edits it; an edited one
    // is stored with the same breaks.
    if (m_message->document()->isModified()) {
        // QPlainTextEdit breaks lines with LF, so "a\nb" is stored as "a\r\nb" (4 bytes), then cut
        // to kMessageBytes.
        task.Message = std::string(cutToWidth(
            utf8(m_message->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))),
            kMessageBytes));
        // Clearing the flag lets later calls keep the task's message until the user edits the text
        // again.
        m_message->document()->setModified(false);
    }
    task.AlarmFile = utf8(m_alarmFile->text());
}

void BirthdayWizardWindow::showTask() {
    const auto& task = m_editor.task();
    m_description->setText(clippedText(task.Description));
    m_message->setPlainText(qtText(task.Message));
    // Without the blocker, setChecked would fire alarmToggled, which calls takeTaskTexts() and the
    // editor again while the widgets are being refilled.
    const QSignalBlocker blockAlarm(m_alarm);
    m_alarm->setChecked(task.Alarm != 0);
    m_alarmFile->setText(clippedText(task.AlarmFile));
    // The file field, Browse and Test are usable only while the task's alarm is on.
    for (auto* control : {static_cast<QWidget*>(m_alarmFile), static_cast<QWidget*>(m_browseAlarm),
                          static_cast<QWidget*>(m_testAlarm)}) {
        control->setEnabled(task.Alarm != 0);
    }
}

void BirthdayWizardWindow::alarmToggled(bool on) {
    takeTaskTexts();
    // The edits are taken before the flag changes, so alarmChanged() works on the current texts,
    // and showTask() then shows whatever it changed.
    m_editor.task().Alarm = on ? 1 : 0;
    m_editor.alarmChanged();
    showTask();
}

void BirthdayWizardWindow::alarmFileAccepted() {
    // Leaving the field unchanged does nothing; the stored file is compared with its trailing
    // blanks clipped, so "x.wav  " in the task matches "x.wav" typed.
    if (!m_alarmFile->isEnabled() ||
        utf8(m_alarmFile->text()) == clipTrailingBlanks(m_editor.task().AlarmFile)) {
        return;
    }
    takeTaskTexts();
    m_editor.alarmFileAccepted();
    showTask();
}

void BirthdayWizardWindow::browseAlarm() {
    takeTaskTexts();
    m_editor.browseAlarmFile();
    showTask();
}

void BirthdayWizardWindow::testAlarm() {
    takeTaskTexts();
    const std::string file(clipTrailingBlanks(m_editor.task().AlarmFile));
    if (file.empty()) {
        // With no file to play, Test opens the browser instead.
        browseAlarm();
        return;
    }
    if (PlayAlarm(m_sound, file) != SoundResult::Played) {
        // Focus moves to Browse when the file could not be played, so another file can be chosen.
        m_browseAlarm->setFocus();
    }
}

void BirthdayWizardWindow::accept() {
    if (page() == 0) {
        // Finish is disabled on the first page, but when accept() is reached there anyway, the
        // task is composed first so an uncomposed one is never saved.
        next();
    }
    takeTaskTexts();
    const auto result = FinishBirthdayTask(m_editor, answers(), m_context.dialogs);
    switch (result.outcome) {
    case BirthdayFinish::Saved:
        QDialog::accept();
        return;
    case BirthdayFinish::NameMissing:
        m_pages->setCurrentIndex(0);
        updateButtons();
        m_name->setFocus();
        return;
    case BirthdayFinish::Incomplete:
        // Shows what the editor changed, then focuses the alarm file when that is the field it
        // reported.
        showTask();
        if (result.field == EditorField::AlarmFile) {
            m_alarmFile->setFocus();
        }
        return;
    }
}

void BirthdayWizardWindow::reject() {
    // The Escape key also ends up here, so every way of closing without saving cancels the editor.
    m_editor.cancel();
    QDialog::reject();
}

} // namespace vt
