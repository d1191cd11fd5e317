// The task editor's Options page: the task's flags, the alarm with its file, and the advance
// warning.

#include "schedule/task_editor_texts.hpp"
#include "ui/qt_text.hpp"
#include "ui/task_editor_window.hpp"
#include "ui/widget_row.hpp"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {
namespace t = task_editor_texts;

namespace {

// The maximum number of characters that the alarm file edit accepts.
constexpr int kAlarmFileWidth = 254;

} // namespace

QWidget* TaskEditorWindow::optionsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Each entry holds a label, an object name and the byte in the record that the box sets.
    // flagBox registers each box in m_flags, so showTask checks it from the task.
    const std::array<std::tuple<const char*, const char*, std::uint8_t ScheduleRecord::*>, 7> flags{
        {
            {"&Warn if not run on the specified date", "warn", &ScheduleRecord::Warn},
            {"S&kip if not run on the specified date", "skipIfMissed",
             &ScheduleRecord::SkipIfMissed},
            {"Skip if a script is &running", "skipIfScriptActive",
             &ScheduleRecord::SkipIfScriptActive},
            {"Do not keep &history", "noHistory", &ScheduleRecord::NoHistory},
            {"Give the &option to skip before performing", "userSkip", &ScheduleRecord::UserSkip},
            {"Skip &next occurrence", "skipNextTime", &ScheduleRecord::SkipNextTime},
            {"&Disabled", "disabled", &ScheduleRecord::Disabled},
        }};
    for (const auto& [label, name, field] : flags) {
        layout->addWidget(flagBox(label, name, field, page));
    }

    auto* alarm = flagBox("&Alarm", "alarm", &ScheduleRecord::Alarm, page);
    // Removes the generic handler that flagBox connected to this receiver, so that only the
    // handler below runs, and it also calls alarmChanged. The box stays in m_flags, so showTask
    // still sets it.
    disconnect(alarm, &QCheckBox::toggled, this, nullptr);
    connect(alarm, &QCheckBox::toggled, this, [this](bool checked) {
        if (!beginChange()) {
            return;
        }
        m_editor.task().Alarm = checked ? 1 : 0;
        m_editor.alarmChanged();
        showTask();
    });
    auto* alarmFile = lineEdit("alarmFile", kAlarmFileWidth, page);
    // After an alarm file is taken, alarmFileAccepted runs.
    m_texts.push_back(TextField{std::make_shared<QString>(), alarmFile,
                                [this] { return clippedText(m_editor.task().AlarmFile); },
                                [this](const QString& text) {
                                    m_editor.task().AlarmFile = utf8(text);
                                    return true;
                                },
                                [this] { m_editor.alarmFileAccepted(); }});
    connect(alarmFile, &QLineEdit::editingFinished, this,
            [this, alarmFile] { takeText(*alarmFile); });
    m_browseAlarm = new QPushButton(QStringLiteral("&Browse..."), page);
    m_browseAlarm->setObjectName(QStringLiteral("browseAlarm"));
    connect(m_browseAlarm, &QPushButton::clicked, this, [this] {
        // Typed text, including an alarm file, reaches the task before the editor browses.
        // showTask then shows whatever file was chosen.
        takeAllTexts();
        m_editor.browseAlarmFile();
        showTask();
    });
    auto* play = new QPushButton(QStringLiteral("&Play"), page);
    play->setObjectName(QStringLiteral("playAlarm"));
    connect(play, &QPushButton::clicked, this, &TaskEditorWindow::playAlarm);
    // showTask enables this row only while Alarm is set and the task is not read-only.
    m_alarmGroup = WidgetRow(page, {alarmFile, m_browseAlarm, play});
    m_alarmGroup->setObjectName(QStringLiteral("alarmGroup"));
    layout->addWidget(alarm);
    layout->addWidget(m_alarmGroup);

    // The same rule runs after the warning date is taken from text, after it is picked from the
    // calendar and after the warning time is taken.
    const auto warningRule = [this] { m_editor.checkAdvanceWarning(); };
    auto* warnDate =
        dateEdit("advanceWarnDate", &ScheduleRecord::AdvanceWarnDate, warningRule, page);
    // Not schedule-aware, so the calendar gets no task and uses the button text "..." as its
    // title.
    auto* selectWarn = dateButton("...", "selectWarnDate", &ScheduleRecord::AdvanceWarnDate, false,
                                  warningRule, page);
    auto* warnTime =
        timeEdit("advanceWarnTime", &ScheduleRecord::AdvanceWarnTime, warningRule, page);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ad&vance warning:"),
                 WidgetRow(page, {warnDate, selectWarn, warnTime}));
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

} // namespace vt
