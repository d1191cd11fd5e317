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
#include "ui/script_list.hpp"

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

constexpr int kDescriptionWidth = 40;
constexpr int kCategoryWidth = 20;
constexpr int kCommandWidth = 255;
constexpr int kAlarmFileWidth = 254;
constexpr int kEmailWidth = 60;
constexpr int kMessageBytes = 4096;
constexpr int kMaxEvery = 999999;
constexpr int kMaxOffset = 99;
constexpr std::string_view kTimeShownPicture = "@t7b";
// Times are read in the user's form first, then as 24-hour text with or without seconds, then
// with AM/PM.
constexpr std::array<std::string_view, 4> kTimeReadPictures{"@t7", "@t1", "@t4", "@t3"};
// How the Custom schedule type is offered.
constexpr std::string_view kCustomShown = "Every...";
constexpr std::string_view kRescheduleForTitle = "Reschedule for...";
constexpr std::string_view kSpecialEventTab = "Special Event";
constexpr std::string_view kSpecialEventCaption = "Rescheduling...";
constexpr std::string_view kSpecialEventExplanation =
    "This wizard copies an existing task to create a special event: use it for a day that is a "
    "holiday, or when one occurrence must be changed temporarily. The task itself stays as it "
    "is.";

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

QString clipped(const std::string& text) {
    return qt(clipTrailingBlanks(text));
}

QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (auto* widget : widgets) {
        layout->addWidget(widget);
    }
    layout->addStretch();
    return holder;
}

QString shownScheduleType(const ScheduleRecord& task) {
    if (KindOf(task) == ScheduleKind::Custom) {
        return qt(kCustomShown);
    }
    return clipped(task.ScheduleType);
}

} // namespace

