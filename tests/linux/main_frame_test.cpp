// The main frame on the offscreen platform: its menus and tray menu in order, what a tick draws,
// closing and Exit, the Options window, the position file, the session unlock and the splash.

#include "app/frame_lifecycle.hpp"
#include "app/program_heartbeat_work.hpp"
#include "app/runtime.hpp"
#include "linux/modal_driver.hpp"
#include "platform/ini_file.hpp"
#include "platform/linux/posix_processes.hpp"
#include "platform/linux/qt_dialogs.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/temp_folder.hpp"
#include "ui/frame_tray.hpp"
#include "ui/holiday_list.hpp"
#include "ui/icon_library.hpp"
#include "ui/main_frame.hpp"
#include "ui/options_window.hpp"
#include "ui/splash_window.hpp"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

using test::ModalDriver;

// The texts of a menu's items in order, a separator as "-", "(off)" after a disabled item and
// the shortcut after a tab.
std::vector<std::string> itemsOf(const QMenu& menu) {
    std::vector<std::string> items;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            items.push_back("-");
            continue;
        }
        std::string text = action->text().toStdString();
        // The shortcut is added before the "(off)" mark. A disabled item with a shortcut therefore
        // reads like "S&ynchronization\tF7 (off)", which is the form the expectations use.
        if (!action->shortcut().isEmpty()) {
            text += "\t" + action->shortcut().toString().toStdString();
        }
        if (!action->isEnabled()) {
            text += " (off)";
        }
        items.push_back(text);
    }
    return items;
}

