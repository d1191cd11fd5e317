/*
 * The schedule's task list dialog. A tab bar picks one of four views, the day label and category
 * box supply that view's day and category, and a table over TaskListModel draws the rows. A column
 * of command buttons, mirrored by the right-click menu, inserts, changes, deletes, toggles flags,
 * runs, snoozes, reschedules, copies and opens scripts for the selected row. Commands that act on
 * the live task read it again from the store by ID. After a change the window tells the frame, and
 * refreshes itself only when the frame's refreshTaskLists signal won't. refresh keeps the
 * selection and the top row by store position.
 */
#include "ui/task_list_window.hpp"

#include "app/runtime.hpp"
#include "core/date_format.hpp"
#include "dispatch/dispatch_texts.hpp"
#include "dispatch/dispatcher.hpp"
#include "organiser/category_lists.hpp"
#include "schedule/task_editor_texts.hpp"
#include "schedule/task_row.hpp"
#include "store/table.hpp"
#include "ui/calendar_window.hpp"
#include "ui/main_frame.hpp"
#include "ui/organiser_window_support.hpp"
#include "ui/reschedule_all_window.hpp"
#include "ui/script_list.hpp"
#include "ui/task_editor_window.hpp"
#include "ui/task_list_model.hpp"
#include "ui/task_row_delegate.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace vt {

namespace t = task_list_window_texts;

namespace {

// These are the preferred size; the constructor shrinks each one to nine tenths of the screen's
// available area.
constexpr int kWidth = 1000;
constexpr int kHeight = 480;
// Column widths are set, never measured from the rows: measuring would read every record.
constexpr int kIconColumnWidth = 26;
constexpr int kDateColumnWidth = 100;
constexpr int kTimeColumnWidth = 80;
constexpr int kTextColumnWidth = 120;
constexpr int kDescriptionColumnWidth = 220;
constexpr int kScheduleColumnWidth = 200;
// The day the list shows is written in the "d3" form (month abbreviation, day, year).
constexpr std::string_view kDayForm = "d3";

// Tab index to view. The order must match the tab captions added in the constructor; tabOf maps
// back, and an unknown view falls to tab 0. For example, tabOf(Pending) is 3.
constexpr TaskListView kViewOfTab[] = {TaskListView::SelectedDay, TaskListView::AllByDate,
                                       TaskListView::ByCategory, TaskListView::Pending};

int tabOf(TaskListView view) {
    for (int tab = 0; tab < 4; ++tab) {
        if (kViewOfTab[tab] == view) {
            return tab;
        }
    }
    return 0;
}

// NextRun holds a date and a time, so it is given both widths: 100 + 80 = 180.
int widthOf(TaskColumn column) {
    switch (column) {
    case TaskColumn::State:
    case TaskColumn::Type:
        return kIconColumnWidth;
    case TaskColumn::Date:
        return kDateColumnWidth;
    case TaskColumn::Time:
        return kTimeColumnWidth;
    case TaskColumn::Description:
        return kDescriptionColumnWidth;
    case TaskColumn::Schedule:
        return kScheduleColumnWidth;
    case TaskColumn::NextRun:
        return kDateColumnWidth + kTimeColumnWidth;
    case TaskColumn::Category:
    case TaskColumn::TaskType:
        return kTextColumnWidth;
    }
    return kTextColumnWidth;
}

// The snooze spans in the order the pop-up offers them.
constexpr SnoozeSpan kSnoozeSpans[] = {SnoozeSpan::FiveMinutes,   SnoozeSpan::TenMinutes,
                                       SnoozeSpan::ThirtyMinutes, SnoozeSpan::OneHour,
                                       SnoozeSpan::TwoHours,      SnoozeSpan::ThreeHours};

} // namespace

