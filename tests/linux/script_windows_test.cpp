// The script list and the item editor on a real database, with message boxes scripted.

#include "app/runtime.hpp"
#include "linux/window_test_desktop.hpp"
#include "store/program_schema.hpp"
#include "store/schedule_record.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/temp_folder.hpp"
#include "ui/key_code_builder.hpp"
#include "ui/script_item_editor.hpp"
#include "ui/script_list.hpp"
#include "ui/start_program_advanced.hpp"
#include "ui/value_list_aid.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Fixture: a stored task. `stored` adds items with consecutive sequence numbers, `reread` fetches
// an item by RowId, and `field` finds a named child and flags a missing one.
class ScriptWindowsTest : public ::testing::Test, protected test::WindowTestDesktop {
protected:
    ScriptWindowsTest()
        : WindowTestDesktop(70000, 12 * kOneHour + 1, "ann") {
        ScheduleRecord task;
        task.Description = "task";
        Table<ScheduleRecord>(*runtime.store).add(task);
        taskId = task.ID;
    }

    ScriptingRecord stored(const std::string& action) {
        ScriptingRecord item;
        item.ID = taskId;
        item.Sequence = ++sequence;
        item.Action = action;
        Table<ScriptingRecord>(*runtime.store).add(item);
        return item;
    }

    ScriptingRecord reread(const ScriptingRecord& item) {
        return *Table<ScriptingRecord>(*runtime.store).getByPosition(item.RowId);
    }