bool UpdateSchedule(QWidget* parent, Runtime& runtime, const TaskEditorRequest& request) {
    TaskEditor editor(TaskEditorServicesOf(runtime), request);
    if (editor.open() == EditorOpen::Closed) {
        return editor.deleted();
    }
    CanberraSound sound("Vantoric",
                        [](const std::string& line) { std::cerr << "vantoric: " << line << '\n'; });
    TaskEditorWindow window(
        editor, ScheduleWindowContext::of(runtime), sound,
        [parent, &runtime](std::int32_t taskId) { OpenScriptList(parent, runtime, taskId); },
        parent);
    const bool accepted = window.exec() == QDialog::Accepted;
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
    if (m_editor.mode() == EditorMode::Reschedule) {
        m_tabs->addTab(specialEventPage(), qt(kSpecialEventTab));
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

    if (m_editor.readOnly()) {
        for (int i = 0; i < m_tabs->count(); ++i) {
            m_tabs->widget(i)->setEnabled(false);
        }
        exceptions->setEnabled(false);
    }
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
    const std::string picture = "@" + m_context.dateStyle.code;
    m_texts.push_back(TextField{std::make_shared<QString>(), edit,
                                [this, field] {
                                    const DayNumber date = m_editor.task().*field;
                                    return date == kNoDate ? QString()
                                                           : qt(FMTDATE(date, m_context.dateStyle));
                                },
                                [this, field, picture](const QString& text) {
                                    const auto value = ParsePicture(utf8(text).c_str(), picture,
                                                                    m_context.dateStyle.locale);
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
    m_texts.push_back(TextField{
        std::make_shared<QString>(), edit,
        [this, field] {
            return qt(FormatPicture(m_editor.task().*field, kTimeShownPicture,
                                    m_context.dateStyle.locale));
        },
        [this, field](const QString& text) {
            const std::string typed = utf8(text.trimmed());
            if (typed.empty()) {
                m_editor.task().*field = kNoTime;
                return true;
            }
            for (const auto picture : kTimeReadPictures) {
                if (const auto value = ParsePicture(typed, picture, m_context.dateStyle.locale)) {
                    m_editor.task().*field = static_cast<TimeOfDay>(*value);
                    return true;
                }
            }
            return false;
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
    button->setToolTip(qt(kSelectDateTitle));
    if (std::string_view(text) == "...") {
        button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    }
    const std::string title(scheduleAware ? kSelectDateTitle : std::string_view(text));
    connect(button, &QPushButton::clicked, this, [this, field, scheduleAware, title, rule] {
        takeAllTexts();
        const DayNumber given = m_editor.task().*field;
        const DayNumber chosen =
            Calendar(this, m_context, title, scheduleAware ? &m_editor.task() : nullptr, given);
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

QWidget* TaskEditorWindow::generalPage() {
    auto* page = new QWidget(this);
    auto& task = m_editor.task();

    m_taskType = new QComboBox(page);
    m_taskType->setObjectName(QStringLiteral("taskType"));
    for (const auto type :
         {kTaskTypeRunProgram, kTaskTypeDisplayMessage, kTaskTypeBoth, kTaskTypeNone}) {
        m_taskType->addItem(qt(type));
    }
    if (m_taskType->findText(clipped(task.TaskType)) < 0) {
        m_taskType->addItem(clipped(task.TaskType));
    }
    connect(m_taskType, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!beginChange()) {
            return;
        }
        m_editor.task().TaskType = utf8(text);
        m_editor.taskTypeChanged();
        showTask();
    });

    auto* description = lineEdit("description", kDescriptionWidth, page);
    m_texts.push_back(TextField{std::make_shared<QString>(),
                                description,
                                [this] { return clipped(m_editor.task().Description); },
                                [this](const QString& text) {
                                    m_editor.task().Description = utf8(text);
                                    return true;
                                },
                                {}});
    connect(description, &QLineEdit::editingFinished, this,
            [this, description] { takeText(*description); });

    m_category = new QComboBox(page);
    m_category->setObjectName(QStringLiteral("category"));
    m_category->setEditable(true);
    m_category->lineEdit()->setMaxLength(kCategoryWidth);
    for (const auto& name : m_editor.categories()) {
        m_category->addItem(qt(name));
    }
    connect(m_category, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!m_showing) {
            m_editor.task().Category = utf8(text);
        }
    });

    auto* command = lineEdit("command", kCommandWidth, page);
    m_texts.push_back(TextField{std::make_shared<QString>(), command,
                                [this] { return clipped(m_editor.task().Command); },
                                [this](const QString& text) {
                                    m_editor.task().Command = utf8(text);
                                    return true;
                                },
                                [this] { m_editor.commandChanged(); }});
    connect(command, &QLineEdit::editingFinished, this, [this, command] { takeText(*command); });
    auto* path = lineEdit("path", kCommandWidth, page);
    m_texts.push_back(TextField{std::make_shared<QString>(),
                                path,
                                [this] { return clipped(m_editor.task().Path); },
                                [this](const QString& text) {
                                    m_editor.task().Path = utf8(text);
                                    return true;
                                },
                                {}});
    connect(path, &QLineEdit::editingFinished, this, [this, path] { takeText(*path); });
    m_scriptButton = new QPushButton(QStringLiteral("&Script..."), page);
    m_scriptButton->setObjectName(QStringLiteral("scriptButton"));
    connect(m_scriptButton, &QPushButton::clicked, this, &TaskEditorWindow::openScript);

    m_programGroup = new QGroupBox(QStringLiteral("Program"), page);

    m_programGroup->setObjectName(QStringLiteral("programGroup"));
    auto* programForm = new QFormLayout(m_programGroup);
    programForm->addRow(QStringLiteral("&Command:"), command);
    programForm->addRow(QStringLiteral("Start &in:"), path);
    programForm->addRow(QString(), m_scriptButton);

    m_message = new QPlainTextEdit(page);
    m_message->setObjectName(QStringLiteral("message"));
    // The message is kept as it is typed; its rule (the description) runs when it is left.
    connect(m_message, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing) {
            return;
        }
        const std::string text = utf8(m_message->toPlainText());
        m_editor.task().Message = std::string(cutToWidth(text, kMessageBytes));
        m_messageTyped = true;
    });
    m_message->installEventFilter(this);
    m_messageGroup = new QGroupBox(qt(t::kMessagePrompt), page);
    m_messageGroup->setObjectName(QStringLiteral("messageGroup"));
    auto* messageLayout = new QVBoxLayout(m_messageGroup);
    messageLayout->addWidget(m_message);

    auto* email = lineEdit("email", kEmailWidth, page);
    m_texts.push_back(TextField{std::make_shared<QString>(),
                                email,
                                [this] { return clipped(m_editor.task().Email); },
                                [this](const QString& text) {
                                    m_editor.task().Email = utf8(text);
                                    return true;
                                },
                                {}});
    connect(email, &QLineEdit::editingFinished, this, [this, email] { takeText(*email); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Task &type:"), m_taskType);
    form->addRow(QStringLiteral("&Category:"), m_category);
    form->addRow(QStringLiteral("&Description:"), description);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_programGroup);
    layout->addWidget(m_messageGroup);
    auto* emailForm = new QFormLayout;
    emailForm->addRow(QStringLiteral("E-&mail:"), email);
    layout->addLayout(emailForm);
    return page;
}

QWidget* TaskEditorWindow::schedulePage() {
    auto* page = new QWidget(this);
    m_scheduleType = new QComboBox(page);
    m_scheduleType->setObjectName(QStringLiteral("scheduleType"));
    for (const auto type : {kScheduleOnce, kScheduleDayOfWeek, kScheduleDayOfMonth,
                            kScheduleMonthly, kScheduleYearly, kCustomShown}) {
        m_scheduleType->addItem(qt(type));
    }
    connect(m_scheduleType, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!beginChange()) {
            return;
        }
        m_editor.task().ScheduleType =
            text == qt(kCustomShown) ? std::string(kScheduleCustom) : utf8(text);
        m_editor.scheduleTypeChanged();
        showTask();
    });

    const auto startDateRule = [this] {
        m_editor.startDateAccepted();
        m_editor.checkAdvanceWarning();
    };
    auto* date = dateEdit("date", &ScheduleRecord::Date, startDateRule, page);
    auto* selectDate =
        dateButton("...", "selectDate", &ScheduleRecord::Date, true, startDateRule, page);
    auto* time = timeEdit(
        "time", &ScheduleRecord::Time, [this] { m_editor.checkAdvanceWarning(); }, page);

    m_weekdayGroup = new QGroupBox(QStringLiteral("Days"), page);

    m_weekdayGroup->setObjectName(QStringLiteral("weekdayGroup"));
    auto* weekdays = new QHBoxLayout(m_weekdayGroup);
    const std::array<std::pair<const char*, std::uint8_t ScheduleRecord::*>, 7> days{{
        {"sunday", &ScheduleRecord::Sunday},
        {"monday", &ScheduleRecord::Monday},
        {"tuesday", &ScheduleRecord::Tuesday},
        {"wednesday", &ScheduleRecord::Wednesday},
        {"thursday", &ScheduleRecord::Thursday},
        {"friday", &ScheduleRecord::Friday},
        {"saturday", &ScheduleRecord::Saturday},
    }};
    const std::array<const char*, 7> dayLabels{"S&un", "&Mon", "&Tue", "&Wed",
                                               "T&hu", "&Fri", "S&at"};
    for (std::size_t i = 0; i < days.size(); ++i) {
        m_weekdays[i] = flagBox(dayLabels[i], days[i].first, days[i].second, m_weekdayGroup);
        weekdays->addWidget(m_weekdays[i]);
    }

    m_occurrenceGroup = new QGroupBox(QStringLiteral("Occurrence in the month"), page);

    m_occurrenceGroup->setObjectName(QStringLiteral("occurrenceGroup"));
    auto* occurrences = new QHBoxLayout(m_occurrenceGroup);
    const std::array<std::tuple<const char*, const char*, std::uint8_t ScheduleRecord::*>, 5>
        places{{
            {"1st", "every1st", &ScheduleRecord::Every1st},
            {"2nd", "every2nd", &ScheduleRecord::Every2nd},
            {"3rd", "every3rd", &ScheduleRecord::Every3rd},
            {"4th", "every4th", &ScheduleRecord::Every4th},
            {"Last", "everyLast", &ScheduleRecord::EveryLast},
        }};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto& [label, name, field] = places[i];
        m_occurrences[i] = flagBox(label, name, field, m_occurrenceGroup);
        occurrences->addWidget(m_occurrences[i]);
    }
    m_monthEnd =
        flagBox("Month &End", "lastDayOfMonth", &ScheduleRecord::LastDayofMonth, m_occurrenceGroup);
    occurrences->addWidget(m_monthEnd);

    m_intervalLabel = new QLabel(page);
    m_intervalLabel->setObjectName(QStringLiteral("intervalLabel"));

    m_monthlyGroup = new QWidget(page);

    m_monthlyGroup->setObjectName(QStringLiteral("monthlyGroup"));
    m_monthRepeat = new QComboBox(m_monthlyGroup);
    m_monthRepeat->setObjectName(QStringLiteral("monthRepeat"));
    for (const auto repeat :
         {kMonthRepeatOnce, kMonthRepeatFirstAndFifteenth, kMonthRepeatFifteenthAndLast}) {
        m_monthRepeat->addItem(qt(repeat));
    }
    connect(m_monthRepeat, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!beginChange()) {
            return;
        }
        m_editor.task().MonthRepeat = utf8(text);
        m_editor.monthRepeatAccepted();
        showTask();
    });
    m_offset = new QSpinBox(m_monthlyGroup);
    m_offset->setObjectName(QStringLiteral("offset"));
    m_offset->setRange(-kMaxOffset, kMaxOffset);
    connect(m_offset, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_showing) {
            m_editor.task().Offset = value;
        }
    });
    auto* offsetLabel = new QLabel(QStringLiteral("Days to Offset:"), m_monthlyGroup);
    offsetLabel->setObjectName(QStringLiteral("offsetLabel"));
    auto* tips = new QPushButton(QStringLiteral("&Tips"), m_monthlyGroup);
    tips->setObjectName(QStringLiteral("offsetTips"));
    connect(tips, &QPushButton::clicked, this, [this] { m_editor.showOffsetTips(); });
    auto* monthly = new QHBoxLayout(m_monthlyGroup);
    monthly->setContentsMargins(0, 0, 0, 0);
    monthly->addWidget(m_monthRepeat);
    monthly->addWidget(offsetLabel);
    monthly->addWidget(m_offset);
    monthly->addWidget(tips);
    monthly->addStretch();

    m_customGroup = new QWidget(page);

    m_customGroup->setObjectName(QStringLiteral("customGroup"));
    m_every = new QSpinBox(m_customGroup);
    m_every->setObjectName(QStringLiteral("every"));
    m_every->setRange(0, kMaxEvery);
    connect(m_every, &QSpinBox::valueChanged, this, [this](int value) {
        if (!beginChange()) {
            return;
        }
        m_editor.task().Every = value;
        m_editor.intervalChanged();
        showTask();
    });
    m_everyType = new QComboBox(m_customGroup);
    m_everyType->setObjectName(QStringLiteral("everyType"));
    for (const auto unit : kEveryTypes) {
        m_everyType->addItem(qt(unit));
    }
    connect(m_everyType, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!beginChange()) {
            return;
        }
        m_editor.task().EveryType = utf8(text);
        m_editor.intervalChanged();
        showTask();
    });
    auto* custom = new QHBoxLayout(m_customGroup);
    custom->setContentsMargins(0, 0, 0, 0);
    custom->addWidget(m_every);
    custom->addWidget(m_everyType);
    custom->addStretch();

    const auto expiryRule = [this] { m_editor.checkExpiry(); };
    auto* expiryDate = dateEdit("expiryDate", &ScheduleRecord::ExpiryDate, expiryRule, page);
    auto* selectExpiry =
        dateButton("...", "selectExpiryDate", &ScheduleRecord::ExpiryDate, false, expiryRule, page);
    auto* expiryTime = timeEdit("expiryTime", &ScheduleRecord::ExpiryTime, expiryRule, page);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Schedule t&ype:"), m_scheduleType);
    form->addRow(qt(t::kDatePrompt) + QStringLiteral(":"), row(page, {date, selectDate}));
    form->addRow(qt(t::kTimePrompt) + QStringLiteral(":"), time);
    form->addRow(m_intervalLabel, row(page, {m_monthlyGroup, m_customGroup}));
    form->addRow(QStringLiteral("E&nd date:"), row(page, {expiryDate, selectExpiry, expiryTime}));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_weekdayGroup);
    layout->addWidget(m_occurrenceGroup);
    layout->addStretch();
    return page;
}