// The day starts at today. Buttons are built before setChosenDay runs, because loading a view
// calls updateCommands, which dereferences the buttons found by name.
TaskListWindow::TaskListWindow(Runtime& runtime, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_day(runtime.platform.clock.today()) {
    setWindowTitle(qtText(t::kTitle));
    // The layout is chosen once, from AltFmt, for the window's lifetime.
    m_model = new TaskListModel(*runtime.store,
                                runtime.settings().AltFmt ? TaskListLayout::Alternate
                                                          : TaskListLayout::Normal,
                                runtime.dateStyle(), this);

    m_views = new QTabBar(this);
    m_views->setObjectName(QStringLiteral("views"));
    // The tabs are added before currentChanged is connected, so adding the first tab loads nothing
    // while the window is still being built.
    for (const auto text :
         {t::kSelectedDayTab, t::kAllByDateTab, t::kByCategoryTab, t::kPendingTab}) {
        m_views->addTab(qtText(text));
    }

    m_dayLabel = new QLabel(this);
    m_dayLabel->setObjectName(QStringLiteral("day"));
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("category"));
    m_category->setMinimumContentsLength(20);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tasks"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(new TaskRowDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->verticalHeader()->hide();
    // Every row is one line high: the view never asks the rows for their sizes.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font's line height plus 6 pixels.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Each column gets the fixed width of its kind, in the layout's own order.
    for (std::size_t i = 0; i < m_model->columns().size(); ++i) {
        m_table->setColumnWidth(static_cast<int>(i), widthOf(m_model->columns()[i]));
    }

    m_snoozeMenu = new QMenu(this);
    m_snoozeMenu->setObjectName(QStringLiteral("snoozeMenu"));
    // span counts only real choices, so the nth non-separator entry maps to kSnoozeSpans[n]. For
    // example, entries "A", "-", "B" get data 0, none and 1. Choices beyond the six spans get no
    // data, and snooze() treats them like Cancel.
    std::size_t span = 0;
    for (const auto choice : dispatch_texts::kSnoozeChoices) {
        if (choice == "-") {
            m_snoozeMenu->addSeparator();
            continue;
        }
        QAction* action = m_snoozeMenu->addAction(qtText(choice));
        if (span < std::size(kSnoozeSpans)) {
            action->setData(static_cast<int>(span++));
        }
    }

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Day:"), this));
    top->addWidget(m_dayLabel);
    top->addStretch();
    top->addWidget(m_category);
    auto* left = new QVBoxLayout;
    left->addWidget(m_views);
    left->addLayout(top);
    left->addWidget(m_table);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buildButtons());
    // A small screen gets a smaller window, so the command buttons stay on it.
    const QRect available = screen()->availableGeometry();
    // For example, an available area of 900×600 gives min(1000, 810) × min(480, 540) = 810×480.
    resize(std::min(kWidth, available.width() * 9 / 10),
           std::min(kHeight, available.height() * 9 / 10));

    connect(m_views, &QTabBar::currentChanged, this, [this](int) { loadView(); });
    // activated fires only on the user's choice, so showCategories and setCategory, which change
    // the box in code, don't reload through this connection.
    connect(m_category, &QComboBox::activated, this, [this](int) { loadView(); });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { updateCommands(); });
    // A model reset drops the current index, so the buttons' states are worked out again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { updateCommands(); });
    // Double-click or Enter on a row opens that task for change.
    connect(m_table, &QTableView::activated, this, [this] { editTask(EditRequest::Change); });
    // The clicked row is selected before the menu is built, because the menu copies each button's
    // enabled state and this must match that row. A click on empty space keeps the old selection.
    connect(m_table, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = m_table->indexAt(at);
        if (index.isValid()) {
            m_table->selectRow(index.row());
        }
        QMenu* menu = buildContextMenu(this);
        menu->exec(m_table->viewport()->mapToGlobal(at));
        menu->deleteLater();
    });

    // The first MainFrame among the ancestors is connected. m_frameConnected records this so that
    // commands don't refresh the list a second time after the frame's signal.
    for (QWidget* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (auto* frame = qobject_cast<MainFrame*>(ancestor)) {
            connect(frame, &MainFrame::refreshTaskLists, this, &TaskListWindow::refresh);
            m_frameConnected = true;
            break;
        }
    }

    // Tab 0 is SelectedDay, so this is the first load, showing today.
    setChosenDay(m_day);
}