    template <class W> W* field(QWidget& window, const char* name) {
        auto* widget = window.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    std::int32_t taskId = 0;
    std::int32_t sequence = 0;
};

TEST_F(ScriptWindowsTest, AWaitWithoutConditionIsShownAndSavedAsEither) {
    auto item = stored("Wait");
    item.SecondsToWait = 30;
    // `put` rewrites the stored record, which the earlier add gave a RowId.
    Table<ScriptingRecord>(*runtime.store).put(item);
    ScriptItemEditor editor(runtime, item, ScriptItemEditor::Mode::Change);
    EXPECT_EQ(editor.shownAction(), "Wait");
    EXPECT_EQ(editor.tabs()->tabText(editor.tabs()->currentIndex()), "Basic");
    // For a Wait, only the Basic tab is open.
    EXPECT_FALSE(editor.tabs()->isTabEnabled(1));
    // A Wait with no condition shows as "Either" and is saved in DDEApplicationName.
    EXPECT_EQ(field<QComboBox>(editor, "waitCondition")->currentText(), "Either");
    EXPECT_EQ(field<QSpinBox>(editor, "waitSeconds")->value(), 30);
    editor.accept();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    const auto saved = reread(item);
    EXPECT_EQ(saved.DDEApplicationName, "Either");
    // Saving stamps the "ann" and 70000 that were given to the desktop, and the owning task's id.
    EXPECT_EQ(saved.ChangedBy, "ann");
    EXPECT_EQ(saved.ChangedDate, 70000);
    EXPECT_EQ(saved.FirstTaskID, taskId);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(ScriptWindowsTest, AnOtherItemWithoutANameIsSavedWithTheError) {
    const auto item = stored("Exit Script");
    ScriptItemEditor editor(runtime, item, ScriptItemEditor::Mode::Change);
    // Exit Script is edited on the Other page, with its name in the combo box.
    EXPECT_EQ(editor.shownAction(), "Other");
    auto* name = field<QComboBox>(editor, "otherName");
    EXPECT_EQ(name->currentText(), "Exit Script");
    name->setCurrentText("Other");
    editor.accept();
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Error");
    EXPECT_EQ(dialogs.messages()[0].text,
              "\"Other\" script item not recorded correctly.  Re-enter.");
    // The error is reported, yet the item is still saved with the action "Other".
    EXPECT_EQ(reread(item).Action, "Other");
}

TEST_F(ScriptWindowsTest, ARequiredFieldLeftEmptyIsNamedAndNothingIsWritten) {
    ScriptItemEditor editor(runtime, NewScriptItem(taskId), ScriptItemEditor::Mode::Insert);
    // An insert switched to Start Program opens on the Program tab.
    editor.showAction("Start Program");
    EXPECT_EQ(editor.tabs()->tabText(editor.tabs()->currentIndex()), "Program");
    editor.accept();
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Missing Information");
    EXPECT_EQ(dialogs.messages()[0].text, "Program must be entered.");
    // A missing program is named in the message, and no record is written.
    EXPECT_EQ(Table<ScriptingRecord>(*runtime.store).count(), 0);

    field<QLineEdit>(editor, "program")->setText("xterm -e top");
    field<QCheckBox>(editor, "waitForProgram")->setChecked(true);
    editor.accept();
    ASSERT_EQ(Table<ScriptingRecord>(*runtime.store).count(), 1);
    const auto& saved = editor.item();
    EXPECT_EQ(saved.Action, "Start Program");
    EXPECT_EQ(saved.Command, "xterm -e top");
    // The program's options string and the stop-waiting time of 86400 seconds are saved, and the
    // first item of the task gets sequence 1.
    EXPECT_EQ(saved.DDEApplicationName, "1210");
    EXPECT_EQ(saved.TimeElapsed, 86400);
    EXPECT_EQ(saved.Sequence, 1);
}

TEST_F(ScriptWindowsTest, TheAdvancedWindowWritesEveryOption) {
    // Starts from options "0210", a stop-waiting time and an empty start type. values() packs
    // every choice back into a four-character string.
    StartProgramAdvanced window({"0210", 86400, ""});
    EXPECT_EQ(window.windowModeChoice()->currentText(), "Start and give focus");
    window.windowModeChoice()->setCurrentText("Start minimized without focus");
    window.priorityChoice()->setCurrentText("High");
    window.translateBox()->setChecked(true);
    window.waitBox()->setChecked(true);
    window.stopWaitingBox()->setValue(90);
    window.startTypeChoice()->setCurrentText("Print");
    const auto values = window.values();
    EXPECT_EQ(values.options, "1371");
    EXPECT_EQ(values.stopWaiting, 90);
    EXPECT_EQ(values.startType, "Print");
}

TEST_F(ScriptWindowsTest, TheAidsAppendKeyCodesAndValueNames) {
    QLineEdit keys;
    keys.setText("abc");
    // The builder appends codes to the line edit in brackets, joining a modifier to its key with a
    // dash.
    KeyCodeBuilder builder(keys);
    builder.modifierChoice()->setCurrentText("Ctrl");
    builder.keyChoice()->setCurrentText("a");
    builder.addKey();
    // Modifier index 0 means no modifier, so the code is just [ENTER].
    builder.modifierChoice()->setCurrentIndex(0);
    builder.keyChoice()->setCurrentText("ENTER");
    builder.addKey();
    // With the clipboard offered, the aid can append [CLIPBOARD].
    ValueListAid values(keys, ValueListAid::Clipboard::Offered);
    values.nameChoice()->setCurrentText("CLIPBOARD");
    values.addValue();
    EXPECT_EQ(keys.text().toStdString(), "abc[Ctrl-a][ENTER][CLIPBOARD]");
}

TEST_F(ScriptWindowsTest, FtpAccountsAreSavedInTheSharedField) {
    auto item = stored("File Actions");
    ScriptItemEditor editor(runtime, item, ScriptItemEditor::Mode::Change);
    field<QComboBox>(editor, "fileAction")->setCurrentText("FTP Upload");
    field<QLineEdit>(editor, "parameter1")->setText("a.txt");
    field<QLineEdit>(editor, "parameter2")->setText("/in/a.txt");
    field<QLineEdit>(editor, "ftpHost")->setText("ftp.example.org");
    field<QLineEdit>(editor, "ftpUser")->setText("ann");
    field<QLineEdit>(editor, "ftpPassword")->setText("pw");
    editor.accept();
    const auto saved = reread(item);
    EXPECT_EQ(saved.DDEType, "FTP Upload");
    // User and password share one field: "ann" is padded with 125 spaces to 128 characters, and
    // then the password follows.
    EXPECT_EQ(saved.DDEApplicationTopic, std::string("ann") + std::string(125, ' ') + "pw");
}

TEST_F(ScriptWindowsTest, AnItemOfNoTaskIsRefused) {
    // A task id of 0 is refused with an Internal Error, and nothing is edited.
    EXPECT_FALSE(
        EditScriptItem(nullptr, runtime, NewScriptItem(0), 0, ScriptItemEditor::Mode::Insert));
    ASSERT_EQ(dialogs.messages().size(), 1U);
    EXPECT_EQ(dialogs.messages()[0].title, "Internal Error");
    EXPECT_EQ(dialogs.messages()[0].text,
              "Unable to attach script to scheduled item.  Schedule ID is 0");
}

TEST_F(ScriptWindowsTest, TheListShowsDescriptionsMovesAndClears) {
    auto wait = stored("Wait");
    wait.SecondsToWait = 180;
    Table<ScriptingRecord>(*runtime.store).put(wait);
    auto comment = stored("Comment");
    comment.Command = "note";
    Table<ScriptingRecord>(*runtime.store).put(comment);

    ScriptList list(runtime, taskId);
    auto rows = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < list.rows()->topLevelItemCount(); ++i) {
            const auto* row = list.rows()->topLevelItem(i);
            texts.push_back(row->text(0).toStdString() + " " + row->text(1).toStdString() + ": " +
                            row->text(2).toStdString());
        }
        return texts;
    };
    // 180 seconds is described as "3 minutes".
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 Wait: 3 minutes", "2 Comment: note"}));

    // The item with sequence 2, the Comment, is selected.
    list.select(2);
    // Moving up swaps the two sequence numbers and keeps the moved item selected.
    list.moveItem(ItemMove::Up);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 Comment: note", "2 Wait: 3 minutes"}));
    ASSERT_NE(list.selected(), nullptr);
    EXPECT_EQ(list.selected()->Action, "Comment") << "the moved item stays selected";

    // After Yes, clearing removes every row and every stored item.
    dialogs.queueAnswer(Answer::Yes);
    list.clearAll();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(Table<ScriptingRecord>(*runtime.store).count(), 0);
}

} // namespace
} // namespace vt