// Compares the whole action text, mnemonic ampersand included, so a caller must pass "&File" and
// not "File". "Edit" is the one title without one. When no top-level menu matches, it returns
// null.
QMenu* menuNamed(const QMenuBar& bar, const QString& title) {
    for (QAction* action : bar.actions()) {
        if (action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

// Runs five rounds of event processing. processEvents alone does not carry out deleteLater
// requests, so each round also sends the posted DeferredDelete events. A close that posts further
// events gets up to five rounds to finish before the test checks.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Seven phase letters give fourteen more names, "~wrka" to "~wrkg" and "~wrkas" to "~wrkgs". Each
// known name must give a non-null 16x16 pixmap. An unknown name gives a null icon instead of a
// failure.
TEST(IconLibrary, EveryIconNameTheFrameUsesHasAnIcon) {
    std::vector<std::string> names{"tray_ico", "traybusy_ico", "traybus2_ico", "~blank",  "restore",
                                   "prgwiz16", "msgwiz16",     "scrwiz16",     "stopscr", "keydown",
                                   "wrench16", "fourstar",     "exit"};
    for (const char phase : std::string("abcdefg")) {
        names.push_back(std::string("~wrk") + phase);
        names.push_back(std::string("~wrk") + phase + "s");
    }
    for (const auto& name : names) {
        EXPECT_TRUE(HasIcon(name)) << name;
        EXPECT_FALSE(IconNamed(name).pixmap(16, 16).isNull()) << name;
    }
    EXPECT_FALSE(HasIcon("no such icon"));
    EXPECT_TRUE(IconNamed("no such icon").isNull());
}

// The frame is built by start() and not in SetUp, so a test can first write INI files into the
// folder or choose command-line arguments.
class MainFrameTest : public ::testing::Test {
protected:
    void start(std::vector<std::string> arguments = {}) {
        runtime = std::make_unique<Runtime>(
            PlatformServices{clock, dialogs, clipboard, account, processes, {}},
            ParseCommandLine(arguments), folder.path());
        // InitialiseFrame must report started before the heartbeat work and the frame are built on
        // the runtime.
        ASSERT_TRUE(InitialiseFrame(*runtime).started);
        work = std::make_unique<ProgramHeartbeatWork>(*runtime);
        frame = std::make_unique<MainFrame>(*runtime, *work, nullptr);
    }
    // Each step is guarded so that a test that never called start() still tears down. The splash
    // test calls TearDown itself and then resets runtime, so this automatic call does not shut the
    // same runtime down twice. The frame is shut down before the runtime.
    void TearDown() override {
        if (frame) {
            frame->shutdown();
            frame.reset();
        }
        if (runtime) {
            ShutdownFrame(*runtime);
        }
    }
    // Looks up the status label by its object name, "zone" plus the number. It assumes the label
    // exists.
    QString zone(int number) const {
        return frame->findChild<QLabel*>(QStringLiteral("zone%1").arg(number))->text();
    }

    // The folder and the service members are declared before runtime, work and frame. They are
    // therefore destroyed after the objects built from them.
    test::TempFolder folder;
    test::FakeClock clock;
    QtDialogs dialogs;
    test::MemoryClipboard clipboard;
    test::FakeUserAccount account;
    PosixProcesses processes;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<ProgramHeartbeatWork> work;
    std::unique_ptr<MainFrame> frame;
};

// Disabled items carry "(off)". The File menu's first action is the Setup submenu, which the test
// at 146 opens.
TEST_F(MainFrameTest, TheMenuBarHasEveryMenuInOrderWithShortcuts) {
    start();
    std::vector<std::string> menus;
    for (const QAction* action : frame->menuBar()->actions()) {
        menus.push_back(action->text().toStdString());
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"&File", "Edit", "&Lists", "&Actions", "&Reports",
                                               "&Window", "&Help"}));
    QMenu* file = menuNamed(*frame->menuBar(), QStringLiteral("&File"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(itemsOf(*file),
              (std::vector<std::string>{
                  "&Setup", "House&keeping (off)", "Print Setup ... (off)", "&Import", "&Export",
                  "S&ynchronization\tF7 (off)", "View &Log\tF8 (off)", "Backup/Restore",
                  "Support &Tools", "&Report Bug\tF9 (off)",
                  "Explore &Schedule\tCtrl+Shift+X (off)", "&File Manager (off)", "E&xit"}));
    // Within Setup, only Options carries a shortcut. The Holidays test relies on this order, with
    // Holidays at index 4.
    EXPECT_EQ(
        itemsOf(*file->actions()[0]->menu()),
        (std::vector<std::string>{"&Options\tF10", "&Task Categories", "&Contact Categories",
                                  "C&lipboard Categories", "&Holidays", "&Script Templates"}));
    QMenu* lists = menuNamed(*frame->menuBar(), QStringLiteral("&Lists"));
    EXPECT_EQ(itemsOf(*lists)[0], "&Scheduled Tasks\tCtrl+S");
    QMenu* actions = menuNamed(*frame->menuBar(), QStringLiteral("&Actions"));
    EXPECT_EQ(itemsOf(*actions).back(), "New &Contact w/Reminder\tCtrl+Shift+C (off)");
    QMenu* reports = menuNamed(*frame->menuBar(), QStringLiteral("&Reports"));
    EXPECT_EQ(itemsOf(*reports), (std::vector<std::string>{"&Schedule", "&To Do List", "&Contacts",
                                                           "Cate&gories", "Custom &Reports"}));
}

// With no script running, Stop Active Scripts is disabled, and a tick with no work shows the plain
// "tray_ico" icon.
TEST_F(MainFrameTest, TheTrayMenuIsInOrderAndStopScriptsIsOffWhileNoScriptRuns) {
    start();
    EXPECT_EQ(
        itemsOf(frame->tray().menu()),
        (std::vector<std::string>{"&Restore", "-", "&Program Wizard", "&Message Wizard",
                                  "&Scripting Wizard", "-", "Stop Active Scripts (off)", "-",
                                  "&Hot Keys (off)", "&Options", "&About", "-", "E&xit Vantoric"}));
    frame->tick();
    EXPECT_EQ(frame->tray().iconName(), "tray_ico");
}

TEST_F(MainFrameTest, ATickDrawsTheTitleZonesAndWorkIcon) {
    // The "/I" argument gives the "(Inactive)" title and zone 2's "Inactive". Zone 3 must end with
    // the fake clock's date in the form shown, and with no work the work icon is "~blank".
    start({"/I"});
    frame->show();
    frame->tick();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Vantoric 2000 (Inactive)");
    EXPECT_EQ(zone(2).toStdString(), "Inactive");
    EXPECT_TRUE(zone(3).endsWith(QStringLiteral(", OCT 31,1999"))) << zone(3).toStdString();
    EXPECT_FALSE(zone(4).isEmpty());
    EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("workIcon"))->property("iconName"),
              QStringLiteral("~blank"));
}

TEST_F(MainFrameTest, HiddenInTheTrayOnlyTheTrayIsDrawnUntilTheFrameShowsAgain) {
    start();
    frame->show();
    frame->tick();
    const auto* workIcon = frame->findChild<QLabel*>(QStringLiteral("workIcon"));
    const QString shownTime = zone(4);
    const QVariant shownIcon = workIcon->property("iconName");

    // The clock is moved three seconds on, so a drawn zone 4 and work icon would differ from the
    // values saved at 187 and 188. This is what makes the checks at 200 and 203 meaningful.
    frame->hide();
    clock.advance(3 * kOneSecond);
    frame->tick();
    EXPECT_EQ(zone(4), shownTime) << "the hidden frame's clock was drawn";
    EXPECT_EQ(workIcon->property("iconName"), shownIcon) << "the hidden work icon was drawn";
    EXPECT_EQ(frame->tray().iconName(), "tray_ico");
    EXPECT_EQ(frame->tray().tip().toStdString(), frame->heartbeat().status().trayTip);

    // show() redraws from the heartbeat's last status without another tick.
    frame->show();
    EXPECT_EQ(zone(4).toStdString(), frame->heartbeat().status().zone4);
    EXPECT_NE(zone(4), shownTime);
    EXPECT_EQ(workIcon->property("iconName").toString().toStdString(),
              frame->heartbeat().status().workIcon);
    EXPECT_NE(workIcon->property("iconName"), shownIcon);
}

// The INI file is written before start() so that MinimizeOnCloseRequest is read. close() returns
// false because the close was refused and the frame minimised instead.
TEST_F(MainFrameTest, TheCloseBoxOnlyMinimisesWhenSetToAndExitAsksFirst) {
    std::ofstream(folder / "di98.INI") << "[Vantoric]\nMinimizeOnCloseRequest=1\n";
    start();
    frame->show();
    settle();
    EXPECT_FALSE(frame->close());
    settle();
    EXPECT_TRUE(frame->isMinimized());

    // The driver must exist before exitProgram(), because its timer only fires inside the warning
    // box's own event loop. No is the default button, and clicking it leaves the frame open and
    // restored.
    ModalDriver user([](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle().toStdString(), "Warning");
        EXPECT_EQ(box->text().toStdString(),
                  "Tasks will not execute if Vantoric is not active.  Are you sure you want to "
                  "close Vantoric?");
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
    });
    frame->exitProgram();
    EXPECT_TRUE(user.ran());
    EXPECT_TRUE(frame->isVisible()) << "No does nothing";
    EXPECT_FALSE(frame->isMinimized()) << "Exit brought the frame to the top";
}