TaskListWindow::~TaskListWindow() = default;

// Each button is found again by its object name through button(). These names must match those
// used in updateCommands and buildContextMenu, or a null pointer is dereferenced.
QVBoxLayout* TaskListWindow::buildButtons() {
    auto* column = new QVBoxLayout;
    const auto add = [this, column](const char* text, const char* name, auto slot) {
        auto* button = OrganiserButton(text, name, this);
        connect(button, &QPushButton::clicked, this, slot);
        column->addWidget(button);
        return button;
    };
    add("&Insert", "insert", [this] { editTask(EditRequest::Insert); });
    add("&Change", "change", [this] { editTask(EditRequest::Change); });
    add("&Delete", "delete", [this] { editTask(EditRequest::Delete); });
    column->addSpacing(8);
    add(task_list_texts::kDisableCaption.data(), "disable",
        [this] { toggleFlag(TaskFlag::Disabled); });
    add(task_list_texts::kSkipCaption.data(), "skip",
        [this] { toggleFlag(TaskFlag::SkipNextTime); });
    add("R&un Now", "runNow", [this] { runNow(); });
    add("Snoo&ze", "snooze", [this] { snooze(); });
    column->addSpacing(8);
    add("&Reschedule", "reschedule", [this] { rescheduleTask(); });
    add("Cop&y", "copy", [this] { copyTask(); });
    add("Reschedule &All...", "rescheduleAll", [this] { rescheduleAll(); });
    add("C&hoose Day...", "chooseDay", [this] { chooseDay(); });
    add("&Script", "script", [this] { editScript(); });
    column->addStretch();
    add("Cl&ose", "close", [this] { accept(); });
    return column;
}

