/*
 * A month-grid date picker that keeps all of its state in a CalendarMonth: the shown month, the 42
 * cells and the result. Each navigation step, whether a button or the mouse wheel, changes m_month
 * and then calls showMonth(), which redraws the caption and every day button from the cells. A
 * click on a day goes to CalendarMonth::chooseDay, which decides whether the window closes, while
 * Today always closes. The Calendar functions run the window modally and return m_month.result()
 * however it was closed.
 */
#include "ui/calendar_window.hpp"

#include "app/runtime.hpp"
#include "ui/qt_text.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace vt {
namespace {

// Headings run Sunday first, and column c of the grid shows weekday c.
constexpr std::array<const char*, kCalendarColumns> kWeekdayHeadings = {"Sun", "Mon", "Tue", "Wed",
                                                                        "Thu", "Fri", "Sat"};
// A wheel notch (Qt's angle units) steps one month.
constexpr int kWheelNotch = 120;
constexpr int kDayButtonWidth = 36;

// Builds one of the four stepping buttons, named for lookup by object name.
QPushButton* navigationButton(const QString& text, const QString& tip, const char* name,
                              QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    return button;
}

} // namespace

CalendarWindow::CalendarWindow(const Clock& clock, Dialogs& dialogs, const DateStyle& dateStyle,
                               std::string_view title, const ScheduleRecord* scheduleTask,
                               DayNumber date, QWidget* parent)
    : QDialog(parent)
    , m_clock(clock)
    , m_dialogs(dialogs)
    , m_month(date, clock.today(), dateStyle, scheduleTask) {
    setWindowTitle(qtText(CalendarTitle(title, scheduleTask)));

    m_previousYear = navigationButton(QStringLiteral("<<"), QStringLiteral("Previous year"),
                                      "previousYear", this);
    m_previousMonth = navigationButton(QStringLiteral("<"), QStringLiteral("Previous month"),
                                       "previousMonth", this);
    m_nextMonth =
        navigationButton(QStringLiteral(">"), QStringLiteral("Next month"), "nextMonth", this);
    m_nextYear =
        navigationButton(QStringLiteral(">>"), QStringLiteral("Next year"), "nextYear", this);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    QFont captionFont = m_caption->font();
    captionFont.setBold(true);
    m_caption->setFont(captionFont);

    auto* navigation = new QHBoxLayout;
    navigation->addWidget(m_previousYear);
    navigation->addWidget(m_previousMonth);
    navigation->addWidget(m_caption, 1);
    navigation->addWidget(m_nextMonth);
    navigation->addWidget(m_nextYear);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int column = 0; column < kCalendarColumns; ++column) {
        auto* heading = new QLabel(QString::fromLatin1(kWeekdayHeadings[column]), this);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, column);
    }
    // Cell n goes to row 1 + n / kCalendarColumns (row 0 holds the headings) and column n %
    // kCalendarColumns; for example cell 9 sits at row 2, column 2.
    for (int cell = 0; cell < kCalendarCells; ++cell) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("day%1").arg(cell));
        button->setMinimumWidth(kDayButtonWidth);
        // Hidden days keep their place, so the window does not change size from month to month.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        // The cell index is captured by value, so each button reports its own cell.
        connect(button, &QPushButton::clicked, this, [this, cell] { chooseCell(cell); });
        grid->addWidget(button, 1 + cell / kCalendarColumns, cell % kCalendarColumns);
        m_days[cell] = button;
    }

    m_today = new QPushButton(QStringLiteral("&Today"), this);
    m_today->setObjectName(QStringLiteral("today"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_today);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigation);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_previousMonth, &QPushButton::clicked, this, [this] {
        m_month.previousMonth();
        showMonth();
    });
    connect(m_nextMonth, &QPushButton::clicked, this, [this] {
        m_month.nextMonth();
        showMonth();
    });
    connect(m_previousYear, &QPushButton::clicked, this, [this] {
        m_month.previousYear();
        showMonth();
    });
    connect(m_nextYear, &QPushButton::clicked, this, [this] {
        m_month.nextYear();
        showMonth();
    });
    connect(m_today, &QPushButton::clicked, this, [this] {
        m_month.chooseToday();
        // Today closes the window whatever day it picked, with no chooseDay check.
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // showMonth() must run before focusDay(), because focusDay() tests the enabled state that
    // showMonth() sets.
    showMonth();
    focusDay(date != kNoDate ? date : m_clock.today());
}

QPushButton* CalendarWindow::dayButton(int cell) const {
    // Returns null for a cell outside 0..kCalendarCells-1 instead of indexing past the array.
    return cell >= 0 && cell < kCalendarCells ? m_days[cell] : nullptr;
}

void CalendarWindow::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // Half a notch is enough: a delta of 60 steps back one month, 59 does nothing, and -120 steps
    // forward. A larger delta such as 240 still steps only one month per event.
    if (delta >= kWheelNotch / 2) {
        m_month.previousMonth();
        showMonth();
    } else if (delta <= -kWheelNotch / 2) {
        m_month.nextMonth();
        showMonth();
    }
    // The event is accepted even when it is too small to step, so it never passes to the parent.
    event->accept();
}

void CalendarWindow::showMonth() {
    m_caption->setText(qtText(m_month.caption()));
    const auto& cells = m_month.cells();
    for (int cell = 0; cell < kCalendarCells; ++cell) {
        QPushButton* button = m_days[cell];
        const CalendarCell& day = cells[cell];
        // Days outside the month get no text and are hidden, while keeping their space.
        button->setText(day.visible() ? QString::number(day.day) : QString());
        button->setToolTip(qtText(day.tooltip));
        button->setEnabled(day.enabled);
        button->setVisible(day.visible());
    }
}

void CalendarWindow::chooseCell(int cell) {
    // chooseDay may reject the day, for example one the schedule excludes, using m_dialogs; the
    // window stays open unless it answers Closes.
    if (m_month.chooseDay(cell, m_dialogs) == CalendarStep::Closes) {
        accept();
    }
}

void CalendarWindow::focusDay(DayNumber date) {
    const int cell = m_month.cellOf(date);
    // cellOf gives a negative cell when the date is not in the shown month; that case, or a
    // disabled day, puts the focus on Today.
    if (cell >= 0 && m_days[cell]->isEnabled()) {
        m_days[cell]->setFocus();
    } else {
        m_today->setFocus();
    }
}

DayNumber Calendar(QWidget* parent, const ScheduleWindowContext& context, std::string_view title,
                   const ScheduleRecord* scheduleTask, DayNumber date) {
    CalendarWindow window(context.clock, context.dialogs, context.dateStyle, title, scheduleTask,
                          date, parent);
    window.exec();
    // The value of exec() is ignored: Cancel returns whatever result() holds, which is the given
    // date when nothing was chosen.
    return window.result();
}

DayNumber Calendar(QWidget* parent, Runtime& runtime, std::string_view title,
                   const ScheduleRecord* scheduleTask, DayNumber date) {
    CalendarWindow window(runtime.platform.clock, runtime.platform.dialogs, runtime.dateStyle(),
                          title, scheduleTask, date, parent);
    window.exec();
    return window.result();
}

} // namespace vt