TEST_F(MainFrameTest, TheOptionsWindowNeverShowsTheStoredPasswordAndSavesWhatIsTicked) {
    start();
    // The stored password is a hash. No line edit in the Options window may show it, and both
    // password boxes start empty.
    runtime->editableSettings().SysPwd = HashSystemPassword("secret");
    frame->openOptions();
    OptionsWindow* options = frame->optionsWindow();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->passwordBox()->text().isEmpty());
    EXPECT_TRUE(options->confirmationBox()->text().isEmpty());
    for (QLineEdit* box : options->findChildren<QLineEdit*>()) {
        EXPECT_NE(box->text().toStdString(), runtime->settings().SysPwd);
    }
    auto* hideToolbar = qobject_cast<QCheckBox*>(options->editorFor("HideToolbar"));
    ASSERT_NE(hideToolbar, nullptr);
    hideToolbar->setChecked(true);
    // accept() saves and closes the window. settle() lets the deferred delete run, so
    // optionsWindow() reads null. The save reaches the INI file, the live settings and the toolbar
    // at once.
    options->accept();
    settle();
    EXPECT_EQ(frame->optionsWindow(), nullptr) << "closed after saving";
    EXPECT_EQ(IniFile(folder / "di98.INI").get("Vantoric", "HideToolbar"), "1");
    EXPECT_TRUE(runtime->settings().HideToolbar);
    EXPECT_TRUE(frame->findChild<QToolBar*>(QStringLiteral("toolbar"))->isHidden());
}

