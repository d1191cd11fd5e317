/*
 * Shows a TaskEditor's task in a tabbed Qt dialog and passes each edit back to the editor. The
 * page builders register text fields in m_texts, each with how it is shown and how typed text is
 * read, and flag boxes in m_flags as record member pointers. showTask writes the whole task into
 * every control while m_showing is set, so the controls' signals ignore the update. Text goes into
 * the task when an edit is left (takeText), or in bulk through takePendingTexts before any other
 * change, button action or OK. After a value is taken, its editor rule runs and showTask refreshes
 * the window. UpdateSchedule opens the editor, runs the dialog modally and reports the result.
 */
#include "ui/task_editor_window.hpp"

#include "app/runtime.hpp"
#include "app/task_edit_services.hpp"
#include "core/fixed_text.hpp"
#include "core/picture.hpp"
#include "dispatch/alarm_sound.hpp"
#include "platform/linux/canberra_sound.hpp"
#include "schedule/recurrence_texts.hpp"
#include "schedule/schedule_kind.hpp"
#include "schedule/task_editor_texts.hpp"
#include "schedule/task_texts.hpp"
#include "ui/calendar_window.hpp"
#include "ui/exceptions_window.hpp"
#include "ui/qt_text.hpp"
#include "ui/script_list.hpp"
#include "ui/shown_schedule_type.hpp"
#include "ui/wizard_fields.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <iostream>
#include <memory>