QPushButton* TaskListWindow::button(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

// currentIndex is -1 when there are no tabs; clamping turns that into SelectedDay.
TaskListView TaskListWindow::view() const {
    const int tab = m_views->currentIndex();
    return kViewOfTab[std::clamp(tab, 0, 3)];
}

// Setting the tab that is already current emits no currentChanged, so that view is loaded
// directly.
void TaskListWindow::showView(TaskListView view) {
    if (m_views->currentIndex() == tabOf(view)) {
        loadView();
    } else {
        m_views->setCurrentIndex(tabOf(view)); // loads it
    }
}

// The label always uses the fixed d3 form with the platform locale, whatever the list's date
// style. In other views the new day is only stored, and it is used at the next load of
// SelectedDay.
void TaskListWindow::setChosenDay(DayNumber day) {
    m_day = day;
    m_dayLabel->setText(
        qtText(FMTDATE(day, DateStyle{std::string(kDayForm), m_runtime.platform.locale})));
    if (view() == TaskListView::SelectedDay) {
        loadView();
    }
}

// A name not in the box is added so it can be chosen; it stays there until showCategories rebuilds
// the box.
void TaskListWindow::setCategory(const std::string& category) {
    if (m_category->findText(qtText(category)) < 0) {
        m_category->addItem(qtText(category));
    }
    m_category->setCurrentText(qtText(category));
    if (view() == TaskListView::ByCategory) {
        loadView();
    }
}

// The std::set merges categories in use by tasks with the task category list, dropping duplicates
// and sorting them. After a StoreError the names read so far are still shown. The current name is
// kept if it is still present; otherwise the first one is chosen.
void TaskListWindow::showCategories() {
    std::set<std::string> names;
    try {
        for (auto& name : m_model->source().categoriesInUse()) {
            names.insert(std::move(name));
        }
        for (auto& name : CategoryNames(*m_runtime.store, CategoryList::Task)) {
            names.insert(std::move(name));
        }
    } catch (const StoreError& error) {
        reportStoreError(error);
    }
    const QString current = m_category->currentText();
    m_category->clear();
    for (const auto& name : names) {
        m_category->addItem(qtText(name));
    }
    const int keep = m_category->findText(current);
    m_category->setCurrentIndex(keep >= 0 ? keep : 0);
}

// The category box is shown only for ByCategory and is filled the first time that view is opened.
// AllByDate jumps to the first row from today only once per window, so later loads keep the user's
// place. If nothing is current after loading, the first row becomes current, so commands have a
// task.
void TaskListWindow::loadView() {
    const TaskListView shown = view();
    m_category->setVisible(shown == TaskListView::ByCategory);
    if (shown == TaskListView::ByCategory && m_category->count() == 0) {
        showCategories();
    }
    try {
        m_model->showView(shown, m_day, utf8(m_category->currentText()));
        if (shown == TaskListView::AllByDate && !m_positionedAtToday) {
            m_positionedAtToday = true;
            if (const auto row = m_model->source().firstRowFrom(m_runtime.platform.clock.today())) {
                const QModelIndex index = m_model->index(static_cast<int>(*row), 0);
                m_table->setCurrentIndex(index);
                m_table->scrollTo(index, QAbstractItemView::PositionAtTop);
            }
        }
    } catch (const StoreError& error) {
        reportStoreError(error);
    }
    if (!m_table->currentIndex().isValid() && m_model->rowCount() > 0) {
        m_table->setCurrentIndex(m_model->index(0, 0));
    }
    updateCommands();
}

// Store positions are taken before the re-read, because row numbers may shift; position 0 stands
// for none. When the count is unchanged and a row is still current, the rows were redrawn in place
// and nothing is moved.
void TaskListWindow::refresh() {
    if (view() == TaskListView::ByCategory) {
        // A category may have come or gone; when the chosen one went, the view moves on.
        showCategories();
        if (utf8(m_category->currentText()) != m_model->source().category()) {
            loadView();
            return;
        }
    }
    const QModelIndex current = m_table->currentIndex();
    const std::int64_t selected =
        current.isValid() ? m_model->source().positionAt(static_cast<std::size_t>(current.row()))
                          : 0;
    const QModelIndex topIndex = m_table->indexAt(QPoint(0, 0));
    const std::int64_t top =
        topIndex.isValid() ? m_model->source().positionAt(static_cast<std::size_t>(topIndex.row()))
                           : 0;
    const int scroll = m_table->verticalScrollBar()->value();
    const int rowsBefore = m_model->rowCount();
    try {
        m_model->refresh();
    } catch (const StoreError& error) {
        reportStoreError(error);
    }
    if (m_model->rowCount() != rowsBefore || !m_table->currentIndex().isValid()) {
        // The rows changed: the selected task and the top row are found again by position.
        const int topRow = top != 0 ? m_model->rowOfPosition(top) : -1;
        if (topRow >= 0) {
            m_table->scrollTo(m_model->index(topRow, 0), QAbstractItemView::PositionAtTop);
        } else {
            m_table->verticalScrollBar()->setValue(scroll);
        }
        int row = selected != 0 ? m_model->rowOfPosition(selected) : -1;
        // If the selected task has gone, the same row number is kept, clamped to the end. For
        // example, deleting row 9 of a 10-row list selects the new last row, 8.
        if (row < 0 && current.isValid() && m_model->rowCount() > 0) {
            row = std::min(current.row(), m_model->rowCount() - 1);
        }
        if (row >= 0) {
            m_table->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                       QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
        }
    }
    updateCommands();
}

// Returns a copy of the row as the list read it, or empty when nothing is current or the row can't
// be read.
std::optional<ScheduleRecord> TaskListWindow::selectedTask() const {
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid()) {
        return std::nullopt;
    }
    const ScheduleRecord* task = m_model->taskAt(current.row());
    return task != nullptr ? std::optional<ScheduleRecord>(*task) : std::nullopt;
}

// RowId is the record's store position. The result is false when the task isn't in this view or
// the lookup failed.
bool TaskListWindow::selectTask(std::int32_t taskId) {
    // The task's store position finds its row without reading the rows' records.
    ScheduleRecord probe;
    probe.ID = taskId;
    std::optional<ScheduleRecord> stored;
    try {
        stored = Table<ScheduleRecord>(*m_runtime.store).getByKey("KEYID", probe);
    } catch (const StoreError& error) {
        reportStoreError(error);
    }
    const int row = stored ? m_model->rowOfPosition(stored->RowId) : -1;
    if (row < 0) {
        return false;
    }
    const QModelIndex index = m_model->index(row, 0);
    m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    m_table->scrollTo(index);
    return true;
}

