#pragma once
// The frame's menu bar, toolbar and tray menu, in the order and with the shortcuts the program
// has always had. An item whose command is not given is shown disabled (its window is not built
// yet).

#include "app/companion_programs.hpp"

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace vt {

// What the items do; an empty function leaves its items disabled.
struct FrameCommands {
    std::function<void()> options;
    std::function<void()> holidays;
    std::function<void()> taskCategories;
    std::function<void()> contactCategories;
    std::function<void()> clipboardCategories;
    std::function<void()> scriptTemplates;
    std::function<void()> toDoList;
    std::function<void()> contacts;
    std::function<void()> emailMessages;
    std::function<void()> scheduledTasks;
    std::function<void()> messageWizard;
    std::function<void()> programWizard;
    std::function<void()> scriptWizard;
    std::function<void()> newTask;
    std::function<void()> birthdays;
    std::function<void()> backup;
    std::function<void()> exit;
    std::function<void()> cut;
    std::function<void()> copy;
    std::function<void()> paste;
    std::function<void()> stopScripts;
    std::function<void()> restore;
    std::function<void()> about;
    std::function<void(Report)> report;
};

// Object names of the items tests and the frame look up.
inline constexpr const char* kStopScriptsName = "stopScripts";

// Fills `bar` with File, Edit, Lists, Actions, Reports, Window and Help.
void BuildMenuBar(QMenuBar& bar, const FrameCommands& commands);

// Fills `toolbar` with the wizard, list and Options buttons and the stop-script button; returns
// the stop-script action (disabled until a script runs).
QAction* BuildToolBar(QToolBar& toolbar, const FrameCommands& commands);

// Fills the tray menu; returns its "Stop Active Scripts" action (disabled until a script runs).
QAction* BuildTrayMenu(QMenu& menu, const FrameCommands& commands);

} // namespace vt
