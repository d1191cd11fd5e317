// The task list on the offscreen platform over a real database: the icons and colours of the
// four row states as drawn, the changing captions, Disable and Skip Next Occurrence, the Script
// error box, snooze and run now through the dispatcher, a refresh after a change made elsewhere,
// and a few thousand rows scrolled to the end.

#include "app/frame_lifecycle.hpp"
#include "app/program_dispatch.hpp"
#include "app/program_heartbeat_work.hpp"
#include "app/runtime.hpp"
#include "app/system_lock.hpp"
#include "core/calendar.hpp"
#include "core/date_format.hpp"
#include "dispatch/dispatch_texts.hpp"
#include "dispatch/dispatcher.hpp"
#include "linux/modal_driver.hpp"
#include "linux/pictures.hpp"
#include "schedule/task_row.hpp"
#include "store/table.hpp"
#include "store/transaction.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/recording_dispatch_windows.hpp"
#include "support/recording_sound.hpp"
#include "support/temp_folder.hpp"
#include "ui/calendar_window.hpp"
#include "ui/main_frame.hpp"
#include "ui/reschedule_all_window.hpp"
#include "ui/script_list.hpp"
#include "ui/task_editor_window.hpp"
#include "ui/task_list_model.hpp"
#include "ui/task_list_window.hpp"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace vt {
namespace {

namespace t = task_list_texts;

// Adds one to the plain sum of hours and minutes, so At(9, 30) is 9 * kOneHour + 30 * kOneMinute +
// 1. Every time in these tests comes from here, so the clock's At(10, 0) and the task times share
// the same extra one.
TimeOfDay At(int hours, int minutes) {
    return hours * kOneHour + minutes * kOneMinute + 1;
}

// Runs five rounds of event processing, because handling one event, such as a show, a scroll or a
// model reset, can post further events. Assertions then see the window after that follow-up work.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// Each test gets a fresh database in a temporary folder, fake platform services, and a real
// dispatcher, heartbeat work and main frame. The list window itself is opened only by open().
class TaskListWindowTest : public ::testing::Test {
protected:
    // The frame must start before anything is connected to it. The user name is the one the
    // re-enable test expects in ChangedBy. With UseVTMsg off, the run-now test looks for its
    // message among the recording windows.
    TaskListWindowTest() {
        EXPECT_TRUE(InitialiseFrame(runtime).started);
        runtime.user.USERID = "ann";
        runtime.editableSettings().UseVTMsg = false;
        // The heartbeat work keeps a raw pointer to the dispatcher, and the frame keeps a
        // reference to the work. So the dispatcher must outlive both, which the destructor's order
        // keeps.
        dispatcher = std::make_unique<Dispatcher>(DispatchServicesOf(runtime, windows, sound));
        // The connection lives in `dispatching` until the destructor clears it, just before
        // ShutdownFrame.
        dispatching = runtime.frame.connectDispatcher(*dispatcher);
        work = std::make_unique<ProgramHeartbeatWork>(runtime, dispatcher.get());
        frame = std::make_unique<MainFrame>(runtime, *work, nullptr);
    }
    // Teardown runs in the reverse order of setup. The list, opened with the frame as its parent
    // argument, goes first. Then the frame shuts down and is freed, the dispatcher link is
    // dropped, and only then is the frame runtime shut down.
    ~TaskListWindowTest() override {
        list.reset();
        frame->shutdown();
        frame.reset();
        dispatching = {};
        ShutdownFrame(runtime);
    }

    // Builds a task that repeats every day in category General, with the message "message of
    // <description>", and stores it. The returned copy carries the ID that later lookups use.
    ScheduleRecord add(const std::string& description, DayNumber date, TimeOfDay time,
                       const std::string& type = "Display Message") {
        ScheduleRecord task;
        task.TaskType = type;
        task.Category = "General";
        task.Description = description;
        task.Message = "message of " + description;
        task.ScheduleType = "Custom";
        task.Every = 1;
        task.EveryType = "day(s)";
        task.Date = date;
        task.Time = time;
        return store(task);
    }