namespace vt {
namespace t = task_editor_texts;

namespace {

constexpr std::string_view kSpecialEventTab = "Special Event";

} // namespace

bool UpdateSchedule(QWidget* parent, Runtime& runtime, const TaskEditorRequest& request) {
    TaskEditor editor(TaskEditorServicesOf(runtime), request);
    // When open() reports Closed no window is shown, and the result is what editor.deleted()
    // reports.
    if (editor.open() == EditorOpen::Closed) {
        return editor.deleted();
    }
    // Each line the sound object reports goes to standard error with a "vantoric: " prefix.
    CanberraSound sound("Vantoric",
                        [](const std::string& line) { std::cerr << "vantoric: " << line << '\n'; });
    // The script opener captures runtime by reference, which holds while this function runs the
    // modal window.
    TaskEditorWindow window(
        editor, ScheduleWindowContext::of(runtime), sound,
        [parent, &runtime](std::int32_t taskId) { OpenScriptList(parent, runtime, taskId); },
        parent);
    const bool accepted = window.exec() == QDialog::Accepted;
    // A read-only task is never reported as saved, even when OK closed the window.
    return accepted && !editor.readOnly();
}

TaskEditorWindow::TaskEditorWindow(TaskEditor& editor, const ScheduleWindowContext& context,
                                   Sound& sound, ScriptOpener openScript, QWidget* parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_context(context)
    , m_sound(sound)
    , m_openScript(std::move(openScript)) {
    setObjectName(QStringLiteral("taskEditor"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    // Added first, so in Reschedule mode the window opens on the Special Event tab.
    if (m_editor.mode() == EditorMode::Reschedule) {
        m_tabs->addTab(specialEventPage(), qtText(kSpecialEventTab));
    }
    m_tabs->addTab(generalPage(), QStringLiteral("&General"));
    m_tabs->addTab(schedulePage(), QStringLiteral("S&chedule"));
    m_tabs->addTab(optionsPage(), QStringLiteral("&Options"));

    auto* exceptions = new QPushButton(QStringLiteral("E&xcept"), this);
    exceptions->setObjectName(QStringLiteral("exceptionsButton"));
    connect(exceptions, &QPushButton::clicked, this, &TaskEditorWindow::openExceptions);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TaskEditorWindow::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &TaskEditorWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exceptions);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // Disabling each page widget disables all of its children. OK and Cancel stay enabled, and
    // accept and reject then bypass the editor.
    if (m_editor.readOnly()) {
        for (int i = 0; i < m_tabs->count(); ++i) {
            m_tabs->widget(i)->setEnabled(false);
        }
        exceptions->setEnabled(false);
    }
    // This must come after all pages are built, since showTask uses every control they create.
    showTask();
    if (m_editor.categoryRemembered() && m_editor.mode() != EditorMode::Reschedule) {
        // The category is known already: start past it, at the description.
        if (auto* description = control<QLineEdit>("description")) {
            description->setFocus();
        }
    }
}

QLineEdit* TaskEditorWindow::lineEdit(const char* name, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// The box is kept in m_flags so showTask can set it, and a toggle stores 1 or 0 through the member
// pointer and then refreshes the window.
QCheckBox* TaskEditorWindow::flagBox(const char* label, const char* name,
                                     std::uint8_t ScheduleRecord::*field, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromUtf8(label), parent);
    box->setObjectName(QString::fromLatin1(name));
    m_flags.emplace_back(box, field);
    connect(box, &QCheckBox::toggled, this, [this, field](bool checked) {
        if (!beginChange()) {
            return;
        }
        m_editor.task().*field = checked ? 1 : 0;
        showTask();
    });
    return box;
}

QLineEdit* TaskEditorWindow::dateEdit(const char* name, DayNumber ScheduleRecord::*field,
                                      std::function<void()> rule, QWidget* parent) {
    auto* edit = lineEdit(name, 40, parent);
    // The date style's code with an "@" in front is the picture ParsePicture reads typed dates
    // with.
    const std::string picture = "@" + m_context.dateStyle.code;
    m_texts.push_back(TextField{std::make_shared<QString>(), edit,
                                [this, field] {
                                    const DayNumber date = m_editor.task().*field;
                                    // kNoDate is shown as an empty edit.
                                    return date == kNoDate
                                               ? QString()
                                               : qtText(FMTDATE(date, m_context.dateStyle));
                                },
                                [this, field, picture](const QString& text) {
                                    const auto value = ParsePicture(utf8(text).c_str(), picture,
                                                                    m_context.dateStyle.locale);
                                    // An unreadable date returns false, so takeText skips the rule
                                    // and showTask puts back the stored date.
                                    if (!value) {
                                        return false;
                                    }
                                    m_editor.task().*field = static_cast<DayNumber>(*value);
                                    return true;
                                },
                                std::move(rule)});
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { takeText(*edit); });
    return edit;
}

QLineEdit* TaskEditorWindow::timeEdit(const char* name, TimeOfDay ScheduleRecord::*field,
                                      std::function<void()> rule, QWidget* parent) {
    auto* edit = lineEdit(name, 20, parent);
    m_texts.push_back(
        TextField{std::make_shared<QString>(), edit,
                  [this, field] { return ShownTime(m_editor.task().*field, m_context.dateStyle); },
                  [this, field](const QString& text) {
                      const auto time = ReadTime(text, m_context.dateStyle);
                      if (!time) {
                          return false;
                      }
                      m_editor.task().*field = *time;
                      return true;
                  },
                  std::move(rule)});
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { takeText(*edit); });
    return edit;
}

QPushButton* TaskEditorWindow::dateButton(const char* text, const char* name,
                                          DayNumber ScheduleRecord::*field, bool scheduleAware,
                                          std::function<void()> rule, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(qtText(kSelectDateTitle));
    // Only "..." buttons are narrowed, to three times the width of "..." in the button's font.
    if (std::string_view(text) == "...") {
        button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    }
    const std::string title(scheduleAware ? kSelectDateTitle : std::string_view(text));
    connect(button, &QPushButton::clicked, this, [this, field, scheduleAware, title, rule] {
        // A date typed but not yet left goes into the task first, so the calendar starts from it.
        takeAllTexts();
        const DayNumber given = m_editor.task().*field;
        const DayNumber chosen =
            Calendar(this, m_context, title, scheduleAware ? &m_editor.task() : nullptr, given);
        // The rule runs only when a different date was chosen. Cancelling or picking the same date
        // just refreshes.
        if (chosen != given) {
            m_editor.task().*field = chosen;
            if (rule) {
                rule();
            }
        }
        showTask();
    });
    return button;
}

void TaskEditorWindow::takeText(QLineEdit& edit) {
    if (m_showing) {
        return;
    }
    // The field is found by its edit's address, and an edit missing from m_texts is ignored.
    for (const auto& field : m_texts) {
        if (field.edit != &edit) {
            continue;
        }
        // Text unchanged since showTask, e.g. tabbing through a field, runs no take and no rule.
        if (edit.text() == *field.lastShown) {
            return;
        }
        if (field.take(edit.text()) && field.rule) {
            field.rule();
        }
        // An unreadable text goes back to the value the task holds.
        showTask();
        return;
    }
}

void TaskEditorWindow::takeAllTexts() {
    takePendingTexts();
    showTask();
}

bool TaskEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // Skipped during showTask, which can change focus while it sets controls. The event always
    // goes on to QDialog.
    if (watched == m_message && event->type() == QEvent::FocusOut && !m_showing) {
        takeAllTexts();
    }
    return QDialog::eventFilter(watched, event);
}

