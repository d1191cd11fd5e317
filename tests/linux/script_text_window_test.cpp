// The script text window and its key reference on a real database, the script list's export and
// import, picking a template and inserting it with its prompts answered, the template prompt
// windows and the progress window, with boxes and file choosers scripted. Leaves a picture
// of the text window (script_text.png) in the build folder.

#include "app/window_positions.hpp"
#include "linux/modal_driver.hpp"
#include "linux/window_test_desktop.hpp"
#include "store/script_template_detail_record.hpp"
#include "store/script_template_record.hpp"
#include "store/scripting_record.hpp"
#include "support/fake_windows.hpp"
#include "ui/key_code_builder.hpp"
#include "ui/progress_window.hpp"
#include "ui/script_list.hpp"
#include "ui/script_template_list.hpp"
#include "ui/script_text_window.hpp"
#include "ui/template_token_prompts.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Fixture: a task with four script items numbered 1 to 4. They are a comment, an If Window on a
// title that must exist, Send Keys inside it, and the End If.
class ScriptTextWindowTest : public ::testing::Test, protected test::WindowTestDesktop {
protected:
    ScriptTextWindowTest()
        : WindowTestDesktop(70000, 12 * kOneHour + 1, "ann") {
        ScheduleRecord task;
        task.Description = "task";
        Table<ScheduleRecord>(*runtime.store).add(task);
        taskId = task.ID;
        add("Comment", [](auto& i) { i.Command = "Save the report"; });
        add("If Window...", [](auto& i) {
            i.WindowTitleToCheckFor = "Report - Editor";
            i.WindowExistance = "Exists";
        });
        add("Send Keys", [](auto& i) { i.Keystrokes = "[CTRL-S]"; });
        add("...End If", [](auto&) {});
    }

    // Numbers items consecutively from 1 and lets `fill` set the action's own fields before
    // storing.
    template <class Fill> void add(const std::string& action, Fill fill) {
        ScriptingRecord item;
        item.ID = taskId;
        item.Sequence = ++sequence;
        item.Action = action;
        fill(item);
        Table<ScriptingRecord>(*runtime.store).add(item);
    }

    std::vector<std::string> actions() {
        std::vector<std::string> result;
        // Walks the table in KEYID order and keeps only this task's items, as "sequence action",
        // so tests see both numbers and actions.
        auto cursor = Table<ScriptingRecord>(*runtime.store).cursor("KEYID");
        while (auto item = cursor.next()) {
            if (item->ID == taskId) {
                result.push_back(std::to_string(item->Sequence) + " " + item->Action);
            }
        }
        return result;
    }

    std::int32_t taskId = 0;
    std::int32_t sequence = 0;
};

// Each item takes one line. "...End If" becomes END, and the Send Keys inside the block is
// indented three spaces.
const char* const kShown = "COMMENT \"Save the report\"\n"
                           "IFWINDOW \"Report - Editor\"\n"
                           "   KEYS [CTRL-S]\n"
                           "END\n";

