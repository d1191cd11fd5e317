// The record list behind the organiser's list windows: rows in key order, the selection kept
// across reloads, deleting only after Yes with the row in its place selected, and the window's
// command row.

#include "store/todo_record.hpp"
#include "support/fake_dialogs.hpp"
#include "support/schedule_fixtures.hpp"
#include "ui/record_list.hpp"

#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace vt {
namespace {

// Fixture: a dialog with one to-do tree over a fresh program database. The three records are added
// out of priority order, so the key's ordering shows in the rows.
class RecordListTest : public ::testing::Test {
protected:
    RecordListTest() {
        // Priorities 3, 1, 2 are stored as Paint, Call, Buy; under KEYPRIORITY they list as Call,
        // Buy, Paint.
        for (const auto& [priority, text] :
             std::vector<std::pair<int, std::string>>{{3, "Paint"}, {1, "Call"}, {2, "Buy"}}) {
            TodoRecord item;
            item.Priority = static_cast<std::uint8_t>(priority);
            item.ToDo = text;
            Table<TodoRecord>(database.store()).add(item);
            // `add` fills in the record's RowId. Tests pass these ids to `reload` to choose which
            // record stays selected.
            rowIds[text] = item.RowId;
        }
        // The list is built in the member initialisers, before this body adds the records, so it
        // must reload to show them.
        records.reload();
    }

    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            texts.push_back(tree->topLevelItem(i)->text(0).toStdString());
        }
        return texts;
    }
    // The "(none)" text keeps every comparison a string comparison, even when nothing is selected.
    std::string selectedText() const {
        return records.selected() != nullptr ? records.selected()->ToDo : std::string("(none)");
    }
    void removeSelected() {
        // The question text is built from the selected record, and RemoveRecord does the deleting
        // once the answer is Yes.
        records.removeSelected(
            "Confirm Delete",
            [](const TodoRecord& item) { return "Delete \"" + item.ToDo + "\"?"; },
            RecordList<TodoRecord>::RemoveRecord);
    }

    // Members are built in declaration order. The database, dialogs, window and tree must all
    // exist before `records`, which takes the database, dialogs and tree at construction.
    test::ProgramDatabase database;
    test::FakeDialogs dialogs;
    QDialog window;
    int opened = 0;
    QTreeWidget* tree = MakeRecordTree(&window, "items", {QStringLiteral("To Do")},
                                       ColumnSizing::AllToContents, [this] { ++opened; });
    RecordList<TodoRecord> records{tree, database.store(), "KEYPRIORITY", dialogs,
                                   [](QTreeWidgetItem& row, const TodoRecord& item) {
                                       row.setText(0, QString::fromStdString(item.ToDo));
                                   }};
    std::map<std::string, std::int64_t> rowIds;
};

TEST_F(RecordListTest, RowsFollowTheKeyAndTheChosenRecordStaysSelected) {
    EXPECT_EQ(rows(), (std::vector<std::string>{"Call", "Buy", "Paint"}));
    EXPECT_EQ(records.shown().size(), 3u);
    EXPECT_EQ(selectedText(), "Call"); // nothing kept: the first row

    // Passing a row id keeps that record selected and makes its row the tree's current item.
    records.reload(rowIds["Paint"]);
    EXPECT_EQ(selectedText(), "Paint");
    EXPECT_EQ(tree->currentItem()->text(0), "Paint");

    // Emitting itemActivated directly stands in for a double-click or Enter on the row.
    emit tree->itemActivated(tree->currentItem(), 0);
    EXPECT_EQ(opened, 1);
}

TEST_F(RecordListTest, DeletingAsksFirstAndSelectsTheRowThatTookItsPlace) {
    // Buy is the middle row, so deleting it shows how the selection moves.
    records.reload(rowIds["Buy"]);
    // With No, nothing is removed, but the question is still recorded.
    dialogs.queueAnswer(Answer::No);
    removeSelected();
    EXPECT_EQ(rows().size(), 3u);
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(dialogs.questions()[0].title, "Confirm Delete");
    EXPECT_EQ(dialogs.questions()[0].text, "Delete \"Buy\"?");
    EXPECT_EQ(dialogs.questions()[0].defaultAnswer, Answer::No);

    dialogs.queueAnswer(Answer::Yes);
    removeSelected();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Call", "Paint"}));
    EXPECT_EQ(Table<TodoRecord>(database.store()).count(), 2);
    EXPECT_EQ(selectedText(), "Paint"); // the next row moved up into the deleted one's place

    dialogs.queueAnswer(Answer::Yes);
    removeSelected();
    EXPECT_EQ(selectedText(), "Call"); // the last row went: the new last one is selected
    dialogs.queueAnswer(Answer::Yes);
    removeSelected();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(records.selected(), nullptr);
    removeSelected(); // nothing selected: nothing asked
    // Four questions were asked: the No and three Yes answers. The last call, with nothing
    // selected, added none.
    EXPECT_EQ(dialogs.questions().size(), 4u);
}

TEST_F(RecordListTest, TheWindowHasItsCommandsThenClose) {
    std::vector<std::string> ran;
    // EditCommands gives the Insert, Change and Delete entries, and Send is added after them.
    auto commands = EditCommands([&] { ran.push_back("insert"); }, [&] { ran.push_back("change"); },
                                 [&] { ran.push_back("delete"); });
    commands.push_back({"&Send", "send", [&] { ran.push_back("send"); }});
    // The layout adds a Close button named "close" after the given commands.
    LayOutRecordList(window, tree, {}, commands, QSize(300, 200));
    std::vector<std::string> texts;
    for (const char* name : {"insert", "change", "delete", "send", "close"}) {
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        texts.push_back(button->text().toStdString());
        // Close is clicked later, once the window is shown, so that its effect on the dialog can
        // be checked.
        if (std::string(name) != "close") {
            button->click();
        }
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"&Insert", "&Change", "&Delete", "&Send", "&Close"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"insert", "change", "delete", "send"}));
    window.show();
    window.findChild<QPushButton*>(QStringLiteral("close"))->click();
    // Close accepts the dialog and hides it.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace vt