void TaskEditorWindow::takePendingTexts() {
    // All the message keystrokes since the last take produce a single messageChanged.
    if (m_messageTyped) {
        m_messageTyped = false;
        m_editor.messageChanged();
    }
    for (const auto& field : m_texts) {
        // Only what was typed since the field was shown: another field showing the same value
        // (the special event's date and the schedule's) must not write its older text back.
        if (field.edit->text() != *field.lastShown && field.take(field.edit->text()) &&
            field.rule) {
            field.rule();
        }
    }
}

bool TaskEditorWindow::beginChange() {
    if (m_showing) {
        return false;
    }
    // Text typed but not yet left counts before the change, as leaving the field would make it.
    takePendingTexts();
    return true;
}

// Every signal handler checks m_showing and writes nothing while it is set, so the setters below
// do not feed back into the task.
void TaskEditorWindow::showTask() {
    const ScheduleRecord& task = m_editor.task();
    m_showing = true;
    setWindowTitle(qtText(m_editor.title()));
    for (const auto& field : m_texts) {
        const QString shown = field.shown();
        // setText only runs when the text differs, so an unchanged field keeps its cursor.
        // lastShown is updated for every field, which is what takeText and takePendingTexts
        // compare against.
        if (field.edit->text() != shown) {
            field.edit->setText(shown);
        }
        *field.lastShown = shown;
    }
    for (const auto& [box, field] : m_flags) {
        box->setChecked(task.*field != 0);
    }
    m_taskType->setCurrentText(clippedText(task.TaskType));
    m_category->setCurrentText(clippedText(task.Category));
    // ShownScheduleType gives the label the combo holds, such as kCustomShown for a custom
    // schedule.
    m_scheduleType->setCurrentText(ShownScheduleType(task));
    m_monthRepeat->setCurrentText(clipTrailingBlanks(task.MonthRepeat).empty()
                                      ? qtText(kMonthRepeatOnce)
                                      : clippedText(task.MonthRepeat));
    m_everyType->setCurrentText(clippedText(task.EveryType));
    m_every->setValue(task.Every);
    m_offset->setValue(task.Offset);
    // Replaced only when it differs, since setPlainText resets the cursor while the user types.
    if (m_message->toPlainText() != qtText(task.Message)) {
        m_message->setPlainText(qtText(task.Message));
    }

    const auto type = m_editor.typeControls();
    m_programGroup->setVisible(type.program);
    m_messageGroup->setVisible(type.message);

    const auto kind = KindOf(task);
    const auto schedule = m_editor.scheduleControls();
    // Monthly and twice-monthly schedules share the month repeat and offset row.
    const bool monthly = kind == ScheduleKind::Monthly || kind == ScheduleKind::TwiceMonthly;
    const bool custom = kind == ScheduleKind::Custom;
    // Weekdays show for day-of-week and day-of-month schedules, and occurrences only for
    // day-of-month schedules.
    m_weekdayGroup->setVisible(kind == ScheduleKind::DayOfWeek || kind == ScheduleKind::DayOfMonth);
    m_occurrenceGroup->setVisible(kind == ScheduleKind::DayOfMonth);
    for (auto* box : m_weekdays) {
        box->setEnabled(schedule.weekdaysEnabled);
    }
    for (auto* box : m_occurrences) {
        box->setEnabled(schedule.weekdaysEnabled);
    }
    m_monthlyGroup->setVisible(monthly);
    m_customGroup->setVisible(custom);
    m_intervalLabel->setVisible(monthly || custom);
    m_intervalLabel->setText(qtText(schedule.intervalLabel));
    // The buddy follows the visible row, so the label's mnemonic reaches the monthly combo or the
    // custom count.
    m_intervalLabel->setBuddy(monthly ? static_cast<QWidget*>(m_monthRepeat) : m_every);
    m_offset->setEnabled(schedule.offsetEnabled);
    if (auto* label = control<QLabel>("offsetLabel")) {
        label->setEnabled(schedule.offsetEnabled);
    }
    if (auto* tips = control<QPushButton>("offsetTips")) {
        tips->setEnabled(schedule.offsetEnabled);
    }
    m_alarmGroup->setEnabled(task.Alarm != 0 && !m_editor.readOnly());
    m_showing = false;
}