TEST_F(ScriptTextWindowTest, ShowsTheScriptAndCopiesItWithoutTrailingBlanks) {
    ScriptTextWindow window(runtime, ScriptOwner::Task, taskId);
    // The window's name is the key under which its size and place are kept, as a later test shows.
    EXPECT_EQ(window.objectName(), "Script:EditAsText");
    EXPECT_EQ(window.editor()->toPlainText().toStdString(), kShown);
    window.resize(640, 260);
    window.show();
    EXPECT_TRUE(window.grab().save(QCoreApplication::applicationDirPath() + "/../script_text.png"));

    // Copying drops trailing blanks and empty lines, so "EXIT   \n\n" becomes "EXIT", and no
    // dialog is shown.
    window.editor()->setPlainText("EXIT   \n\n");
    window.copyToClipboard();
    EXPECT_EQ(clipboard.text(), "EXIT");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(ScriptTextWindowTest, SavesPastedTextAndRefusesAWrongLine) {
    ScriptTextWindow window(runtime, ScriptOwner::Task, taskId);
    // Windows line ends with a blank line, and JUMP, which is no action.
    clipboard.setText("COMMENT first\r\n\r\nJUMP\r\nEXIT");
    window.replaceFromClipboard();
    // One wrong line refuses the whole text. The Error message names the line, and the four stored
    // items stay as they were.
    EXPECT_FALSE(window.save());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Error");
    EXPECT_TRUE(dialogs.messages()[0].text.starts_with("Unknown script action:\r\n\r\nJUMP"));
    EXPECT_EQ(actions().size(), 4u) << "nothing changed";

    window.editor()->setPlainText("COMMENT first\n\nEXIT\n");
    EXPECT_TRUE(window.save());
    // A blank line still uses up a sequence number: COMMENT is 1, the blank line is 2, and EXIT is
    // 3.
    EXPECT_EQ(actions(), (std::vector<std::string>{"1 Comment", "3 Exit Script"}));
    // A result of 0 means the dialog was neither accepted nor rejected.
    EXPECT_EQ(window.result(), 0) << "saving does not close the window";
}

TEST_F(ScriptTextWindowTest, TheReferenceComposesKeysAndCopiesThem) {
    ScriptTextReference reference(runtime);
    auto* keys = reference.keys();
    // The key builder appends "[ENTER]" to the composed text, and text typed after it is kept.
    keys->keyChoice()->setCurrentText("ENTER");
    keys->addKey();
    reference.composed()->setText(reference.composed()->text() + "done");
    reference.copyToClipboard();
    EXPECT_EQ(clipboard.text(), "[ENTER]done");
}

TEST_F(ScriptTextWindowTest, TheListExportsAndImportsThroughAFile) {
    ScriptList list(runtime, taskId);
    // The save chooser gets a path without extension, and the export writes report.vts.
    dialogs.queueSaveFile((folder.path() / "report").string());
    list.exportItems();
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "report.vts"));
    dialogs.queueOpenFile((folder.path() / "report.vts").string());
    list.importItems();
    // Import appends the four exported items after the four stored ones. Row 4 is the first
    // imported item, renumbered 5.
    EXPECT_EQ(list.rows()->topLevelItemCount(), 8);
    EXPECT_EQ(list.rows()->topLevelItem(4)->text(0), "5") << "imported after the items";
    EXPECT_EQ(list.rows()->topLevelItem(4)->text(1), "Comment");
    EXPECT_EQ(dialogs.callsOf(test::DialogKind::ChooseOpenFile)[0].startFolder,
              (folder.path() / "report.vts").string())
        << "the chooser starts from the file last used";
}

TEST_F(ScriptTextWindowTest, ThePromptWindowsShowTheirPromptAndPrefill) {
    // The label is the prompt plus a colon, and the entry starts with the prefill.
    TemplateTokenAsk text(runtime, TokenPromptKind::Text, "Customer", "Acme");
    EXPECT_EQ(text.findChild<QLabel*>("prompt")->text(), "Customer:");
    EXPECT_EQ(text.entry()->text(), "Acme");
    EXPECT_NE(text.findChild<QComboBox*>("keyName"), nullptr) << "keys can be picked into a text";

    // With an empty prompt, a file prompt uses "File name:" and the title "Choose a File", which
    // its chooser also receives.
    TemplateTokenAsk file(runtime, TokenPromptKind::File, "", "");
    EXPECT_EQ(file.windowTitle(), "Choose a File");
    EXPECT_EQ(file.findChild<QLabel*>("prompt")->text(), "File name:");
    dialogs.queueOpenFile("/var/log/app.log");
    file.chooseFile();
    EXPECT_EQ(file.entry()->text(), "/var/log/app.log");
    EXPECT_EQ(dialogs.callsOf(test::DialogKind::ChooseOpenFile)[0].title, "Choose a File");

    test::FakeWindows desktop;
    desktop.addTopLevel("Untitled - Editor");
    desktop.addTopLevel("Report.txt - Viewer");
    // Given a desktop, the window prompt lists its two top-level windows after a first entry, so
    // there are 3 entries. Activating entry 2 copies that window's title into the entry.
    TemplateTokenAsk window(runtime, TokenPromptKind::Window, "Target", "", &desktop);
    ASSERT_NE(window.windowChoice(), nullptr);
    ASSERT_EQ(window.windowChoice()->count(), 3);
    EXPECT_EQ(window.windowChoice()->itemText(2), "Report.txt - Viewer");
    emit window.windowChoice()->activated(2);
    EXPECT_EQ(window.entry()->text(), "Report.txt - Viewer");
    // Without a desktop there is no window choice at all.
    EXPECT_EQ(TemplateTokenAsk(runtime, TokenPromptKind::Window, "", "").windowChoice(), nullptr);
}