    // A RowId of 0 means the record was never stored, so it is added. Otherwise it is overwritten.
    // Tests re-store the copy returned by add(), which relies on add having filled in its RowId,
    // so the second call updates rather than inserts.
    ScheduleRecord store(ScheduleRecord task) {
        Table<ScheduleRecord> tasks(*runtime.store);
        if (task.RowId == 0) {
            tasks.add(task);
        } else {
            tasks.put(task);
        }
        return task;
    }

    // Looks the task up through the KEYID key. If it is absent, the probe comes back with only its
    // ID set, so other fields then hold their defaults.
    ScheduleRecord byId(std::int32_t id) {
        ScheduleRecord probe;
        probe.ID = id;
        return Table<ScheduleRecord>(*runtime.store).getByKey("KEYID", probe).value_or(probe);
    }

    // Replaces any list opened before. The settle lets the first layout and population finish
    // before the test reads rows.
    TaskListWindow& open() {
        list = std::make_unique<TaskListWindow>(runtime, frame.get());
        list->show();
        settle();
        return *list;
    }

    // Scans the rows linearly and compares the TaskIdRole of column 0. Returns -1 when the task is
    // not shown, and cell() then asks the model about an invalid index.
    int rowOf(std::int32_t id) {
        auto* model = list->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->data(model->index(row, 0), TaskListModel::TaskIdRole).toInt() == id) {
                return row;
            }
        }
        return -1;
    }

    // Goes through columnOf because the alternate layout moves and drops columns.
    QVariant cell(std::int32_t id, TaskColumn column, int role) {
        auto* model = list->model();
        return model->data(model->index(rowOf(id), model->columnOf(column)), role);
    }

    std::string stateIcon(std::int32_t id) {
        return cell(id, TaskColumn::State, TaskListModel::IconNameRole).toString().toStdString();
    }

    // The date cell's colour (invalid = the list's own colours).
    QColor dateColour(std::int32_t id) {
        return cell(id, TaskColumn::Date, Qt::ForegroundRole).value<QBrush>().color();
    }

    // Whether the drawn date cell of task `id` holds a pixel of exactly `colour`.
    bool drawnInColour(std::int32_t id, const QColor& colour) {
        // Scrolls the row into view first, because a row that is off screen has no pixels in the
        // grab. The cell's rectangle is clipped to the grabbed image before scanning. Colours are
        // compared by rgb(), which leaves alpha out.
        auto* table = list->table();
        const QModelIndex index =
            list->model()->index(rowOf(id), list->model()->columnOf(TaskColumn::Date));
        table->scrollTo(index);
        settle();
        const QImage image = table->viewport()->grab().toImage();
        const QRect rect = table->visualRect(index).intersected(image.rect());
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                    return true;
                }
            }
        }
        return false;
    }

    // Separators become "-", so an expected list can show where they fall.
    std::vector<std::string> menuTexts(QMenu& menu) {
        std::vector<std::string> texts;
        for (const QAction* action : menu.actions()) {
            texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        }
        return texts;
    }

    test::TempFolder folder;
    // The clock stands at 10:00 on this day. Tasks at 8:00 to 9:30 are therefore already past, and
    // those at 11:00 and 15:00 are still ahead.
    const DayNumber today = MakeDate(3, 10, 2027);
    test::FakeClock clock{today, At(10, 0)};
    test::FakeDialogs dialogs;
    test::MemoryClipboard clipboard;
    test::FakeUserAccount account;
    test::FakeProcesses processes;
    // `runtime` is built from the fakes declared above it. Members are constructed in declaration
    // order, so those fakes must stay declared first.
    Runtime runtime{PlatformServices{clock, dialogs, clipboard, account, processes, {}},
                    CommandLine{}, folder.path()};
    test::RecordingDispatchWindows windows;
    test::RecordingSound sound;
    std::unique_ptr<Dispatcher> dispatcher;
    FrameLink::Connection dispatching;
    std::unique_ptr<ProgramHeartbeatWork> work;
    std::unique_ptr<MainFrame> frame;
    std::unique_ptr<TaskListWindow> list;
};