QWidget* TaskEditorWindow::optionsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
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
    m_texts.push_back(TextField{std::make_shared<QString>(), alarmFile,
                                [this] { return clipped(m_editor.task().AlarmFile); },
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
        takeAllTexts();
        m_editor.browseAlarmFile();
        showTask();
    });
    auto* play = new QPushButton(QStringLiteral("&Play"), page);
    play->setObjectName(QStringLiteral("playAlarm"));
    connect(play, &QPushButton::clicked, this, &TaskEditorWindow::playAlarm);
    m_alarmGroup = row(page, {alarmFile, m_browseAlarm, play});
    m_alarmGroup->setObjectName(QStringLiteral("alarmGroup"));
    layout->addWidget(alarm);
    layout->addWidget(m_alarmGroup);

    const auto warningRule = [this] { m_editor.checkAdvanceWarning(); };
    auto* warnDate =
        dateEdit("advanceWarnDate", &ScheduleRecord::AdvanceWarnDate, warningRule, page);
    auto* selectWarn = dateButton("...", "selectWarnDate", &ScheduleRecord::AdvanceWarnDate, false,
                                  warningRule, page);
    auto* warnTime =
        timeEdit("advanceWarnTime", &ScheduleRecord::AdvanceWarnTime, warningRule, page);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ad&vance warning:"), row(page, {warnDate, selectWarn, warnTime}));
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TaskEditorWindow::specialEventPage() {
    auto* page = new QWidget(this);
    auto* caption = new QLabel(qt(kSpecialEventCaption), page);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    auto* explanation = new QLabel(qt(kSpecialEventExplanation), page);
    explanation->setWordWrap(true);

    const auto dateRule = [this] { m_editor.startDateAccepted(); };
    auto* date = dateEdit("nextOccurrenceDate", &ScheduleRecord::Date, dateRule, page);
    auto* rescheduleFor = dateButton(kRescheduleForTitle.data(), "rescheduleFor",
                                     &ScheduleRecord::Date, false, dateRule, page);
    auto* time = timeEdit(
        "nextOccurrenceTime", &ScheduleRecord::Time, [this] { m_editor.checkAdvanceWarning(); },
        page);
    auto* skip = flagBox("&Skip next regular occurrence of this task", "skipNextRegular",
                         &ScheduleRecord::SkipNextTime, page);
    const auto warningRule = [this] { m_editor.checkAdvanceWarning(); };
    auto* warnDate =
        dateEdit("specialWarnDate", &ScheduleRecord::AdvanceWarnDate, warningRule, page);
    auto* warnTime =
        timeEdit("specialWarnTime", &ScheduleRecord::AdvanceWarnTime, warningRule, page);

    auto* nextLabel = new QLabel(QStringLiteral("N&ext occurrence:"), page);
    nextLabel->setBuddy(date);
    auto* warningLabel = new QLabel(QStringLiteral("&Advance warning:"), page);
    warningLabel->setBuddy(warnDate);
    auto* form = new QFormLayout;
    form->addRow(nextLabel, row(page, {date, rescheduleFor, time}));
    form->addRow(QString(), skip);
    form->addRow(warningLabel, row(page, {warnDate, warnTime}));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(caption);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

void TaskEditorWindow::takeText(QLineEdit& edit) {
    if (m_showing) {
        return;
    }
    for (const auto& field : m_texts) {
        if (field.edit != &edit) {
            continue;
        }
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
    if (watched == m_message && event->type() == QEvent::FocusOut && !m_showing) {
        takeAllTexts();
    }
    return QDialog::eventFilter(watched, event);
}

void TaskEditorWindow::takePendingTexts() {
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

void TaskEditorWindow::showTask() {
    const ScheduleRecord& task = m_editor.task();
    m_showing = true;
    setWindowTitle(qt(m_editor.title()));
    for (const auto& field : m_texts) {
        const QString shown = field.shown();
        if (field.edit->text() != shown) {
            field.edit->setText(shown);
        }
        *field.lastShown = shown;
    }
    for (const auto& [box, field] : m_flags) {
        box->setChecked(task.*field != 0);
    }
    m_taskType->setCurrentText(clipped(task.TaskType));
    m_category->setCurrentText(clipped(task.Category));
    m_scheduleType->setCurrentText(shownScheduleType(task));
    m_monthRepeat->setCurrentText(clipTrailingBlanks(task.MonthRepeat).empty()
                                      ? qt(kMonthRepeatOnce)
                                      : clipped(task.MonthRepeat));
    m_everyType->setCurrentText(clipped(task.EveryType));
    m_every->setValue(task.Every);
    m_offset->setValue(task.Offset);
    if (m_message->toPlainText() != qt(task.Message)) {
        m_message->setPlainText(qt(task.Message));
    }

    const auto type = m_editor.typeControls();
    m_programGroup->setVisible(type.program);
    m_messageGroup->setVisible(type.message);

    const auto kind = KindOf(task);
    const auto schedule = m_editor.scheduleControls();
    const bool monthly = kind == ScheduleKind::Monthly || kind == ScheduleKind::TwiceMonthly;
    const bool custom = kind == ScheduleKind::Custom;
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
    m_intervalLabel->setText(qt(schedule.intervalLabel));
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
    const char* name = "date";
    switch (field) {
    case EditorField::Date:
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
    if (file.empty() || PlayAlarm(m_sound, file) != SoundResult::Played) {
        m_browseAlarm->setFocus();
    }
}

void TaskEditorWindow::openScript() {
    takeAllTexts();
    if (m_editor.scriptAllowed() && m_openScript) {
        m_openScript(m_editor.task().ID);
    }
}

void TaskEditorWindow::openExceptions() {
    takeAllTexts();
    EditTaskExceptions(this, m_context, m_editor.task());
    showTask();
}

void TaskEditorWindow::accept() {
    if (m_editor.readOnly()) {
        QDialog::accept();
        return;
    }
    takeAllTexts();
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
    m_editor.cancel();
    QDialog::reject();
}

} // namespace vt
