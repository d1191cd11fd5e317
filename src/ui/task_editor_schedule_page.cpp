// The task editor's Schedule page: the date and time, the schedule type with the repetition
// controls of each type, and the custom interval.

#include "schedule/recurrence_texts.hpp"
#include "schedule/task_editor_texts.hpp"
#include "schedule/task_texts.hpp"
#include "ui/qt_text.hpp"
#include "ui/shown_schedule_type.hpp"
#include "ui/task_editor_window.hpp"
#include "ui/widget_row.hpp"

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
namespace t = task_editor_texts;

namespace {

// The upper bound of the custom interval count, which starts at 0.
constexpr int kMaxEvery = 999999;
// The offset runs from -99 to 99 days.
constexpr int kMaxOffset = 99;

} // namespace

QWidget* TaskEditorWindow::schedulePage() {
    auto* page = new QWidget(this);
    m_scheduleType = new QComboBox(page);
    m_scheduleType->setObjectName(QStringLiteral("scheduleType"));
    // The custom type is listed under its shown label kCustomShown, and the handler below maps
    // that label back to kScheduleCustom before storing it.
    for (const auto type : {kScheduleOnce, kScheduleDayOfWeek, kScheduleDayOfMonth,
                            kScheduleMonthly, kScheduleYearly, kCustomShown}) {
        m_scheduleType->addItem(qtText(type));
    }
    connect(m_scheduleType, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!beginChange()) {
            return;
        }
        m_editor.task().ScheduleType =
            text == qtText(kCustomShown) ? std::string(kScheduleCustom) : utf8(text);
        m_editor.scheduleTypeChanged();
        showTask();
    });

    // After a new start date, startDateAccepted runs before the advance warning is checked against
    // it.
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
    // Sunday comes first. days, dayLabels and m_weekdays share the index i, so the three must stay
    // in the same order.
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
        // Only these five boxes go into m_occurrences and are enabled or disabled with
        // weekdaysEnabled. Month End, below, is not.
        m_occurrences[i] = flagBox(label, name, field, m_occurrenceGroup);
        occurrences->addWidget(m_occurrences[i]);
    }
    m_monthEnd =
        flagBox("Month &End", "lastDayOfMonth", &ScheduleRecord::LastDayofMonth, m_occurrenceGroup);
    occurrences->addWidget(m_monthEnd);

    // showTask sets the text, visibility and buddy of this label from scheduleControls.
    m_intervalLabel = new QLabel(page);
    m_intervalLabel->setObjectName(QStringLiteral("intervalLabel"));

    m_monthlyGroup = new QWidget(page);

    m_monthlyGroup->setObjectName(QStringLiteral("monthlyGroup"));
    m_monthRepeat = new QComboBox(m_monthlyGroup);
    m_monthRepeat->setObjectName(QStringLiteral("monthRepeat"));
    for (const auto repeat :
         {kMonthRepeatOnce, kMonthRepeatFirstAndFifteenth, kMonthRepeatFifteenthAndLast}) {
        m_monthRepeat->addItem(qtText(repeat));
    }
    connect(m_monthRepeat, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!beginChange()) {
            return;
        }
        m_editor.task().MonthRepeat = utf8(text);
        // showTask shows a blank MonthRepeat as kMonthRepeatOnce.
        m_editor.monthRepeatAccepted();
        showTask();
    });
    m_offset = new QSpinBox(m_monthlyGroup);
    m_offset->setObjectName(QStringLiteral("offset"));
    m_offset->setRange(-kMaxOffset, kMaxOffset);
    // The offset goes straight into the task with no rule and no refresh, and nothing is written
    // while showTask sets it.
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
    // Zero margins keep the inner row in line with the form's other fields.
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
    // QSpinBox emits valueChanged while digits are typed, so typing 12 runs intervalChanged for 1
    // and then for 12.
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
        m_everyType->addItem(qtText(unit));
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

    // Both end date controls and the end time check the expiry after a change.
    const auto expiryRule = [this] { m_editor.checkExpiry(); };
    auto* expiryDate = dateEdit("expiryDate", &ScheduleRecord::ExpiryDate, expiryRule, page);
    auto* selectExpiry =
        dateButton("...", "selectExpiryDate", &ScheduleRecord::ExpiryDate, false, expiryRule, page);
    auto* expiryTime = timeEdit("expiryTime", &ScheduleRecord::ExpiryTime, expiryRule, page);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Schedule t&ype:"), m_scheduleType);
    form->addRow(qtText(t::kDatePrompt) + QStringLiteral(":"), WidgetRow(page, {date, selectDate}));
    form->addRow(qtText(t::kTimePrompt) + QStringLiteral(":"), time);
    // The monthly and custom rows share one form row and the interval label. showTask shows at
    // most one of them, from the schedule kind.
    form->addRow(m_intervalLabel, WidgetRow(page, {m_monthlyGroup, m_customGroup}));
    form->addRow(QStringLiteral("E&nd date:"),
                 WidgetRow(page, {expiryDate, selectExpiry, expiryTime}));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_weekdayGroup);
    layout->addWidget(m_occurrenceGroup);
    layout->addStretch();
    return page;
}

} // namespace vt
