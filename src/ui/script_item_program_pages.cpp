// The script item editor's Program pages: Start Program, Close Program and Start Script.

#include "app/runtime.hpp"
#include "script/script_actions.hpp"
#include "script/start_program_options.hpp"
#include "ui/qt_text.hpp"
#include "ui/script_item_editor.hpp"
#include "ui/script_item_fields.hpp"
#include "ui/start_program_advanced.hpp"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace vt {

namespace a = script_actions;
using namespace script_item_fields;

// Builds the Program tab's pages; each connect uses page as its context object, so the handlers go
// away with the page.
void ScriptItemEditor::buildProgramPages() {
    // Start Program: program, folder, waiting, and the Advanced window's options.
    {
        auto* page = addPage(std::string(a::kStartProgram), kProgram);
        auto* program = lineEdit(page, "program");
        auto* startIn = lineEdit(page, "startIn");
        auto* wait = new QCheckBox("Wait for program to finish before continuing script", page);
        wait->setObjectName("waitForProgram");
        auto* browse = new QPushButton("...", page);
        auto* folder = new QPushButton("...", page);
        auto* advanced = new QPushButton("&Advanced...", page);
        advanced->setObjectName("advanced");
        auto* programRow = new QHBoxLayout;
        programRow->addWidget(program);
        programRow->addWidget(browse);
        auto* folderRow = new QHBoxLayout;
        folderRow->addWidget(startIn);
        folderRow->addWidget(folder);
        auto* form = new QFormLayout(page);
        form->addRow("&Program:", programRow);
        form->addRow("&Start in:", folderRow);
        form->addRow(wait);
        form->addRow(advanced);
        // What the Advanced window edits, kept between its openings.
        auto advancedValues = std::make_shared<StartProgramAdvancedValues>();
        // A cancelled file choice returns nothing and the field keeps its text.
        connect(browse, &QPushButton::clicked, page, [this, program] {
            if (auto file =
                    m_runtime.platform.dialogs.chooseOpenFile("Program", "", "All files (*)")) {
                program->setText(qtText(*file));
            }
        });
        // The folder chooser opens at the current Start in text.
        connect(folder, &QPushButton::clicked, page, [this, startIn] {
            if (auto chosen =
                    m_runtime.platform.dialogs.chooseFolder("Start in", utf8(startIn->text()))) {
                startIn->setText(qtText(*chosen));
            }
        });
        // Opens on a copy with the check box's wait state merged into the options text; only an
        // accepted window replaces the shared values and sets the check box from their options.
        connect(advanced, &QPushButton::clicked, page, [this, wait, advancedValues] {
            auto values = *advancedValues;
            auto options = StartProgramOptions::parse(values.options);
            options.waitForEnd = wait->isChecked();
            values.options = options.text();
            StartProgramAdvanced window(values, this);
            if (window.exec() == QDialog::Accepted) {
                *advancedValues = window.values();
                wait->setChecked(StartProgramOptions::parse(advancedValues->options).waitForEnd);
            }
        });
        auto& p = m_pages.back();
        // Start Program reuses record fields: Command is the program, Path the start folder,
        // DDEApplicationName the options text, TimeElapsed the stop-waiting value and
        // DDEApplicationTopic the start type.
        p.load = [=](const ScriptingRecord& r) {
            program->setText(qtText(r.Command));
            startIn->setText(qtText(r.Path));
            *advancedValues = {r.DDEApplicationName, r.TimeElapsed, r.DDEApplicationTopic};
            // The check box mirrors the wait flag parsed from the stored options text.
            wait->setChecked(StartProgramOptions::parse(r.DDEApplicationName).waitForEnd);
        };
        p.store = [=](ScriptingRecord& r) {
            r.Command = utf8(program->text());
            r.Path = utf8(startIn->text());
            // The check box wins over the options: if the Advanced window set waiting but the box
            // was then unchecked, the stored options do not wait.
            auto options = StartProgramOptions::parse(advancedValues->options);
            options.waitForEnd = wait->isChecked();
            r.DDEApplicationName = options.text();
            r.TimeElapsed = advancedValues->stopWaiting;
            r.DDEApplicationTopic = advancedValues->startType;
        };
        // Only the program is required.
        p.missing = [program] { return requireText(program, "Program"); };
    }
    // Close Program: a program or window, or the window with focus.
    {
        // Close Program sets no missing check, so an empty program passes and, as the page's note
        // says, closes the window with focus.
        auto* page = addPage(std::string(a::kCloseProgram), kProgram);
        auto* command = lineEdit(page, "closeCommand");
        auto* containing = lineEdit(page, "closeContaining");
        auto* form = new QFormLayout(page);
        form->addRow("&Program or window title:", command);
        form->addRow("&Containing:", containing);
        form->addRow(new QLabel("Leave the program empty to close the window with focus.", page));
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            command->setText(qtText(r.Command));
            containing->setText(qtText(r.Path));
        };
        p.store = [=](ScriptingRecord& r) {
            r.Command = utf8(command->text());
            r.Path = utf8(containing->text());
        };
    }
    // Start Script: a script exchange file and how it joins the running script.
    {
        // Start Script keeps the file in Command and the mode's text in Path.
        auto* page = addPage(std::string(a::kStartScript), kProgram);
        auto* file = lineEdit(page, "scriptFile");
        auto* browse = new QPushButton("...", page);
        // Not editable, so load selects a stored mode only when it matches an entry of
        // StartScriptModes().
        auto* mode = choice(page, "startScriptMode", StartScriptModes());
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(file);
        fileRow->addWidget(browse);
        auto* form = new QFormLayout(page);
        form->addRow("&Script file:", fileRow);
        form->addRow("&Mode:", mode);
        connect(browse, &QPushButton::clicked, page, [this, file] {
            if (auto chosen = m_runtime.platform.dialogs.chooseOpenFile("Script file", "",
                                                                        "Script files (*.vts)")) {
                file->setText(qtText(*chosen));
            }
        });
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            file->setText(qtText(r.Command));
            mode->setCurrentText(qtText(r.Path));
        };
        p.store = [=](ScriptingRecord& r) {
            r.Command = utf8(file->text());
            r.Path = utf8(mode->currentText());
        };
        // Blank or space-only file names are refused.
        p.missing = [file] { return requireText(file, "Script file"); };
    }
}

} // namespace vt
