/*
 * Edits the advanced settings of a Start Program item through a modal dialog. The constructor
 * splits the options text into window mode, priority and two flags with
 * StartProgramOptions::parse, and loads these into combo boxes and check boxes. values() reads the
 * controls back, turns the two combo labels into numbers and joins the four settings into one
 * options text again. The controls belong to the dialog through their Qt parent, so values() is
 * only useful while the dialog exists.
 */
#include "ui/start_program_advanced.hpp"

#include "core/fixed_text.hpp"
#include "script/script_actions.hpp"
#include "script/start_program_options.hpp"
#include "ui/qt_text.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace vt {
namespace {

// The width of SCR:DDEApplicationTopic that the start type may fill.
constexpr std::size_t kStartTypeWidth = 20;

} // namespace

StartProgramAdvanced::StartProgramAdvanced(const StartProgramAdvancedValues& values,
                                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Advanced");
    // The options text is parsed once; after this each control holds its own copy of its setting
    // until values() reads it.
    const auto options = StartProgramOptions::parse(values.options);

    m_windowMode = new QComboBox(this);
    m_windowMode->setObjectName("windowMode");
    for (const auto& choice : WindowModeChoices()) {
        m_windowMode->addItem(qtText(choice.label));
    }
    // The combo is not editable, so a label that matches no item leaves the first added item
    // selected.
    m_windowMode->setCurrentText(qtText(ChoiceLabel(WindowModeChoices(), options.windowMode)));

    m_priority = new QComboBox(this);
    m_priority->setObjectName("priority");
    for (const auto& choice : PriorityChoices()) {
        m_priority->addItem(qtText(choice.label));
    }
    m_priority->setCurrentText(qtText(ChoiceLabel(PriorityChoices(), options.priority)));

    m_translate = new QCheckBox("Translate command", this);
    m_translate->setObjectName("translate");
    m_translate->setChecked(options.translate);
    m_wait = new QCheckBox("Only after program is finished", this);
    m_wait->setObjectName("waitForEnd");
    m_wait->setChecked(options.waitForEnd);

    m_stopWaiting = new QSpinBox(this);
    m_stopWaiting->setObjectName("stopWaiting");
    // The range fits the int32 field, and QSpinBox clamps a stored negative value to 0.
    m_stopWaiting->setRange(0, std::numeric_limits<std::int32_t>::max());
    m_stopWaiting->setValue(values.stopWaiting);
    auto* stopRow = new QHBoxLayout;
    stopRow->addWidget(new QLabel("Stop waiting after", this));
    stopRow->addWidget(m_stopWaiting);
    stopRow->addWidget(new QLabel("seconds, even if program is running.", this));

    m_startType = new QComboBox(this);
    m_startType->setObjectName("startType");
    for (const auto type : StartTypes()) {
        m_startType->addItem(qtText(type));
    }
    // Editable, so a start type outside StartTypes() can be kept or typed; setCurrentText then
    // sets the edit text instead of looking for an item.
    m_startType->setEditable(true);
    m_startType->setCurrentText(QString::fromStdString(values.startType));

    auto* form = new QFormLayout;
    form->addRow("&Window:", m_windowMode);
    form->addRow("&Priority:", m_priority);
    form->addRow("Start &type:", m_startType);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_translate);
    layout->addWidget(m_wait);
    layout->addLayout(stopRow);
    layout->addWidget(buttons);
}

StartProgramAdvancedValues StartProgramAdvanced::values() const {
    // Built fresh rather than from the parsed options, so only the four settings below are set and
    // any other field keeps StartProgramOptions' default.
    StartProgramOptions options;
    options.windowMode = static_cast<WindowMode>(
        ChoiceNumber(WindowModeChoices(), m_windowMode->currentText().toStdString(), 1));
    options.priority =
        ChoiceNumber(PriorityChoices(), m_priority->currentText().toStdString(), kPriorityNormal);
    options.translate = m_translate->isChecked();
    options.waitForEnd = m_wait->isChecked();
    StartProgramAdvancedValues values;
    values.options = options.text();
    values.stopWaiting = m_stopWaiting->value();
    // Trimmed before the cut so padding does not use up the 20 characters, e.g. "  Normal  " is
    // stored as "Normal".
    values.startType = std::string(
        cutToWidth(m_startType->currentText().trimmed().toStdString(), kStartTypeWidth));
    return values;
}

} // namespace vt