TEST_F(TaskListWindowTest, TheFourRowStatesShowTheirIconsAndColoursAndTheSkipMarkIsUndone) {
    // Completed and disabled: a history copy, expected with the done icon and a grey date.
    auto history = add("history copy", today, At(8, 0));
    history.Completed = 1;
    history.Disabled = 1;
    history = store(history);
    // Completed, disabled and also Skipped: a skipped copy, with its own icon but the same grey
    // date.
    auto skipped = add("(Skipped) history copy", today, At(8, 30), "Run Program");
    skipped.Completed = 1;
    skipped.Disabled = 1;
    skipped.Skipped = 1;
    skipped = store(skipped);
    // The skip-next mark alone gives the skip icon and a blue date.
    auto marked = add("skip the next one", today, At(9, 0), "Both");
    marked.SkipNextTime = 1;
    marked = store(marked);
    const auto active = add("active", today, At(11, 0), "None");

    // The window opens on today's tasks, so all four rows are shown without choosing a view.
    open();
    ASSERT_EQ(list->view(), TaskListView::SelectedDay);
    EXPECT_EQ(list->dayLabel()->text().toStdString(), FMTDATE(today, DateStyle{"d3", {}}));
    ASSERT_EQ(list->model()->rowCount(), 4);

    EXPECT_EQ(stateIcon(history.ID), t::kDoneIcon);
    EXPECT_EQ(stateIcon(skipped.ID), t::kSkippedIcon);
    EXPECT_EQ(stateIcon(marked.ID), t::kSkipIcon);
    EXPECT_EQ(stateIcon(active.ID), t::kNotDoneIcon);
    // The type icon follows TaskType. "None" maps to the blank icon.
    EXPECT_EQ(cell(history.ID, TaskColumn::Type, TaskListModel::IconNameRole), "~msgtask.ico");
    EXPECT_EQ(cell(skipped.ID, TaskColumn::Type, TaskListModel::IconNameRole), "~progtsk2.ico");
    EXPECT_EQ(cell(marked.ID, TaskColumn::Type, TaskListModel::IconNameRole), "~bothtask.ico");
    EXPECT_EQ(cell(active.ID, TaskColumn::Type, TaskListModel::IconNameRole), "~blank.ico");
    EXPECT_FALSE(cell(history.ID, TaskColumn::State, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(cell(active.ID, TaskColumn::Schedule, Qt::DisplayRole), "Every 1 day(s)");

    const QColor grey(128, 128, 128);
    const QColor blue(0, 0, 255);
    const QColor white(255, 255, 255);
    EXPECT_EQ(dateColour(history.ID), grey);
    EXPECT_EQ(dateColour(skipped.ID), grey);
    EXPECT_EQ(dateColour(marked.ID), blue);
    EXPECT_FALSE(cell(active.ID, TaskColumn::Date, Qt::ForegroundRole).isValid());
    // SelectedForegroundRole gives the colour the blue date takes while its row is selected.
    EXPECT_EQ(cell(marked.ID, TaskColumn::Date, TaskListModel::SelectedForegroundRole), white);
    // Only the date carries the colour.
    EXPECT_FALSE(cell(history.ID, TaskColumn::Description, Qt::ForegroundRole).isValid());

    // As drawn: grey and blue dates, and the selected row's blue date turned white.
    ASSERT_TRUE(list->selectTask(active.ID));
    EXPECT_TRUE(drawnInColour(history.ID, grey));
    EXPECT_TRUE(drawnInColour(skipped.ID, grey));
    EXPECT_TRUE(drawnInColour(marked.ID, blue));
    EXPECT_FALSE(drawnInColour(active.ID, blue));
    ASSERT_TRUE(list->selectTask(marked.ID));
    EXPECT_TRUE(drawnInColour(marked.ID, white));
    EXPECT_FALSE(drawnInColour(marked.ID, blue));
    test::LeavePicture(*list, "task_list.png");

    // The skip mark's command says "Undo " and clears it: the row is back to normal.
    QPushButton* skip = list->button("skip");
    EXPECT_EQ(skip->text(), "Undo Skip Next Occurrence");
    // The menu is returned to the caller, and the unique_ptr frees it at the end of the test.
    std::unique_ptr<QMenu> menu(list->buildContextMenu(nullptr));
    const auto items = menuTexts(*menu);
    EXPECT_NE(std::find(items.begin(), items.end(), "Undo Skip Next Occurrence"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "Disable"), items.end());
    // The click clears the mark in the store and redraws the row. The selection stays on the same
    // task and no dialog is shown.
    skip->click();
    EXPECT_EQ(byId(marked.ID).SkipNextTime, 0);
    EXPECT_EQ(stateIcon(marked.ID), t::kNotDoneIcon);
    EXPECT_FALSE(cell(marked.ID, TaskColumn::Date, Qt::ForegroundRole).isValid());
    EXPECT_EQ(skip->text(), "Skip Next Occurrence");
    EXPECT_EQ(list->selectedTask()->ID, marked.ID);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(TaskListWindowTest, ReEnablingACompletedOnceTaskMarksItsStaleOccurrenceToBeSkipped) {
    // A completed Once task dated yesterday. It is shown only in the All by Date view, because the
    // default view is today's.
    auto once = add("once", today - 1, At(9, 0));
    once.ScheduleType = "Once";
    once.Completed = 1;
    once.Disabled = 1;
    once = store(once);
    open();
    list->showView(TaskListView::AllByDate);
    ASSERT_TRUE(list->selectTask(once.ID));
    QPushButton* disable = list->button("disable");
    EXPECT_EQ(disable->text(), "Undo Disable");
    disable->click();
    const auto stored = byId(once.ID);
    EXPECT_EQ(stored.Disabled, 0);
    EXPECT_EQ(stored.Completed, 0);
    // Re-enabling sets the skip mark, so the occurrence already past is not run once the task is
    // enabled again.
    EXPECT_EQ(stored.SkipNextTime, 1);
    EXPECT_EQ(stored.ChangedBy, "ann");
    EXPECT_EQ(disable->text(), "Disable");
    EXPECT_EQ(stateIcon(once.ID), t::kSkipIcon);
    EXPECT_EQ(dateColour(once.ID), QColor(0, 0, 255));
    // The frame was told: its next tick scans.
    EXPECT_EQ(runtime.nextCheck.date, kNoDate);
}

TEST_F(TaskListWindowTest, ScriptOnAMessageTaskShowsTheErrorAndOnAProgramTaskOpensItsScript) {
    const auto message = add("message", today, At(9, 0));
    const auto program = add("program", today, At(9, 30), "Run Program");
    open();
    ASSERT_TRUE(list->selectTask(message.ID));
    // A Display Message task has no scripts. An error box is shown, and no ScriptList child is
    // created.
    list->button("script")->click();
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Error");
    EXPECT_EQ(dialogs.messages()[0].text, "This schedule type does not support scripting.");
    EXPECT_EQ(list->findChild<ScriptList*>(), nullptr);

    ASSERT_TRUE(list->selectTask(program.ID));
    std::string opened;
    // The driver acts on the modal window that editScript opens, records its class and rejects it
    // so that the call returns.
    test::ModalDriver driver([&opened](QWidget& window) {
        opened = window.metaObject()->className();
        if (auto* scripts = dynamic_cast<ScriptList*>(&window)) {
            scripts->reject();
        }
    });
    list->editScript();
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(opened, "QDialog"); // the script list is a plain dialog of its own
    // Still one message: opening the program task's script raised no new box.
    EXPECT_EQ(dialogs.messages().size(), 1U);
}

TEST_F(TaskListWindowTest, TheSystemLockGuardsScriptAndSnooze) {
    runtime.editableSettings().SysLock = true;
    // The lock stores only a hash of the password, made with the same function the lock check
    // uses.
    runtime.editableSettings().SysPwd = HashSystemPassword("secret");
    const auto task = add("program", today, At(9, 30), "Run Program");
    open();
    ASSERT_TRUE(list->selectTask(task.ID));
    // The first prompt gets a wrong password. The second is cancelled, since nullopt is given.
    dialogs.queuePassword(PasswordEntry{"wrong", false});
    list->editScript();
    dialogs.queuePassword(std::nullopt);
    list->snooze(); // denied before the choices are offered
    // Both commands asked for the password. Only one Access Denied box appears for the two
    // refusals, and the unchanged count shows that snooze added no copy.
    EXPECT_EQ(dialogs.callsOf(test::DialogKind::Password).size(), 2U);
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Access Denied");
    EXPECT_EQ(Table<ScheduleRecord>(*runtime.store).count(), 1);
}

TEST_F(TaskListWindowTest, SnoozeOffersTheSpansAndAddsAOnceCopyThatTheListShows) {
    const auto task = add("tea", today, At(9, 0));
    open();
    // The offered spans, with a separator before Cancel.
    EXPECT_EQ(menuTexts(*list->snoozeMenu()),
              (std::vector<std::string>{"5 minutes", "10 minutes", "30 minutes", "1 hour",
                                        "2 hours", "3 hours", "-", "Cancel"}));
    ASSERT_TRUE(list->selectTask(task.ID));
    // Ten minutes from the clock's At(10, 0) is At(10, 10). With the extra second, the copy sorts
    // after the 9:00 task, so it becomes row 1 of today's two rows.
    list->snoozeFor(SnoozeSpan::TenMinutes);
    ASSERT_EQ(list->model()->rowCount(), 2);
    // The selection stays on the task; the copy is due ten minutes (and a second) from now.
    EXPECT_EQ(list->selectedTask()->ID, task.ID);
    const auto copy = *list->model()->taskAt(1);
    EXPECT_NE(copy.ID, task.ID);
    EXPECT_EQ(copy.ScheduleType, "Once");
    EXPECT_EQ(copy.Date, today);
    EXPECT_EQ(copy.Time, At(10, 10) + kOneSecond);
    EXPECT_EQ(stateIcon(copy.ID), t::kNotDoneIcon);
}

TEST_F(TaskListWindowTest, RunNowShowsTheMessageAndLetsTheScriptPlayWithoutStampingTheTask) {
    const auto task = add("stretch", today, At(15, 0));
    open();
    ASSERT_TRUE(list->selectTask(task.ID));
    ASSERT_TRUE(list->button("runNow")->isEnabled());
    // Run Now goes through the dispatcher and the recording windows. The checks below show that
    // the task's stored run date and due date stay untouched.
    list->button("runNow")->click();
    EXPECT_TRUE(runtime.tempScriptingActive);
    ASSERT_EQ(windows.shown.size(), 1U);
    EXPECT_EQ(windows.shown[0].message.text, "message of stretch");
    EXPECT_EQ(byId(task.ID).LastRunDate, kNoDate);
    EXPECT_EQ(byId(task.ID).Date, today);
}

TEST_F(TaskListWindowTest, AChangeMadeElsewhereIsShownWhenTheFrameSaysTasksChanged) {
    auto first = add("first", today, At(9, 0));
    open();
    list->showView(TaskListView::AllByDate);
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(cell(first.ID, TaskColumn::Description, Qt::DisplayRole), "first");

    // Renamed elsewhere: the same rows, drawn again from the store.
    first.Description = "first, renamed";
    first.Disabled = 1;
    first = store(first);
    runtime.frame.tasksChanged();
    EXPECT_EQ(cell(first.ID, TaskColumn::Description, Qt::DisplayRole), "first, renamed");
    EXPECT_EQ(stateIcon(first.ID), t::kDisabledIcon);

    // Added elsewhere: new rows, the selection kept on its task; hot key holders stay out.
    ASSERT_TRUE(list->selectTask(first.ID));
    // Three days back, so this task sorts before `first` and becomes row 0 of the All by Date
    // view.
    const auto earlier = add("earlier", today - 3, At(9, 0));
    // A task in the Hot Key category is not listed, so the row count stays at two.
    auto hotKey = add("hot key", today - 2, At(9, 0), "Hot Key");
    hotKey.Category = "Hot Key";
    store(hotKey);
    // The frame's refreshTaskLists signal is a second path into the same reload as tasksChanged
    // above.
    emit frame->refreshTaskLists();
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(rowOf(earlier.ID), 0);
    EXPECT_EQ(rowOf(hotKey.ID), -1);
    EXPECT_EQ(list->selectedTask()->ID, first.ID);
}

TEST_F(TaskListWindowTest, AFewThousandRowsScrollToTheRightLastRowsReadingOnlyWhatIsShown) {
    constexpr int kTasks = 5000;
    {
        // All 5000 adds are made inside one transaction and committed together.
        Transaction transaction(*runtime.store);
        // Four tasks a day, today's first being task 2500.
        for (int i = 0; i < kTasks; ++i) {
            // i / 4 moves the date on every four tasks, and i % 4 spreads their times over 8:00 to
            // 11:00. Task 2500 is the first on today - 625 + 625 = today. Task 4999 lands on today
            // - 625 + 1249 = today + 624.
            add("task " + std::to_string(i), today - 625 + i / 4, At(8 + i % 4, 0));
        }
        transaction.commit();
    }
    open();
    list->showView(TaskListView::AllByDate);
    settle();
    auto* model = list->model();
    auto* table = list->table();
    ASSERT_EQ(model->rowCount(), kTasks);
    // Positioned at today the first time: today's first task is selected and at the top.
    EXPECT_EQ(list->selectedTask()->Description, "task 2500");
    EXPECT_EQ(table->indexAt(QPoint(1, 1)).row(), 2500);
    // Fewer than 200 records were read for 5000 rows, so rows are read only as they are needed.
    EXPECT_LT(model->source().recordsRead(), 200U);

    table->scrollToBottom();
    // Grabbing the viewport forces it to paint, so the rows now shown at the bottom are read.
    table->viewport()->grab();
    settle();
    // Reading two pixels above the viewport's bottom edge finds the last row that is fully shown.
    const int bottom = table->indexAt(QPoint(1, table->viewport()->height() - 2)).row();
    EXPECT_EQ(bottom, kTasks - 1);
    const int description = model->columnOf(TaskColumn::Description);
    for (int row = bottom; row > bottom - 5; --row) {
        EXPECT_EQ(model->index(row, description).data().toString().toStdString(),
                  "task " + std::to_string(row));
    }
    EXPECT_EQ(model->index(bottom, model->columnOf(TaskColumn::Date)).data().toString(),
              QString::fromStdString(FMTDATE(today + 624, runtime.dateStyle())));
    // Only the rows drawn were read, not the thousands scrolled past.
    EXPECT_LT(model->source().recordsRead(), 400U);

    // Choosing the view again does not move it back to today.
    list->showView(TaskListView::SelectedDay);
    list->showView(TaskListView::AllByDate);
    // After the view is chosen again, the selection is on the first row, task 0, the earliest one.
    EXPECT_EQ(list->selectedTask()->Description, "task 0");
}

TEST_F(TaskListWindowTest, TheCategoryViewOffersTheCategoriesAndShowsTheChosenOne) {
    // This local `work` hides the fixture's `work` member for the rest of the test.
    auto work = add("report", today + 1, At(9, 0));
    work.Category = "Work";
    work = store(work);
    add("garden", today, At(9, 0));
    open();
    list->showView(TaskListView::ByCategory);
    QComboBox* chooser = list->categoryChooser();
    ASSERT_TRUE(chooser->isVisible());
    std::vector<std::string> offered;
    for (int i = 0; i < chooser->count(); ++i) {
        offered.push_back(chooser->itemText(i).toStdString());
    }
    // Only categories that hold tasks are offered, one entry for each.
    EXPECT_EQ(offered, (std::vector<std::string>{"General", "Work"}));
    list->setCategory("Work");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->selectedTask()->ID, work.ID);

    // The category's last task moved elsewhere: the chooser follows and the view moves on.
    work.Category = "Home";
    store(work);
    runtime.frame.tasksChanged();
    EXPECT_EQ(chooser->findText("Work"), -1);
    EXPECT_EQ(list->model()->rowCount(), 1);
    // General and Home now each hold one task. Whichever one the chooser lands on, the model's
    // source follows it and shows one row.
    EXPECT_EQ(list->model()->source().category(), chooser->currentText().toStdString());
}

TEST_F(TaskListWindowTest, InsertChangeAndCopyOpenTheEditorAndTheListShowsTheResult) {
    auto task = add("water plants", today, At(9, 0));
    open();

    // Insert: a new task on the chosen day.
    list->setChosenDay(today + 2);
    std::string title;
    std::string date;
    test::ModalDriver insert([&](QWidget& window) {
        auto* editor = dynamic_cast<TaskEditorWindow*>(&window);
        ASSERT_NE(editor, nullptr);
        title = editor->windowTitle().toStdString();
        date = editor->control<QLineEdit>("date")->text().toStdString();
        editor->reject();
    });
    list->button("insert")->click();
    EXPECT_TRUE(insert.ran());
    EXPECT_EQ(title, "New Task");
    EXPECT_EQ(date, FMTDATE(today + 2, runtime.dateStyle()));
    // A rejected editor leaves the store with only the original task.
    EXPECT_EQ(Table<ScheduleRecord>(*runtime.store).count(), 1);

    // Change: the selected task, renamed in the editor.
    list->setChosenDay(today);
    ASSERT_TRUE(list->selectTask(task.ID));
    test::ModalDriver change([&](QWidget& window) {
        auto* editor = dynamic_cast<TaskEditorWindow*>(&window);
        ASSERT_NE(editor, nullptr);
        title = editor->windowTitle().toStdString();
        editor->control<QLineEdit>("description")->setText("water the plants");
        editor->accept();
    });
    list->button("change")->click();
    EXPECT_TRUE(change.ran());
    // rfind(..., 0) == 0 is a prefix test: the title only has to begin with "Edit Task".
    EXPECT_EQ(title.rfind("Edit Task", 0), 0U) << title;
    EXPECT_EQ(cell(task.ID, TaskColumn::Description, Qt::DisplayRole), "water the plants");

    // Copy: a new task made from the selected one.
    ASSERT_TRUE(list->selectTask(task.ID));
    test::ModalDriver copy([&](QWidget& window) {
        auto* editor = dynamic_cast<TaskEditorWindow*>(&window);
        ASSERT_NE(editor, nullptr);
        title = editor->windowTitle().toStdString();
        // `date` is reused here to hold the description the editor was filled with.
        date = editor->control<QLineEdit>("description")->text().toStdString();
        editor->accept();
    });
    list->button("copy")->click();
    EXPECT_TRUE(copy.ran());
    EXPECT_EQ(title.rfind("New Task", 0), 0U) << title;
    EXPECT_EQ(date, "water the plants");
    ASSERT_EQ(list->model()->rowCount(), 2);
    // The copy has the same day and time as the original, so it can sit in either row. The
    // original is stepped over whichever row it is in.
    const ScheduleRecord* copied = list->model()->taskAt(0);
    if (copied != nullptr && copied->ID == task.ID) {
        copied = list->model()->taskAt(1);
    }
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->ID, task.ID);
    EXPECT_EQ(copied->Description, "water the plants");
}

TEST_F(TaskListWindowTest, RescheduleOpensTheSpecialEventPageAndDeleteRemovesTheRow) {
    const auto task = add("dentist", today, At(9, 0));
    const auto other = add("other", today, At(10, 0));
    open();
    ASSERT_TRUE(list->selectTask(task.ID));
    std::string firstTab;
    test::ModalDriver reschedule([&](QWidget& window) {
        auto* editor = dynamic_cast<TaskEditorWindow*>(&window);
        ASSERT_NE(editor, nullptr);
        // Reschedule opens the editor with Special Event as its first tab.
        firstTab = editor->tabs()->tabText(0).toStdString();
        editor->reject();
    });
    list->button("reschedule")->click();
    EXPECT_TRUE(reschedule.ran());
    EXPECT_EQ(firstTab, "Special Event");
    EXPECT_EQ(list->model()->rowCount(), 2);

    // The queued Yes answers the delete confirmation before the click.
    dialogs.queueAnswer(Answer::Yes);
    ASSERT_TRUE(list->selectTask(task.ID));
    list->button("delete")->click();
    ASSERT_EQ(dialogs.questions().size(), 1U);
    EXPECT_EQ(dialogs.questions()[0].title, "Confirm Delete");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(rowOf(task.ID), -1);
    // After the delete, the selection moves to the remaining task.
    EXPECT_EQ(list->selectedTask()->ID, other.ID);
}

TEST_F(TaskListWindowTest, ChooseDayPicksTheDayWithTheDatePickerAndShowsItsTasks) {
    const DayNumber later = today + 5;
    const auto task = add("later", later, At(9, 0));
    add("today", today, At(9, 0));
    open();
    std::string title;
    test::ModalDriver driver([&](QWidget& window) {
        title = window.windowTitle().toStdString();
        auto* picker = dynamic_cast<CalendarWindow*>(&window);
        ASSERT_NE(picker, nullptr);
        // The day is chosen by clicking the picker's button for the month cell that holds `later`.
        picker->dayButton(picker->month().cellOf(later))->click();
    });
    list->button("chooseDay")->click();
    EXPECT_TRUE(driver.ran());
    EXPECT_EQ(title, "Select Date");
    EXPECT_EQ(list->chosenDay(), later);
    // The day label uses the same "d3" style as at start-up, now showing the chosen day.
    EXPECT_EQ(list->dayLabel()->text().toStdString(), FMTDATE(later, DateStyle{"d3", {}}));
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->selectedTask()->ID, task.ID);
}

