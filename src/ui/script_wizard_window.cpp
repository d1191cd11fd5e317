/*
 * Runs the script task wizard. ScriptWizard clears the template prompt answers, opens a TaskEditor
 * for the request, starts the task on Insert and shows ScriptWizardWindow modally. The window
 * edits the editor's task record directly: showTask copies the record into the controls with
 * m_showing set, so the change handlers ignore those updates, and takeTexts copies the typed
 * fields back before any step that needs them. OK hands the record to FinishScriptTask; a failed
 * check keeps the window open at the date or time field, and success closes it and opens the
 * task's script list. In hot-key mode only the description control exists, so code that touches
 * the other controls tests the mode first.
 */
#include "ui/script_wizard_window.hpp"

#include "app/runtime.hpp"
#include "app/task_edit_services.hpp"
#include "core/fixed_text.hpp"
#include "schedule/recurrence_texts.hpp"
#include "schedule/schedule_kind.hpp"
#include "ui/calendar_window.hpp"
#include "ui/organiser_window_support.hpp"
#include "ui/script_list.hpp"
#include "ui/shown_schedule_type.hpp"
#include "ui/wizard_fields.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vt {
namespace {

// Character limits for the description line and for the category combo's editable line.
constexpr int kDescriptionWidth = 40;
constexpr int kCategoryWidth = 20;
// Upper bound of the Every spin box, whose lower bound is 0.
constexpr int kMaxEvery = 999999;
// The order must match weekdayFields so that box i sets field i; each box shows the first three
// letters and takes the full name as its object name.
constexpr std::array<const char*, 7> kWeekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

// Pointers to the record's weekday flags in kWeekdayNames order, so one loop index addresses both
// the name and the field.
std::array<std::uint8_t ScheduleRecord::*, 7> weekdayFields() {
    return {&ScheduleRecord::Sunday,    &ScheduleRecord::Monday,   &ScheduleRecord::Tuesday,
            &ScheduleRecord::Wednesday, &ScheduleRecord::Thursday, &ScheduleRecord::Friday,
            &ScheduleRecord::Saturday};
}

} // namespace

bool ScriptWizard(QWidget* parent, Runtime& runtime, EditRequest request, std::int32_t taskId,
                  HotKeyMode mode, std::string_view hotKeyDescription) {
    // Template prompts ask afresh in each wizard session.
    runtime.templateTokens.clear();
    TaskEditor editor(TaskEditorServicesOf(runtime), ScriptWizardRequest(request, taskId));
    // When open reports Closed the window is never shown, and the result is whether the editor
    // deleted the task.
    if (editor.open() == EditorOpen::Closed) {
        return editor.deleted();
    }
    // Only an insert is started here; any other request opens the existing record as it stands.
    if (request == EditRequest::Insert) {
        try {
            StartScriptTask(editor, mode, hotKeyDescription, runtime.platform.clock,
                            *runtime.store);
        } catch (const StoreError& error) {
            // The category list could not take "General": the task itself is still sound.
            ShowStoreError(runtime.platform.dialogs, error);
        }
    }
    // tasksChanged tells the frame about changes, and the opener shows the script list over the
    // wizard's own parent after a successful OK.
    ScriptWizardWindow window(
        editor, mode, ScheduleWindowContext::of(runtime), TaskCompletionContextOf(runtime),
        [&runtime] { runtime.frame.tasksChanged(); },
        [parent, &runtime](std::int32_t id) { OpenScriptList(parent, runtime, id); }, parent);
    // A read-only editor also closes with Accepted, but that is not counted as a completed edit.
    return window.exec() == QDialog::Accepted && !editor.readOnly();
}

