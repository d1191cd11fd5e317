/*
 * A dialog that shows a task message and passes every action to MessageWindowRules, which holds
 * the message, the alarm and what Snooze, To Do and Email do. The window only lays out the
 * description, the read-only text and four buttons. While the rules' alarm is active, a timer
 * calls tick once per kAlarmTickMilliseconds and stops as soon as the alarm goes inactive. The
 * modal kind is also kept on top of other windows.
 */
#include "ui/message_window.hpp"

#include "dispatch/dispatch_texts.hpp"
#include "ui/qt_text.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {
namespace {

namespace t = dispatch_texts;

constexpr int kMinimumWidth = 360;
constexpr int kMinimumHeight = 200;

} // namespace

MessageWindow::MessageWindow(const MessageWindowServices& services, TaskMessage message, Kind kind,
                             OpeningLog openingLog, QWidget* parent)
    : QDialog(parent)
    , m_rules(services, std::move(message), openingLog) {
    setWindowTitle(qtText(t::kMessageWindowTitle));
    setObjectName(QStringLiteral("messageWindow"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setSizeGripEnabled(true);
    // The existing flags are kept and the min/max buttons added; all flags go to setWindowFlags in
    // one call after the modal case.
    Qt::WindowFlags flags = windowFlags() | Qt::WindowMinMaxButtonsHint;
    if (kind == Kind::Modal) {
        flags |= Qt::WindowStaysOnTopHint;
        setModal(true);
    }
    setWindowFlags(flags);

    m_description = new QLabel(qtText(m_rules.message().description), this);
    m_description->setObjectName(QStringLiteral("description"));
    QFont bold = m_description->font();
    bold.setBold(true);
    m_description->setFont(bold);
    m_description->setWordWrap(true);
    m_description->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_text = new QPlainTextEdit(qtText(m_rules.message().text), this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setReadOnly(true);

    m_snooze = addButton(t::kSnoozeButton, t::kSnoozeTip, "snooze");
    m_toDo = addButton(t::kToDoButton, t::kToDoTip, "toDo");
    m_email = addButton(t::kEmailButton, t::kEmailTip, "email");
    m_close = addButton(t::kCloseButton, t::kCloseTip, "close");
    // Whether Email is enabled is decided once, when the window is built.
    m_email->setEnabled(m_rules.canEmail());
    // addButton turns autoDefault off on every button, so Enter goes to Close and to no other
    // button.
    m_close->setDefault(true);
    connect(m_snooze, &QPushButton::clicked, this, &MessageWindow::snooze);
    connect(m_toDo, &QPushButton::clicked, this, [this] { m_rules.addToDo(); });
    connect(m_email, &QPushButton::clicked, this, [this] { m_rules.email(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    // Snooze, To Do and Email sit on the left, and the stretch pushes Close to the right edge.
    for (auto* button : {m_snooze, m_toDo, m_email}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_description);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    m_alarmTimer.setInterval(kAlarmTickMilliseconds);
    // The rules decide on each tick whether to sound again; once the alarm is inactive the timer
    // stops, and the window never restarts it.
    connect(&m_alarmTimer, &QTimer::timeout, this, [this] {
        m_rules.tick();
        if (!m_rules.alarm().active()) {
            m_alarmTimer.stop();
        }
    });
    // The timer runs only when the alarm is active at opening.
    if (m_rules.alarm().active()) {
        m_alarmTimer.start();
    }
}

QPushButton* MessageWindow::addButton(std::string_view label, std::string_view tip,
                                      const char* name) {
    auto* button = new QPushButton(qtText(label), this);
    button->setToolTip(qtText(tip));
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

void MessageWindow::snooze() {
    // The window closes only when the rules report that the snooze took; otherwise it stays open.
    if (m_rules.snooze()) {
        accept();
    }
}

} // namespace vt