TEST_F(TaskListWindowTest, RescheduleAllAsksForTheMomentAndTheListShowsTheMovedTasks) {
    const auto task = add("daily", today - 3, At(8, 0));
    open();
    list->showView(TaskListView::AllByDate);
    test::ModalDriver driver([](QWidget& window) {
        auto* dialog = dynamic_cast<RescheduleAllDialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        dialog->okButton()->click();
    });
    list->button("rescheduleAll")->click();
    EXPECT_TRUE(driver.ran());
    settle();
    // Moved to its first occurrence after the moment offered (whatever it is): shown as stored.
    const auto stored = byId(task.ID);
    // Only "later than before" is checked, because the moment offered by the dialog is its own.
    EXPECT_GT(stored.Date, today - 3);
    EXPECT_EQ(cell(task.ID, TaskColumn::Date, Qt::DisplayRole).toString().toStdString(),
              FMTDATE(stored.Date, runtime.dateStyle()));
}

TEST_F(TaskListWindowTest, TheAlternateLayoutShowsTheIconsBesideTheDescriptionAndType) {
    runtime.editableSettings().AltFmt = true;
    const auto task = add("alt", today, At(9, 0), "Run Program");
    open();
    auto* model = list->model();
    // The alternate layout has no State column. The state icon moves onto the Description cell,
    // which becomes column 0.
    EXPECT_EQ(model->columnOf(TaskColumn::State), -1);
    EXPECT_EQ(model->columnOf(TaskColumn::Description), 0);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Next Run");
    EXPECT_EQ(cell(task.ID, TaskColumn::Description, TaskListModel::IconNameRole), "~notdone.ico");
    EXPECT_EQ(cell(task.ID, TaskColumn::TaskType, TaskListModel::IconNameRole), "~progtsk2.ico");
}

// Works through the frame's own "&Lists" menu instead of the fixture's open().
TEST_F(TaskListWindowTest, TheFrameOpensOneListAndRaisesItAfterwards) {
    QAction* item = nullptr;
    for (QAction* menu : frame->menuBar()->actions()) {
        if (menu->text() == "&Lists") {
            item = menu->menu()->actions().at(0);
        }
    }
    ASSERT_NE(item, nullptr);
    // Triggered twice. The second trigger must reuse the window that is already open.
    item->trigger();
    item->trigger();
    // This local `open` hides the fixture's open() inside this test.
    int open = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        open += qobject_cast<TaskListWindow*>(window) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(open, 1);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* tasks = qobject_cast<TaskListWindow*>(window)) {
            tasks->close(); // deleted on close
        }
    }
    settle();
    // Closing only posts the deletion. Delivering deferred deletes here destroys the windows
    // before the fixture tears the frame down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace vt