TEST_F(MainFrameTest, MinimisingTheFrameEndsTheSessionUnlock) {
    start();
    runtime->editableSettings().SysLock = true;
    runtime->editableSettings().SysPwd = HashSystemPassword("secret");
    // The driver answers the password prompt that PasswordValidation opens at 262. It types the
    // right password, ticks the dialog's check box and presses OK, which is expected to grant
    // access.
    ModalDriver user([](QWidget& widget) {
        widget.findChild<QLineEdit*>()->setText(QStringLiteral("secret"));
        widget.findChild<QCheckBox*>()->setChecked(true);
        widget.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_EQ(runtime->systemLock->PasswordValidation(), Access::Granted);
    frame->show();
    frame->tick();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Vantoric 2000 (Unlocked)");
    // Minimising alone ends the session unlock. The title loses "(Unlocked)" only at the next
    // tick.
    frame->showMinimized();
    settle();
    EXPECT_FALSE(runtime->systemLock->unlockedForSession());
    frame->tick();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Vantoric 2000");
}

TEST_F(MainFrameTest, StartUpShowsTheSplashUnlessNoSplashAndAClickClosesIt) {
    struct Case {
        bool minimised;
        bool noSplash;
    };
    // Three cases: shown with a splash, minimised with a splash, and shown with NoSplash. Each
    // iteration builds a fresh runtime and frame. The settings are changed after start() but
    // before startUp(), which reads them.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "minimised " << c.minimised << " NoSplash " << c.noSplash);
        start();
        runtime->editableSettings().StartUpMinimized = c.minimised;
        runtime->editableSettings().NoSplash = c.noSplash;
        frame->startUp();
        QPointer<SplashWindow> splash = frame->splashWindow();
        if (c.noSplash) {
            EXPECT_EQ(splash, nullptr);
        } else {
            ASSERT_NE(splash, nullptr);
            EXPECT_TRUE(splash->isVisible());
            EXPECT_EQ(splash->title().toStdString(), "Vantoric 2000 2.35");
            // A left-button press at (5,5) closes the splash, and after settle() the QPointer must
            // read null because the widget was deleted. Whether the frame ends minimised follows
            // StartUpMinimized either way.
            QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(splash, &click);
            settle();
            EXPECT_TRUE(splash.isNull()) << "closed and freed on a click";
        }
        EXPECT_EQ(frame->isMinimized(), c.minimised);
        // The explicit TearDown is followed by resetting runtime so that the next start() and the
        // fixture's own TearDown begin from nothing.
        TearDown();
        frame.reset();
        runtime.reset();
    }
}

TEST_F(MainFrameTest, ThePositionIsSavedUnderMainAndRestored) {
    start();
    frame->setGeometry(40, 50, 500, 200);
    frame->show();
    settle();
    // shutdown() writes the geometry to POSITION.INI under the section "Main". A second frame
    // built on the same runtime and work reads it back, and only the size is compared.
    frame->shutdown();
    const IniFile positions(folder / "POSITION.INI");
    EXPECT_EQ(positions.get("Main", "width"), "500");
    EXPECT_EQ(positions.get("Main", "height"), "200");
    frame.reset();
    frame = std::make_unique<MainFrame>(*runtime, *work, nullptr);
    EXPECT_EQ(frame->geometry().size(), QSize(500, 200));
}

TEST_F(MainFrameTest, SetupHolidaysOpensTheHolidayList) {
    start();
    QMenu* file = menuNamed(*frame->menuBar(), QStringLiteral("&File"));
    QMenu* setup = file->actions()[0]->menu();
    // Index 4 follows the Setup order checked at 146. The ASSERT on the text makes a reordering
    // fail here and not on a wrong window.
    QAction* holidays = setup->actions()[4];
    ASSERT_EQ(holidays->text(), QStringLiteral("&Holidays"));
    holidays->trigger();
    settle();
    auto* list = frame->findChild<HolidayListWindow*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // The list is closed and settled so it is gone before TearDown shuts the frame down.
    list->close();
    settle();
}

// Custom Reports is the last Reports item. Triggering it here cannot start the report program, so
// an Error box must say which program failed and how to start it. The driver accepts the box.
TEST_F(MainFrameTest, AReportThatCannotBeStartedSaysHowToStartIt) {
    start();
    QMenu* reports = menuNamed(*frame->menuBar(), QStringLiteral("&Reports"));
    QAction* custom = reports->actions().back();
    ModalDriver user([](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle().toStdString(), "Error");
        EXPECT_EQ(box->text().toStdString(),
                  "Unable to start VT_RPTS.EXE.\n\nStart using the Windows shortcut in the "
                  "Vantoric folder.  If this fails, re-install Vantoric.");
        box->accept();
    });
    custom->trigger();
    EXPECT_TRUE(user.ran());
}

} // namespace
} // namespace vt