// If the task has been deleted since the list read it, the list is refreshed and empty is
// returned.
std::optional<ScheduleRecord> TaskListWindow::storedSelectedTask() {
    const auto shown = selectedTask();
    if (!shown) {
        return std::nullopt;
    }
    // Commands work on the task as stored now, not as the list read it.
    ScheduleRecord probe;
    probe.ID = shown->ID;
    try {
        auto stored = Table<ScheduleRecord>(*m_runtime.store).getByKey("KEYID", probe);
        if (!stored) {
            refresh();
        }
        return stored;
    } catch (const StoreError& error) {
        reportStoreError(error);
        return std::nullopt;
    }
}

// Run Now also needs the frame to be dispatching. The Disable and Skip captions follow the
// selected task's current flags.
void TaskListWindow::updateCommands() {
    const auto task = selectedTask();
    const bool any = task.has_value();
    for (const char* name :
         {"change", "delete", "disable", "skip", "snooze", "reschedule", "copy", "script"}) {
        button(name)->setEnabled(any);
    }
    button("runNow")->setEnabled(any && m_runtime.frame.dispatching());
    button("disable")->setText(
        qtText(any ? DisableCaptionOf(*task) : std::string(task_list_texts::kDisableCaption)));
    button("skip")->setText(
        qtText(any ? SkipCaptionOf(*task) : std::string(task_list_texts::kSkipCaption)));
}

// The frame is told first. The window re-reads itself only when the frame's signal won't reach it,
// which avoids a double reload.
void TaskListWindow::tasksChanged() {
    m_runtime.frame.tasksChanged();
    if (!m_frameConnected || !m_runtime.frame.frameConnected()) {
        refresh();
    }
}

void TaskListWindow::reportStoreError(const StoreError& error) {
    ShowStoreError(m_runtime.platform.dialogs, error);
}

// RescheduleAllTasks returns whether a run completed; a refresh is needed only then.
void TaskListWindow::rescheduleAll() {
    // A completed run has told the frame, which refreshes this list when it is connected.
    if (RescheduleAllTasks(this, m_runtime) &&
        !(m_frameConnected && m_runtime.frame.frameConnected())) {
        refresh();
    }
}

void TaskListWindow::chooseDay() {
    // kNoDate means the calendar was cancelled, and the day stays unchanged.
    const DayNumber chosen = Calendar(this, m_runtime, kSelectDateTitle, nullptr, m_day);
    if (chosen != kNoDate) {
        setChosenDay(chosen);
    }
}

// Insert needs no selection. Change and Delete pass the selected row's ID and do nothing when no
// row is selected.
void TaskListWindow::editTask(EditRequest request) {
    TaskEditorRequest edit;
    edit.request = request;
    if (request == EditRequest::Insert) {
        // A new task starts on the chosen day.
        edit.dateToUse = m_day;
    } else {
        const auto shown = selectedTask();
        if (!shown) {
            return;
        }
        edit.taskId = shown->ID;
    }
    openEditor(edit);
}

// Reschedule and Copy both start from the selected task as source; Reschedule also primes the task
// type.
void TaskListWindow::rescheduleTask() {
    const auto shown = selectedTask();
    if (!shown) {
        return;
    }
    TaskEditorRequest edit;
    edit.primeTaskType = std::string(task_editor_texts::kReschedulePrime);
    edit.sourceId = shown->ID;
    openEditor(edit);
}

void TaskListWindow::copyTask() {
    const auto shown = selectedTask();
    if (!shown) {
        return;
    }
    TaskEditorRequest edit;
    edit.sourceId = shown->ID;
    openEditor(edit);
}

void TaskListWindow::openEditor(const TaskEditorRequest& edit) {
    // A completed edit has told the frame, which refreshes this list when it is connected.
    if (UpdateSchedule(this, m_runtime, edit) &&
        !(m_frameConnected && m_runtime.frame.frameConnected())) {
        refresh();
    }
}