ScriptWizardWindow::ScriptWizardWindow(TaskEditor& editor, HotKeyMode mode,
                                       const ScheduleWindowContext& context,
                                       TaskCompletionContext completion,
                                       std::function<void()> tasksChanged, ScriptOpener openScript,
                                       QWidget* parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_mode(mode)
    , m_context(context)
    , m_completion(std::move(completion))
    , m_tasksChanged(std::move(tasksChanged))
    , m_openScript(std::move(openScript)) {
    setObjectName(QStringLiteral("scriptWizard"));
    setWindowTitle(qtText(ScriptWizardTitle(m_editor.request())));

    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setMaxLength(kDescriptionWidth);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Description:"), m_description);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // Category, schedule and Disabled are built only outside hot-key mode; in hot-key mode their
    // pointers stay null.
    if (m_mode == HotKeyMode::No) {
        m_category = new QComboBox(this);
        m_category->setObjectName(QStringLiteral("category"));
        m_category->setEditable(true);
        m_category->lineEdit()->setMaxLength(kCategoryWidth);
        // A failed category read is reported and leaves the list empty or partial; the combo stays
        // editable, so any name can still be typed.
        try {
            for (const auto& name : m_editor.categories()) {
                m_category->addItem(qtText(name));
            }
        } catch (const StoreError& error) {
            ShowStoreError(m_context.dialogs, error);
        }
        form->addRow(QStringLiteral("&Category:"), m_category);
        layout->addWidget(scheduleControls());
        m_disabled = new QCheckBox(QStringLiteral("D&isabled"), this);
        m_disabled->setObjectName(QStringLiteral("disabled"));
        layout->addWidget(m_disabled);
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    // A read-only task can be viewed but not changed through OK; accept then closes without taking
    // any field.
    m_ok->setEnabled(!m_editor.readOnly());
    connect(m_ok, &QPushButton::clicked, this, &ScriptWizardWindow::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &ScriptWizardWindow::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Fills every control from the record; m_showing keeps this from running the handlers
    // connected in scheduleControls.
    showTask();
}

QWidget* ScriptWizardWindow::scheduleControls() {
    auto* group = new QGroupBox(QStringLiteral("Schedule"), this);
    m_date = new QLineEdit(group);
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setMaxLength(40);
    // The date is applied when editing finishes, not on each keystroke. A date that cannot be
    // read, or is unchanged, leaves the record alone, and showTask then rewrites the field from
    // the record, so a bad entry is replaced by the last good date.
    connect(m_date, &QLineEdit::editingFinished, this, [this] {
        if (m_showing) {
            return;
        }
        const auto date = ReadDate(m_date->text(), m_context.dateStyle);
        if (date && *date != m_editor.task().Date) {
            m_editor.task().Date = *date;
            // The editor learns of the new start date first, and only then checks the advance
            // warning against it.
            m_editor.startDateAccepted();
            m_editor.checkAdvanceWarning();
        }
        showTask();
    });
    auto* selectDate = new QPushButton(QStringLiteral("..."), group);
    selectDate->setObjectName(QStringLiteral("selectDate"));
    selectDate->setToolTip(qtText(kSelectDateTitle));
    connect(selectDate, &QPushButton::clicked, this, &ScriptWizardWindow::chooseDate);
    m_time = new QLineEdit(group);
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setMaxLength(20);
    // This follows the date handler, but a new time only triggers the advance-warning check; the
    // start date is not touched.
    connect(m_time, &QLineEdit::editingFinished, this, [this] {
        if (m_showing) {
            return;
        }
        const auto time = ReadTime(m_time->text(), m_context.dateStyle);
        if (time && *time != m_editor.task().Time) {
            m_editor.task().Time = *time;
            m_editor.checkAdvanceWarning();
        }
        showTask();
    });

    m_scheduleType = new QComboBox(group);
    m_scheduleType->setObjectName(QStringLiteral("scheduleType"));
    // Custom is offered under kCustomShown rather than under its stored name.
    for (const auto type :
         {kScheduleOnce, kScheduleDayOfWeek, kScheduleMonthly, kScheduleYearly, kCustomShown}) {
        m_scheduleType->addItem(qtText(type));
    }
    // takeTexts runs first so that typed description, category, date and time text survives
    // scheduleTypeChanged and showTask. The shown Custom text maps back to kScheduleCustom, and
    // any other entry is stored as its text, including a type that showTask added.
    connect(m_scheduleType, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (m_showing) {
            return;
        }
        takeTexts();
        m_editor.task().ScheduleType =
            text == qtText(kCustomShown) ? std::string(kScheduleCustom) : utf8(text);
        m_editor.scheduleTypeChanged();
        showTask();
    });

    m_weekdayGroup = new QWidget(group);
    auto* days = new QHBoxLayout(m_weekdayGroup);
    days->setContentsMargins(0, 0, 0, 0);
    const auto fields = weekdayFields();
    for (std::size_t day = 0; day < fields.size(); ++day) {
        auto* box = new QCheckBox(QString::fromLatin1(kWeekdayNames[day]).left(3), m_weekdayGroup);
        box->setObjectName(QString::fromLatin1(kWeekdayNames[day]));
        // Each box writes its own flag, 1 or 0, as soon as it is toggled, unlike the text fields,
        // which wait for takeTexts.
        connect(box, &QCheckBox::toggled, this, [this, field = fields[day]](bool on) {
            if (!m_showing) {
                m_editor.task().*field = on ? 1 : 0;
            }
        });
        m_weekdays[day] = box;
        days->addWidget(box);
    }

    m_customGroup = new QWidget(group);
    auto* custom = new QHBoxLayout(m_customGroup);
    custom->setContentsMargins(0, 0, 0, 0);
    m_every = new QSpinBox(m_customGroup);
    m_every->setObjectName(QStringLiteral("every"));
    m_every->setRange(0, kMaxEvery);
    // The interval count and its unit update the record on every change and tell the editor that
    // the interval changed.
    connect(m_every, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_showing) {
            return;
        }
        m_editor.task().Every = value;
        m_editor.intervalChanged();
    });
    m_everyType = new QComboBox(m_customGroup);
    m_everyType->setObjectName(QStringLiteral("everyType"));
    for (const auto unit : kEveryTypes) {
        m_everyType->addItem(qtText(unit));
    }
    connect(m_everyType, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (m_showing) {
            return;
        }
        m_editor.task().EveryType = utf8(text);
        m_editor.intervalChanged();
    });
    custom->addWidget(m_every);
    custom->addWidget(m_everyType);
    custom->addStretch();

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date);
    dateRow->addWidget(selectDate);
    auto* form = new QFormLayout(group);
    auto* dateLabel = new QLabel(QStringLiteral("Next &date:"), group);
    dateLabel->setBuddy(m_date);
    form->addRow(dateLabel, dateRow);
    form->addRow(QStringLiteral("Next &time:"), m_time);
    form->addRow(QStringLiteral("&Schedule:"), m_scheduleType);
    // The weekday row has no label; showTask shows it only for the weekday and day-of-month kinds.
    form->addRow(m_weekdayGroup);
    form->addRow(QStringLiteral("&Every..."), m_customGroup);
    return group;
}

