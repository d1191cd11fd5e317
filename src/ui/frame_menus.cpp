/*
 * Builds the frame's menu bar, toolbar and tray menu from one FrameCommands set, turning each
 * entry into a QAction. The helper item() adds a labelled action with an optional shortcut and
 * icon, then connects it to its command or disables it when the command is empty. report() wraps
 * item() so that each report entry calls the single report command with its own Report value. The
 * toolbar uses its own lambda with the same connect-or-disable rule. BuildToolBar and
 * BuildTrayMenu each return their stop-scripts action, named with kStopScriptsName and left
 * disabled, so the caller can enable it when scripts run.
 */
#include "ui/frame_menus.hpp"

#include "ui/icon_library.hpp"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace vt {

namespace {

// Adds one entry to menu. The shortcut and icon are applied only when they are non-null, so
// passing nullptr leaves the action without them. The shortcut is given in QKeySequence's text
// form, e.g. "Ctrl+Shift+X".
QAction* item(QMenu* menu, const char* label, const char* shortcut = nullptr,
              const std::function<void()>& command = {}, const char* icon = nullptr) {
    QAction* action = menu->addAction(QString::fromUtf8(label));
    if (shortcut) {
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    }
    if (icon) {
        action->setIcon(IconNamed(icon));
    }
    // The lambda holds its own copy of command, so the action keeps working after the caller's
    // FrameCommands is gone. The action is the connection's context, so the connection ends when
    // the action is deleted. An empty command leaves the entry visible but disabled.
    if (command) {
        QObject::connect(action, &QAction::triggered, action, [command] { command(); });
    } else {
        action->setEnabled(false);
    }
    return action;
}

QAction* report(QMenu* menu, const char* label, Report which, const FrameCommands& commands) {
    std::function<void()> run;
    if (commands.report) {
        run = [which, start = commands.report] { start(which); };
    }
    return item(menu, label, nullptr, run);
}

} // namespace

void BuildMenuBar(QMenuBar& bar, const FrameCommands& commands) {
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    QMenu* setup = file->addMenu(QStringLiteral("&Setup"));
    // Options is the only Setup entry with a shortcut and an icon. The same command and icon are
    // also used on the toolbar and in the tray menu.
    item(setup, "&Options", "F10", commands.options, "wrench16");
    item(setup, "&Task Categories", nullptr, commands.taskCategories);
    item(setup, "&Contact Categories", nullptr, commands.contactCategories);
    item(setup, "C&lipboard Categories", nullptr, commands.clipboardCategories);
    item(setup, "&Holidays", nullptr, commands.holidays);
    item(setup, "&Script Templates", nullptr, commands.scriptTemplates);
    // Entries given only a label, or a label and a shortcut, have no command and so are always
    // disabled. Their shortcut is set, but a disabled action does not trigger.
    item(file, "House&keeping");
    item(file, "Print Setup ...");
    QMenu* import = file->addMenu(QStringLiteral("&Import"));
    item(import, "&Schedule");
    item(import, "&Contacts");
    item(import, "&To Do");
    QMenu* exportMenu = file->addMenu(QStringLiteral("&Export"));
    item(exportMenu, "&Schedule");
    item(exportMenu, "&Contacts");
    item(exportMenu, "&To Do");
    item(file, "S&ynchronization", "F7");
    item(file, "View &Log", "F8");
    item(file, "Backup/Restore", nullptr, commands.backup);
    QMenu* support = file->addMenu(QStringLiteral("Support &Tools"));
    item(support, "View Current Script");
    item(file, "&Report Bug", "F9");
    item(file, "Explore &Schedule", "Ctrl+Shift+X");
    item(file, "&File Manager");
    item(file, "E&xit", nullptr, commands.exit, "exit");

    // Unlike the other menus, this title has no ampersand and so no Alt mnemonic.
    QMenu* edit = bar.addMenu(QStringLiteral("Edit"));
    item(edit, "Cu&t", nullptr, commands.cut);
    item(edit, "&Copy", nullptr, commands.copy);
    item(edit, "&Paste", nullptr, commands.paste);

    QMenu* lists = bar.addMenu(QStringLiteral("&Lists"));
    item(lists, "&Scheduled Tasks", "Ctrl+S", commands.scheduledTasks);
    item(lists, "Hot &Keys", "Ctrl+K");
    item(lists, "&To Do Items", "Ctrl+T", commands.toDoList);
    item(lists, "&Contacts", "Ctrl+O", commands.contacts);
    item(lists, "&E-mail Messages", "Ctrl+E", commands.emailMessages);
    item(lists, "Clip&board Saver");
    item(lists, "&Users");
    // These three reuse the commands of the Setup submenu, so the same windows open from both
    // menus.
    item(lists, "Task Cate&gories", nullptr, commands.taskCategories);
    item(lists, "Co&ntact Categories", nullptr, commands.contactCategories);
    item(lists, "C&lipboard Categories", nullptr, commands.clipboardCategories);

    QMenu* actions = bar.addMenu(QStringLiteral("&Actions"));
    item(actions, "New &Message (Wizard)", "Ctrl+Shift+M", commands.messageWizard);
    item(actions, "New &Program (Wizard)", "Ctrl+Shift+P", commands.programWizard);
    item(actions, "New &Script (Wizard)", "Ctrl+Shift+S", commands.scriptWizard);
    item(actions, "New &Task (Tabbed)", "Ctrl+Shift+T", commands.newTask);
    item(actions, "Enter &Birthdays", "Ctrl+Shift+B", commands.birthdays);
    item(actions, "New &Hot Key", "Ctrl+Shift+H");
    item(actions, "New &Contact w/Reminder", "Ctrl+Shift+C");

    // Every report entry goes through report(), so all of them are enabled or disabled together
    // according to commands.report.
    QMenu* reports = bar.addMenu(QStringLiteral("&Reports"));
    QMenu* schedule = reports->addMenu(QStringLiteral("&Schedule"));
    report(schedule, "&Brief Schedule", Report::BriefSchedule, commands);
    report(schedule, "&All in Date Order", Report::AllInDateOrder, commands);
    report(schedule, "All in &Category Order", Report::AllInCategoryOrder, commands);
    report(schedule, "&Specific Category", Report::SpecificCategory, commands);
    report(schedule, "&Checklist Style", Report::ChecklistStyle, commands);
    QMenu* todo = reports->addMenu(QStringLiteral("&To Do List"));
    report(todo, "&Priority", Report::ToDoPriority, commands);
    report(todo, "&Category", Report::ToDoCategory, commands);
    QMenu* contacts = reports->addMenu(QStringLiteral("&Contacts"));
    report(contacts, "By &Last Name", Report::ContactsByLastName, commands);
    report(contacts, "By &First Name", Report::ContactsByFirstName, commands);
    report(contacts, "By &Company", Report::ContactsByCompany, commands);
    report(contacts, "By Categ&ory", Report::ContactsByCategory, commands);
    report(reports, "Cate&gories", Report::Categories, commands);
    report(reports, "Custom &Reports", Report::CustomReports, commands);

    // The frame is not a multiple-document window, so there is nothing to tile or cascade.
    QMenu* window = bar.addMenu(QStringLiteral("&Window"));
    item(window, "T&ile");
    item(window, "&Cascade");
    item(window, "&Arrange Icons");

    QMenu* help = bar.addMenu(QStringLiteral("&Help"));
    item(help, "&Contents");
    item(help, "&Index");
    item(help, "&Search for Help On...");
    item(help, "&How to Use Help");
    item(help, "&About", nullptr, commands.about, "fourstar");
}