// tasksChanged runs even after a StoreError, so the list shows what the store now holds.
void TaskListWindow::toggleFlag(TaskFlag flag) {
    const auto shown = selectedTask();
    if (!shown) {
        return;
    }
    try {
        ToggleTaskFlag(*m_runtime.store, shown->ID, flag, m_runtime.user.USERID,
                       m_runtime.platform.clock);
    } catch (const StoreError& error) {
        reportStoreError(error);
    }
    tasksChanged();
}

// This repeats the button's enable rule, so a call made while not dispatching does nothing. The
// task is read fresh from the store before it runs.
void TaskListWindow::runNow() {
    if (!m_runtime.frame.dispatching()) {
        return;
    }
    const auto task = storedSelectedTask();
    if (!task) {
        return;
    }
    // The task's script plays even while the scheduler is inactive.
    m_runtime.tempScriptingActive = true;
    m_runtime.frame.runTaskNow(*task);
}

// The system lock, when there is one, must grant access before the menu opens below the button.
// The chosen action's data indexes kSnoozeSpans.
void TaskListWindow::snooze() {
    if (!selectedTask()) {
        return;
    }
    if (m_runtime.systemLock && m_runtime.systemLock->PasswordValidation() != Access::Granted) {
        return;
    }
    QPushButton* from = button("snooze");
    const QAction* chosen = m_snoozeMenu->exec(from->mapToGlobal(QPoint(0, from->height())));
    if (chosen == nullptr || !chosen->data().isValid()) {
        return; // Cancel, or the menu was left
    }
    snoozeFor(kSnoozeSpans[chosen->data().toInt()]);
}

// As in toggleFlag, tasksChanged runs even when snoozing failed.
void TaskListWindow::snoozeFor(SnoozeSpan span) {
    if (!m_runtime.frame.dispatching()) {
        return;
    }
    const auto task = storedSelectedTask();
    if (!task) {
        return;
    }
    try {
        m_runtime.frame.snoozeTask(*task, span);
    } catch (const StoreError& error) {
        reportStoreError(error);
    }
    tasksChanged();
}

// The lock is checked before scripting support, so a locked user sees no message about the task.
void TaskListWindow::editScript() {
    const auto shown = selectedTask();
    if (!shown) {
        return;
    }
    if (m_runtime.systemLock && m_runtime.systemLock->PasswordValidation() != Access::Granted) {
        return;
    }
    if (!SupportsScripting(*shown)) {
        m_runtime.platform.dialogs.message(std::string(task_list_texts::kNoScriptingTitle),
                                           std::string(task_list_texts::kNoScriptingText),
                                           MessageIcon::Error);
        return;
    }
    OpenScriptList(this, m_runtime, shown->ID);
}

// A new menu is built for each right-click. Each action copies its button's text and enabled state
// at that moment, and clicks the button, so the same handler runs.
QMenu* TaskListWindow::buildContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const auto mirror = [this, menu](const char* name) {
        QPushButton* source = button(name);
        QAction* action = menu->addAction(source->text());
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(source->isEnabled());
        connect(action, &QAction::triggered, source, &QPushButton::click);
        return action;
    };
    for (const char* name : {"insert", "change", "delete"}) {
        mirror(name);
    }
    menu->addSeparator();
    for (const char* name : {"disable", "skip", "runNow", "snooze"}) {
        mirror(name);
    }
    menu->addSeparator();
    for (const char* name : {"reschedule", "copy", "rescheduleAll", "chooseDay", "script"}) {
        mirror(name);
    }
    return menu;
}

// Only one task list is kept open: a visible one is brought forward instead of a second being
// made.
void BrowseSchedule(QWidget* parent, Runtime& runtime) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A list closed a moment ago is hidden and about to be deleted: it is not raised.
        auto* open = qobject_cast<TaskListWindow*>(window);
        if (open != nullptr && open->isVisible()) {
            open->show();
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto* window = new TaskListWindow(runtime, parent);
    ShowOwnWindow(window);
}

} // namespace vt
