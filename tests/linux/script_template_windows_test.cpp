// The script template list and form on a real database: the list's orders and Copy, a new
// template whose items are edited as text, a cancelled new template taken back, deletion with
// the items. Leaves a picture of the form (script_template.png) in the build folder.

#include "linux/modal_driver.hpp"
#include "linux/window_test_desktop.hpp"
#include "scripttext/owned_items.hpp"
#include "store/script_template_record.hpp"
#include "ui/script_template_form.hpp"
#include "ui/script_template_list.hpp"
#include "ui/script_text_window.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Fixture over the shared test desktop. addTemplate stores a template and returns the WIZ_ID the
// table assigned.
class ScriptTemplateWindowsTest : public ::testing::Test, protected test::WindowTestDesktop {
protected:
    ScriptTemplateWindowsTest()
        : WindowTestDesktop(70000, 12 * kOneHour + 1, "ann") {}

    std::int32_t addTemplate(const std::string& description, const std::string& file) {
        ScriptTemplateRecord entry;
        entry.Description = description;
        entry.DOSFilename = file;
        Table<ScriptTemplateRecord>(*runtime.store).add(entry);
        return entry.WIZ_ID;
    }

    // Reads one column from every top-level row of a tree.
    std::vector<std::string> rows(QTreeWidget* tree, int column) {
        std::vector<std::string> texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            texts.push_back(tree->topLevelItem(i)->text(column).toStdString());
        }
        return texts;
    }
};

TEST_F(ScriptTemplateWindowsTest, TheListOrdersTemplatesAndOffersCopyOnlyWhenThereIsOne) {
    ScriptTemplateList empty(runtime, ScriptTemplateList::Mode::Browse);
    // With no templates stored, Copy stays disabled.
    EXPECT_FALSE(empty.copyButton()->isEnabled());

    addTemplate("Weekly report", "a.vts");
    addTemplate("Backup", "z.vts");
    ScriptTemplateList list(runtime, ScriptTemplateList::Mode::Browse);
    EXPECT_TRUE(list.copyButton()->isEnabled());
    // Order 0 sorts by description. Order 1 puts a.vts before z.vts, the order of the file names.
    EXPECT_EQ(rows(list.rows(), 0), (std::vector<std::string>{"Backup", "Weekly report"}));
    list.order()->setCurrentIndex(1);
    EXPECT_EQ(rows(list.rows(), 0), (std::vector<std::string>{"Weekly report", "Backup"}));
}

TEST_F(ScriptTemplateWindowsTest, ANewTemplatesItemsAreEditedAsTextAndSaved) {
    // A source of 0 means the new template starts with no items to copy.
    ScriptTemplateForm form(runtime, ScriptTemplateRecord{}, 0);
    form.description()->setText("Greeting");
    form.fileName()->setText("greeting.vts");
    // The driver acts on the next modal window, here the text editor opened by editItemsAsText. It
    // types two lines, saves them and accepts.
    test::ModalDriver text([](QWidget& window) {
        auto& editor = dynamic_cast<ScriptTextWindow&>(window);
        editor.editor()->setPlainText("KEYS Dear [?TEXT Customer]\nEXIT\n");
        EXPECT_TRUE(editor.save());
        editor.accept();
    });
    form.editItemsAsText();
    EXPECT_TRUE(text.ran());
    // Column 1 shows action names: KEYS becomes Send Keys, and EXIT becomes Exit Script.
    EXPECT_EQ(rows(form.items(), 1), (std::vector<std::string>{"Send Keys", "Exit Script"}));
    form.show();
    EXPECT_TRUE(
        form.grab().save(QCoreApplication::applicationDirPath() + "/../script_template.png"));
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Table<ScriptTemplateRecord>(*runtime.store).count(), 1);
    // After accepting, the template's two items are stored under its WIZ_ID.
    EXPECT_EQ(OwnedItems(*runtime.store, ScriptOwner::Template, form.record().WIZ_ID).size(), 2u);
}

TEST_F(ScriptTemplateWindowsTest, ACancelledNewTemplateIsTakenBackWithItsItems) {
    // This source template gets one Comment item, which the new template should take over.
    const auto source = addTemplate("Backup", "z.vts");
    ScriptItemBody item;
    item.Action = "Comment";
    item.Command = "copied";
    item.Sequence = 1;
    ReplaceOwnedItems(*runtime.store, ScriptOwner::Template, source, {item});

    ScriptTemplateForm form(runtime, ScriptTemplateRecord{}, source);
    form.description()->setText("Backup (copy)");
    // The chosen path has no extension, and the export adds ".vts", as the next check shows.
    dialogs.queueSaveFile((folder.path() / "copy").string());
    form.exportItems(); // writes the template, which takes the source's items
    // Column 2 shows the copied Comment's command text.
    EXPECT_EQ(rows(form.items(), 2), (std::vector<std::string>{"copied"}));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "copy.vts"));
    // Rejecting a new template takes back the record that was written for the export, along with
    // its items, while the source keeps its own item.
    form.reject();
    EXPECT_EQ(Table<ScriptTemplateRecord>(*runtime.store).count(), 1);
    EXPECT_EQ(OwnedItems(*runtime.store, ScriptOwner::Template, form.record().WIZ_ID).size(), 0u);
    EXPECT_EQ(OwnedItems(*runtime.store, ScriptOwner::Template, source).size(), 1u);
}

TEST_F(ScriptTemplateWindowsTest, ATemplateWithoutDescriptionIsNotSaved) {
    ScriptTemplateForm form(runtime, ScriptTemplateRecord{}, 0);
    // Without a description, accepting shows the message, leaves the dialog open and stores
    // nothing.
    form.accept();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Description must be entered.");
    EXPECT_EQ(Table<ScriptTemplateRecord>(*runtime.store).count(), 0);
}

TEST_F(ScriptTemplateWindowsTest, DeletingATemplateAsksAndTakesItsItems) {
    const auto id = addTemplate("Backup", "z.vts");
    ScriptItemBody item;
    item.Action = "Exit Script";
    item.Sequence = 1;
    ReplaceOwnedItems(*runtime.store, ScriptOwner::Template, id, {item});
    ScriptTemplateList list(runtime, ScriptTemplateList::Mode::Browse);
    // No leaves the template in place. Yes removes the template and every item it owns.
    dialogs.queueAnswer(Answer::No);
    list.deleteTemplate();
    EXPECT_EQ(list.rows()->topLevelItemCount(), 1);
    dialogs.queueAnswer(Answer::Yes);
    list.deleteTemplate();
    EXPECT_EQ(list.rows()->topLevelItemCount(), 0);
    EXPECT_TRUE(OwnedItems(*runtime.store, ScriptOwner::Template, id).empty());
    EXPECT_EQ(dialogs.questions()[0].text, "Delete the template \"Backup\" and its script items?");
}

} // namespace
} // namespace vt