void TaskEditorWindow::focusField(EditorField field) {
    // "date" is the name used when no case below matches.
    const char* name = "date";
    switch (field) {
    case EditorField::Date:
        // In Reschedule mode the date and time live on the Special Event page under their own
        // names.
        name = m_editor.mode() == EditorMode::Reschedule ? "nextOccurrenceDate" : "date";
        break;
    case EditorField::Time:
        name = m_editor.mode() == EditorMode::Reschedule ? "nextOccurrenceTime" : "time";
        break;
    case EditorField::Interval:
        name = "every";
        break;
    case EditorField::AlarmFile:
        name = "alarmFile";
        break;
    case EditorField::Message:
        name = "message";
        break;
    }
    if (auto* widget = findChild<QWidget*>(QString::fromLatin1(name))) {
        // The tab holding the widget is made current first, so the focused control is the one in
        // view.
        for (int i = 0; i < m_tabs->count(); ++i) {
            if (m_tabs->widget(i)->isAncestorOf(widget)) {
                m_tabs->setCurrentIndex(i);
                break;
            }
        }
        widget->setFocus();
    }
}

void TaskEditorWindow::playAlarm() {
    takeAllTexts();
    const std::string file(clipTrailingBlanks(m_editor.task().AlarmFile));
    // A blank file, or one that does not play, moves focus to Browse to pick another.
    if (file.empty() || PlayAlarm(m_sound, file) != SoundResult::Played) {
        m_browseAlarm->setFocus();
    }
}

void TaskEditorWindow::openScript() {
    takeAllTexts();
    // The script opens only when the editor allows it and an opener was given.
    if (m_editor.scriptAllowed() && m_openScript) {
        m_openScript(m_editor.task().ID);
    }
}

void TaskEditorWindow::openExceptions() {
    takeAllTexts();
    // The exceptions window edits the task directly, so showTask follows to show any change.
    EditTaskExceptions(this, m_context, m_editor.task());
    showTask();
}

void TaskEditorWindow::accept() {
    if (m_editor.readOnly()) {
        QDialog::accept();
        return;
    }
    takeAllTexts();
    // ok() returns the field that failed its check. The window then stays open, refreshed, with
    // focus on that field.
    if (const auto field = m_editor.ok()) {
        showTask();
        focusField(*field);
        return;
    }
    QDialog::accept();
}

void TaskEditorWindow::reject() {
    if (m_editor.readOnly()) {
        QDialog::reject();
        return;
    }
    // The editor's cancel runs only when the task could be edited.
    m_editor.cancel();
    QDialog::reject();
}

} // namespace vt