TEST_F(ScriptTextWindowTest, ATemplatePickedFromTheListIsInsertedWithItsPromptsAnswered) {
    for (const auto& [description, file] :
         {std::pair{"Weekly report", "b.vts"}, std::pair{"Backup", "z.vts"}}) {
        ScriptTemplateRecord entry;
        entry.Description = description;
        entry.DOSFilename = file;
        Table<ScriptTemplateRecord>(*runtime.store).add(entry);
    }
    ScriptTemplateDetailRecord detail;
    detail.WIZ_ID = 1; // "Weekly report"
    detail.Sequence = 1;
    detail.Action = "Comment";
    // The item's text holds a prompt token, which must be answered when the template is inserted.
    detail.Command = "for [?TEXT Customer]";
    Table<ScriptTemplateDetailRecord>(*runtime.store).add(detail);

    ScriptTemplateList picker(runtime, ScriptTemplateList::Mode::Select);
    auto descriptions = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < picker.rows()->topLevelItemCount(); ++i) {
            texts.push_back(picker.rows()->topLevelItem(i)->text(0).toStdString());
        }
        return texts;
    };
    EXPECT_EQ(descriptions(), (std::vector<std::string>{"Backup", "Weekly report"}));
    // Order 1 puts b.vts before z.vts.
    picker.order()->setCurrentIndex(1);
    EXPECT_EQ(descriptions(), (std::vector<std::string>{"Weekly report", "Backup"}));

    ScriptList list(runtime, taskId);
    std::unique_ptr<test::ModalDriver> prompt;
    test::ModalDriver pick([&](QWidget& window) {
        auto& shown = dynamic_cast<ScriptTemplateList&>(window);
        shown.rows()->setCurrentItem(shown.rows()->topLevelItem(1)); // "Weekly report"
        // This driver is set up before the list is accepted, so it is in place for the prompt
        // window that insertTemplate opens next.
        prompt = std::make_unique<test::ModalDriver>([](QWidget& ask) {
            auto& asking = dynamic_cast<TemplateTokenAsk&>(ask);
            EXPECT_EQ(asking.findChild<QLabel*>("prompt")->text(), "Customer:");
            asking.entry()->setText("Acme");
            asking.accept();
        });
        shown.accept();
    });
    list.insertTemplate();
    EXPECT_TRUE(pick.ran());
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->ran());
    // The template's one item is appended as row 5, with its token replaced by the answer. The
    // answer also stays current in the runtime's template tokens.
    ASSERT_EQ(list.rows()->topLevelItemCount(), 5);
    EXPECT_EQ(list.rows()->topLevelItem(4)->text(0), "5");
    EXPECT_EQ(list.rows()->topLevelItem(4)->text(2), "for Acme");
    EXPECT_EQ(runtime.templateTokens.current(), "Acme");
}

TEST_F(ScriptTextWindowTest, TheWindowKeepsItsSizeAndPlaceUnderItsName) {
    {
        ScriptTextWindow window(runtime, ScriptOwner::Task, taskId);
        window.setGeometry(40, 50, 500, 300);
        window.accept();
    }
    // The kept place is stored per user under the data folder and is looked up by the window's
    // name.
    const WindowPositions positions(
        WindowPositions::FileFor(runtime.dataFolder, runtime.user.USER));
    const auto kept = positions.load("Script:EditAsText");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->width, 500);
    EXPECT_EQ(kept->height, 300);
    ScriptTextWindow again(runtime, ScriptOwner::Task, taskId);
    // A new window of the same name opens at the kept size.
    EXPECT_EQ(again.geometry().size(), QSize(500, 300));
}

TEST_F(ScriptTextWindowTest, AProgressWindowAppearsWithTheFirstReport) {
    ProgressWindow progress(nullptr, "Importing Script Items");
    // No progress dialog exists before any report.
    EXPECT_EQ(progress.window(), nullptr);
    progress.sink()(0);
    progress.sink()(50);
    ASSERT_NE(progress.window(), nullptr);
    EXPECT_EQ(progress.window()->windowTitle(), "Processing Records");
    // The label joins the given text with the last reported percentage.
    EXPECT_EQ(progress.window()->labelText(), "Importing Script Items\n50% Completed");
    EXPECT_EQ(progress.window()->value(), 50);
}

} // namespace
} // namespace vt