void ScriptWizardWindow::showTask() {
    // The flag stays set for the whole update, so the setText, setCurrentText and setChecked calls
    // below do not write partial values back through the handlers.
    m_showing = true;
    const auto& task = m_editor.task();
    m_description->setText(clippedText(task.Description));
    if (m_mode == HotKeyMode::No) {
        m_category->setCurrentText(clippedText(task.Category));
        m_date->setText(ShownDate(task.Date, m_context.dateStyle));
        m_time->setText(ShownTime(task.Time, m_context.dateStyle));
        const ScheduleKind kind = KindOf(task);
        const QString type = ShownScheduleType(task);
        // A type this wizard does not offer (a task made in the editor) is kept as it is.
        if (m_scheduleType->findText(type) < 0) {
            m_scheduleType->addItem(type);
        }
        m_scheduleType->setCurrentText(type);
        const auto fields = weekdayFields();
        for (std::size_t day = 0; day < fields.size(); ++day) {
            m_weekdays[day]->setChecked(task.*fields[day] != 0);
        }
        // Weekdays are shown only for DayOfWeek and DayOfMonth, while the interval row stays
        // visible but is enabled only for Custom.
        m_weekdayGroup->setVisible(kind == ScheduleKind::DayOfWeek ||
                                   kind == ScheduleKind::DayOfMonth);
        m_customGroup->setEnabled(kind == ScheduleKind::Custom);
        m_every->setValue(task.Every);
        m_everyType->setCurrentText(clippedText(task.EveryType));
        m_disabled->setChecked(task.Disabled != 0);
    }
    m_showing = false;
}

// Copies the typed fields and Disabled into the record. Only a changed date is reported to the
// editor, and a date or time that cannot be read keeps the stored value.
void ScriptWizardWindow::takeTexts() {
    auto& task = m_editor.task();
    task.Description = utf8(m_description->text());
    if (m_mode == HotKeyMode::No) {
        task.Category = utf8(m_category->currentText());
        task.Disabled = m_disabled->isChecked() ? 1 : 0;
        if (const auto date = ReadDate(m_date->text(), m_context.dateStyle);
            date && *date != task.Date) {
            task.Date = *date;
            m_editor.startDateAccepted();
        }
        if (const auto time = ReadTime(m_time->text(), m_context.dateStyle)) {
            task.Time = *time;
        }
    }
}

void ScriptWizardWindow::chooseDate() {
    // Typed text is taken first, so the calendar starts from a date that was just typed and
    // showTask afterwards does not discard the other fields.
    takeTexts();
    auto& task = m_editor.task();
    // The calendar is also given the task; if it returns the same date, nothing changes.
    const DayNumber chosen = Calendar(this, m_context, kSelectDateTitle, &task, task.Date);
    if (chosen != task.Date) {
        task.Date = chosen;
        m_editor.startDateAccepted();
        m_editor.checkAdvanceWarning();
    }
    showTask();
}

void ScriptWizardWindow::accept() {
    if (m_editor.readOnly()) {
        QDialog::accept();
        return;
    }
    takeTexts();
    // FinishScriptTask returns the field whose check failed, or nothing when the task was
    // completed; on a failure the record is shown again, and focus goes to the time field for a
    // Time failure and to the date field otherwise.
    if (const auto field = FinishScriptTask(m_editor, m_mode, m_completion, m_tasksChanged)) {
        showTask();
        if (m_mode == HotKeyMode::No) {
            (*field == EditorField::Time ? m_time : m_date)->setFocus();
        }
        return;
    }
    // The dialog is accepted first; the opener then runs with the ID of the task that was just
    // completed.
    QDialog::accept();
    if (m_openScript) {
        m_openScript(m_editor.task().ID);
    }
}

void ScriptWizardWindow::reject() {
    // The editor undoes the edit before the window closes; for an insert this takes back the
    // reserved task.
    m_editor.cancel();
    QDialog::reject();
}

} // namespace vt