// The button lambda mirrors item() but adds the action straight to the toolbar, with an icon and
// no shortcut. Buttons without a command, such as Clipboard Saver, are disabled.
QAction* BuildToolBar(QToolBar& toolbar, const FrameCommands& commands) {
    const auto button = [&](const char* text, const char* icon,
                            const std::function<void()>& command = {}) {
        QAction* action = toolbar.addAction(IconNamed(icon), QString::fromUtf8(text));
        if (command) {
            QObject::connect(action, &QAction::triggered, action, [command] { command(); });
        } else {
            action->setEnabled(false);
        }
        return action;
    };
    button("Program Wizard", "prgwiz16", commands.programWizard);
    button("Message Wizard", "msgwiz16", commands.messageWizard);
    button("Script Wizard", "scrwiz16", commands.scriptWizard);
    button("View Schedule", "schedule", commands.scheduledTasks);
    button("To Do List", "todo", commands.toDoList);
    button("Contacts", "contacts", commands.contacts);
    button("Clipboard Saver", "clipbrd");
    button("E-mail Messages", "email", commands.emailMessages);
    button("Options", "wrench16", commands.options);
    // The stop button is disabled after it is connected even when stopScripts is set, so it stays
    // inactive until the caller enables the returned action. Its object name lets it be found by
    // kStopScriptsName.
    QAction* stop = button("Stop Active Scripts", "stopscr", commands.stopScripts);
    stop->setObjectName(QString::fromLatin1(kStopScriptsName));
    stop->setEnabled(false);
    return stop;
}

// Separators split the menu into groups: restore, the wizards, stop, settings, and exit. Hot Keys
// is passed an empty command and stays disabled.
QAction* BuildTrayMenu(QMenu& menu, const FrameCommands& commands) {
    item(&menu, "&Restore", nullptr, commands.restore, "restore");
    menu.addSeparator();
    item(&menu, "&Program Wizard", nullptr, commands.programWizard, "prgwiz16");
    item(&menu, "&Message Wizard", nullptr, commands.messageWizard, "msgwiz16");
    item(&menu, "&Scripting Wizard", nullptr, commands.scriptWizard, "scrwiz16");
    menu.addSeparator();
    // As on the toolbar, this action is connected and then disabled, and it is returned so the
    // tray can enable it later.
    QAction* stop = item(&menu, "Stop Active Scripts", nullptr, commands.stopScripts, "stopscr");
    stop->setObjectName(QString::fromLatin1(kStopScriptsName));
    stop->setEnabled(false);
    menu.addSeparator();
    item(&menu, "&Hot Keys", nullptr, {}, "keydown");
    item(&menu, "&Options", nullptr, commands.options, "wrench16");
    item(&menu, "&About", nullptr, commands.about, "fourstar");
    menu.addSeparator();
    item(&menu, "E&xit Vantoric", nullptr, commands.exit, "exit");
    return stop;
}

} // namespace vt
