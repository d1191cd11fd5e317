// The organiser's windows on a real database: contacts with their detail lines, the to-do
// form's rules, the category lists, e-mail messages with sending, forwarding by mail, the
// Options window's "&Test Settings", and the frame's menu items that open them.

#include "app/frame_lifecycle.hpp"
#include "app/program_heartbeat_work.hpp"
#include "app/runtime.hpp"
#include "app/runtime_services.hpp"
#include "core/calendar.hpp"
#include "linux/modal_driver.hpp"
#include "linux/window_test_desktop.hpp"
#include "organiser/contact_rules.hpp"
#include "organiser/message_rules.hpp"
#include "platform/ini_file.hpp"
#include "store/program_schema.hpp"
#include "store/table.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/fake_user_account.hpp"
#include "support/memory_clipboard.hpp"
#include "support/recording_mail_library.hpp"
#include "support/temp_folder.hpp"
#include "ui/category_list_window.hpp"
#include "ui/contact_form.hpp"
#include "ui/contact_list.hpp"
#include "ui/forward_mail_window.hpp"
#include "ui/main_frame.hpp"
#include "ui/message_form.hpp"
#include "ui/message_list.hpp"
#include "ui/options_window.hpp"
#include "ui/todo_form.hpp"
#include "ui/todo_list.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Each test gets a desktop whose clock starts at 9:30 on 15 March 2024 and whose user is "ada".
// The to-do test reads both back, as "03/15/2024 09:30:00" and as ChangedBy.
class OrganiserWindowsTest : public ::testing::Test, protected test::WindowTestDesktop {
protected:
    OrganiserWindowsTest()
        : WindowTestDesktop(MakeDate(3, 15, 2024), 9 * kOneHour + 30 * kOneMinute + 1, "ada",
                            test::WhenUnscripted::UseDefault) {
        // The date texts checked below, such as "03/15/2024" in the to-do and message lists, are
        // the ones shown under this date format setting.
        runtime.editableSettings().DateFormat = "d2";
    }

    // Builds the contact from NewContact() and sets its names, address and category, which is
    // empty unless given. It saves the contact with an empty set of detail lines and returns the
    // local record.
    ContactRecord addContact(std::string first, std::string last, std::string email,
                             std::string category = {}) {
        ContactRecord contact = NewContact();
        contact.FirstName = std::move(first);
        contact.LastName = std::move(last);
        contact.Email = std::move(email);
        contact.ContactCategory = std::move(category);
        SaveContact(*runtime.store, contact, {});
        return contact;
    }

    // Reads one column of every top-level row in display order. Child rows are not visited, and an
    // empty list gives an empty vector.
    static std::vector<std::string> column(const QTreeWidget& list, int column) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            texts.push_back(list.topLevelItem(i)->text(column).toStdString());
        }
        return texts;
    }
};

TEST_F(OrganiserWindowsTest, AContactIsInsertedWithItsDetailLinesThroughTheForm) {
    addContact("Bob", "Babbage", "bob@example.org");
    AddCategory(*runtime.store, CategoryList::Contact, "Friends");
    ContactListWindow window(runtime);
    EXPECT_EQ(window.windowTitle(), "Contacts");

    // The driver runs this body on the modal window that insertContact opens, and fill.ran() below
    // proves it ran. The cast holds only because that window is the ContactForm.
    test::ModalDriver fill([](QWidget& widget) {
        auto& form = static_cast<ContactForm&>(widget);
        EXPECT_EQ(form.windowTitle(), "New Contact");
        EXPECT_EQ(form.defaultContact()->currentText(), "None");
        // "Friends" sits at index 1, so one entry comes before the categories added to the store.
        EXPECT_EQ(form.category()->findText("Friends"), 1);
        form.field("LastName")->setText("Lovelace");
        form.field("FirstName")->setText("Ada");
        form.field("Email")->setText("ada@example.org");
        form.category()->setCurrentText("Friends");
        form.defaultContact()->setCurrentText("E-mail");
        form.notes()->setPlainText("Met at the engine demonstration");
        // Three detail rows are added, but the empty middle row is dropped on saving. The saved
        // lines are therefore numbered 1 and 2: Birthday is 1 and Pager is 2, not 3.
        form.addDetail();
        form.details()->item(0, 0)->setText("Birthday");
        form.details()->item(0, 1)->setText("Dec 10");
        form.addDetail(); // left empty: no line
        form.addDetail();
        form.details()->item(2, 0)->setText("Pager");
        form.details()->item(2, 1)->setText("77");
        form.accept();
    });
    window.insertContact();
    ASSERT_TRUE(fill.ran());
    // The new contact is listed after Babbage and becomes the current row. shown()[1] is the
    // record behind that second row.
    EXPECT_EQ(column(*window.list(), 0), (std::vector<std::string>{"Babbage", "Lovelace"}));
    EXPECT_EQ(window.list()->currentItem()->text(0), "Lovelace");
    const ContactRecord& ada = window.shown()[1];
    EXPECT_EQ(ada.ContactCategory, "Friends");
    EXPECT_EQ(ada.DefaultContact, "E-mail");
    EXPECT_EQ(ada.Notes, "Met at the engine demonstration");
    const auto details = ContactDetails(*runtime.store, ada.ClientID);
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].Sequence, 1);
    EXPECT_EQ(details[0].DataLabel, "Birthday");
    EXPECT_EQ(details[1].Sequence, 2);
    EXPECT_EQ(details[1].DataValue, "77");

    // A form opened on the saved contact reloads its two detail lines. Removing row 0 (Birthday)
    // and accepting leaves only Pager in the store.
    ContactForm again(runtime, ada);
    EXPECT_EQ(again.details()->rowCount(), 2);
    EXPECT_EQ(again.details()->item(1, 0)->text(), "Pager");
    again.details()->setCurrentCell(0, 0);
    again.removeDetail();
    again.accept();
    EXPECT_EQ(ContactDetails(*runtime.store, ada.ClientID).size(), 1u);

    // The queued Yes answers the delete confirmation. Reloading on Ada's row id makes her the
    // contact deleted, as the question text confirms. Deleting her also removes her remaining
    // detail line.
    dialogs.queueAnswer(Answer::Yes);
    window.reload(ada.RowId);
    window.deleteContact();
    EXPECT_EQ(column(*window.list(), 0), (std::vector<std::string>{"Babbage"}));
    EXPECT_EQ(dialogs.questions().back().text, "Delete \"Ada Lovelace\"?");
    EXPECT_TRUE(ContactDetails(*runtime.store, ada.ClientID).empty());
}

TEST_F(OrganiserWindowsTest, TheToDoFormAppliesItsRules) {
    AddCategory(*runtime.store, CategoryList::Task, "Home");
    // Seven items are already stored, and the new item is then saved with FirstID 7, as checked
    // below.
    for (int i = 0; i < 7; ++i) {
        TodoRecord item;
        item.ToDo = "earlier " + std::to_string(i);
        Table<TodoRecord>(*runtime.store).add(item);
    }
    ToDoForm form(runtime, TodoRecord{});
    EXPECT_EQ(form.windowTitle(), "New To Do Item");
    EXPECT_EQ(form.category()->currentText(), "General");
    // With To Do empty, accepting shows exactly one message and the form's result stays Rejected,
    // so the user can correct the field.
    form.accept();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Missing Information");
    EXPECT_EQ(dialogs.messages()[0].text, "To Do must be entered.");
    EXPECT_EQ(form.result(), QDialog::Rejected) << "the form stays open";

    form.toDo()->setText("Fix the engine");
    form.priority()->setValue(2);
    form.category()->setCurrentText("Home");
    // Checking Done fills the completion field from the desktop clock, date and time. The stored
    // CompletionDate keeps the date.
    form.done()->setChecked(true);
    EXPECT_EQ(form.completion()->text(), "03/15/2024 09:30:00");
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The form's item carries the RowId it was saved under, which is used here as the table
    // position to read the record back.
    const TodoRecord saved = *Table<TodoRecord>(*runtime.store).getByPosition(form.item().RowId);
    EXPECT_EQ(saved.FirstID, 7);
    EXPECT_EQ(saved.ChangedBy, "ada");
    EXPECT_EQ(saved.Category, "Home");
    EXPECT_EQ(saved.Priority, 2);
    EXPECT_EQ(saved.CompletionDate, MakeDate(3, 15, 2024));

    // A list window opened afterwards reads the saved item from the store. Its last row shows the
    // To Do text in column 3 and the completion date in column 4.
    ToDoListWindow list(runtime);
    EXPECT_EQ(list.windowTitle(), "To Do List");
    EXPECT_EQ(column(*list.list(), 3).back(), "Fix the engine");
    EXPECT_EQ(column(*list.list(), 4).back(), "03/15/2024");
}

TEST_F(OrganiserWindowsTest, CategoryListsAddRenameAndDelete) {
    CategoryListWindow window(runtime, CategoryList::Contact);
    EXPECT_EQ(window.windowTitle(), "Contact Categories");
    window.name()->setText("Friends");
    window.addCategory();
    window.name()->setText("Clients");
    window.addCategory();
    // "friends" differs from "Friends" only in case and is still refused, with one message. The
    // list shows the two accepted names in sorted order.
    window.name()->setText("friends");
    window.addCategory();
    EXPECT_EQ(window.shown(), (std::vector<std::string>{"Clients", "Friends"}));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "\"friends\" is already in the list.");

    // A name made only of blanks counts as empty.
    window.name()->setText("   ");
    window.addCategory();
    EXPECT_EQ(dialogs.messages().back().text, "Category must be entered.");

    // Moving to row 1 first makes row 0 a fresh choice even if it was already current, so the name
    // field is filled from it.
    window.list()->setCurrentRow(1);
    window.list()->setCurrentRow(0);
    EXPECT_EQ(window.name()->text(), "Clients") << "choosing a name shows it for renaming";
    window.name()->setText("Customers");
    window.renameCategory();
    EXPECT_EQ(window.shown(), (std::vector<std::string>{"Customers", "Friends"}));

    // Yes confirms deleting row 1, "Friends". The task category list stays empty, so each kind of
    // category list is kept apart.
    dialogs.queueAnswer(Answer::Yes);
    window.list()->setCurrentRow(1);
    window.deleteCategory();
    EXPECT_EQ(window.shown(), (std::vector<std::string>{"Customers"}));
    EXPECT_TRUE(CategoryNames(*runtime.store, CategoryList::Task).empty());
}

TEST_F(OrganiserWindowsTest, AMessageIsAddressedToAContactAndSent) {
    addContact("Bob", "Babbage", "bob@example.org");
    runtime.editableSettings().Host = "mail.example.org";
    runtime.editableSettings().Sender = "ada@example.org";
    MessageForm form(runtime, NewMessage());
    // The contact box holds one entry before Bob, so Bob is at index 1. The category box stays
    // disabled until the type is "Mass Mailing".
    ASSERT_EQ(form.contact()->count(), 2);
    EXPECT_FALSE(form.contactCategory()->isEnabled());
    form.contact()->setCurrentIndex(1);
    // contactChosen is called directly with Bob's index, and it copies his address and his first
    // and last name into the To fields.
    form.contactChosen(1);
    EXPECT_EQ(form.emailTo()->text(), "bob@example.org");
    EXPECT_EQ(form.emailToName()->text(), "Bob Babbage");
    form.subject()->setText("Hello");
    form.text()->setPlainText("Dear Bob");
    // Choosing "Mass Mailing" enables the category box. The type is then set back to "Email"
    // before saving.
    form.type()->setCurrentText("Mass Mailing");
    EXPECT_TRUE(form.contactCategory()->isEnabled());
    form.type()->setCurrentText("Email");
    // The queued path is what chooseAttachment's open-file dialog returns, and the form copies it
    // into the attachment field unchanged.
    dialogs.queueOpenFile((folder / "notes.txt").string());
    form.chooseAttachment();
    EXPECT_EQ(form.attachment()->text().toStdString(), (folder / "notes.txt").string());
    form.accept();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    // Bob is the only contact, so his id, 1, is stored as the message's ContactID.
    EXPECT_EQ(form.message().ContactID, 1);

    // The recording library stands in for the mail function. It keeps the last request it got and
    // returns library.result as the send code, which is 0 until it is changed below.
    test::RecordingMailLibrary library;
    MessageListWindow window(runtime, library.function());
    ASSERT_EQ(column(*window.list(), 3), (std::vector<std::string>{"Hello"}));
    // Sending the listed message addresses it to Bob and writes the send date into column 4. A
    // code of 0 reports "Message sent.".
    const auto sent = window.sendMessage();
    EXPECT_EQ(sent.code, 0u);
    EXPECT_EQ(library.last().TOADR[0].address, "bob@example.org");
    EXPECT_EQ(column(*window.list(), 4), (std::vector<std::string>{"03/15/2024"}));
    EXPECT_EQ(dialogs.messages().back().text, "Message sent.");

    // A send code of 6 is returned unchanged and shown as an Error message with its connection
    // text.
    library.result = 6;
    const auto failed = window.sendMessage();
    EXPECT_EQ(failed.code, 6u);
    EXPECT_EQ(dialogs.messages().back().title, "Error");
    EXPECT_EQ(dialogs.messages().back().text, "Failed to connect. Mail Server not found!");
}

TEST_F(OrganiserWindowsTest, ForwardingRemembersTheRecipient) {
    runtime.editableSettings().Host = "mail.example.org";
    runtime.editableSettings().Sender = "ada@example.org";
    {
        // The INI file is written in its own scope so it is saved before the forward window reads
        // the stored recipient from the same folder.
        IniFile ini(folder / "VTMSG.INI");
        ini.set("Email", "Recipient", "bob@example.org");
        ini.set("Email", "RecipientName", "Bob");
        ASSERT_TRUE(ini.save());
    }
    test::RecordingMailLibrary library;
    // The runtime's mail services are copied with only sendMail replaced, so the window sends
    // through the recording library.
    MailServices services = MailOf(runtime);
    services.sendMail = library.function();
    ForwardMailWindow window(services, "Dentist", "Tuesday at 10");
    EXPECT_EQ(window.recipientBox()->text(), "bob@example.org");
    EXPECT_EQ(window.recipientNameBox()->text(), "Bob");
    // The recipient is changed and its name cleared before sending. LoadForwardRecipient then
    // returns the new address, so sending saves the recipient it used.
    window.recipientBox()->setText("carl@example.org");
    window.recipientNameBox()->setText("");
    window.send();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(library.last().SUBJECT, "Dentist");
    EXPECT_EQ(library.last().body, "Tuesday at 10");
    EXPECT_EQ(dialogs.messages().back().title, "Status");
    EXPECT_EQ(LoadForwardRecipient(folder.path()).recipient, "carl@example.org");
}

TEST_F(OrganiserWindowsTest, TestSettingsChecksTheTypedSettings) {
    // Only the Sender field is filled and the mail host is left empty. Clicking Test Settings
    // therefore reports one Error message naming both the reply address and the host.
    OptionsWindow options(runtime, {});
    auto* button = options.findChild<QPushButton*>(QStringLiteral("testSettings"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    static_cast<QLineEdit*>(options.editorFor("Sender"))->setText("ada@example.org");
    button->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Error");
    EXPECT_EQ(dialogs.messages()[0].text, "You must enter your reply to address and mail host.");
}

// The action `label` of the frame's menu `menu` (looked for in its submenus too).
QAction* menuItem(QMenuBar& bar, const QString& menu, const QString& label) {
    for (QAction* top : bar.actions()) {
        if (top->text() != menu) {
            continue;
        }
        // Searches depth first with a stack of menus, pushing each submenu met. The first action
        // whose text starts with `label` is returned, in this search order. The menu title must
        // match exactly, '&' included. It returns nullptr when the menu or the item is absent.
        std::vector<QMenu*> menus{top->menu()};
        while (!menus.empty()) {
            QMenu* current = menus.back();
            menus.pop_back();
            for (QAction* action : current->actions()) {
                if (action->menu()) {
                    menus.push_back(action->menu());
                } else if (action->text().startsWith(label)) {
                    return action;
                }
            }
        }
    }
    return nullptr;
}

// Builds its own runtime without the fixture's desktop. InitialiseFrame must have started before a
// MainFrame is made. frame.shutdown() runs while the frame still exists, and ShutdownFrame only
// after the frame's scope has closed.
TEST(OrganiserFrameMenus, OpenTheOrganiserWindows) {
    test::TempFolder folder;
    test::FakeClock clock;
    test::FakeDialogs dialogs{test::WhenUnscripted::UseDefault};
    test::MemoryClipboard clipboard;
    test::FakeUserAccount account;
    test::FakeProcesses processes;
    Runtime runtime(PlatformServices{clock, dialogs, clipboard, account, processes, {}},
                    CommandLine{}, folder.path());
    ASSERT_TRUE(InitialiseFrame(runtime).started);
    {
        ProgramHeartbeatWork work(runtime);
        MainFrame frame(runtime, work, nullptr);
        QMenuBar& bar = *frame.menuBar();
        // The ASSERT inside the lambda ends only the lambda, so a missing item is reported and the
        // remaining items are still tried.
        const auto open = [&](const char* menu, const char* label) {
            QAction* action = menuItem(bar, QString::fromUtf8(menu), QString::fromUtf8(label));
            ASSERT_NE(action, nullptr) << label;
            EXPECT_TRUE(action->isEnabled()) << label;
            action->trigger();
        };
        open("&Lists", "&Contacts");
        open("&Lists", "&To Do Items");
        open("&Lists", "&E-mail Messages");
        open("&Lists", "Task Cate&gories");
        open("&File", "&Contact Categories");
        open("&File", "C&lipboard Categories");
        // Asking for Contacts a second time leaves one ContactListWindow, which is counted below.
        open("&Lists", "&Contacts"); // raises the one already open
        // Another list window asked for while these are open is opened, not mistaken for one.
        open("&File", "&Holidays");
        // Holiday windows are counted by dialog title. Exactly one shows that the Holidays request
        // opened its own window even while the other lists were open.
        int holidayWindows = 0;
        for (const auto* window : frame.findChildren<QDialog*>()) {
            holidayWindows += window->windowTitle() == QStringLiteral("Holidays") ? 1 : 0;
        }
        EXPECT_EQ(holidayWindows, 1);
        EXPECT_EQ(frame.findChildren<ContactListWindow*>().size(), 1);
        EXPECT_EQ(frame.findChildren<ToDoListWindow*>().size(), 1);
        EXPECT_EQ(frame.findChildren<MessageListWindow*>().size(), 1);
        std::vector<std::string> titles;
        for (const auto* window : frame.findChildren<CategoryListWindow*>()) {
            titles.push_back(window->windowTitle().toStdString());
        }
        std::sort(titles.begin(), titles.end());
        // The three category menu items each opened a CategoryListWindow with its own title. The
        // titles are sorted so the order of findChildren does not matter.
        EXPECT_EQ(titles, (std::vector<std::string>{"Clipboard Categories", "Contact Categories",
                                                    "Task Categories"}));
        frame.shutdown();
    }
    ShutdownFrame(runtime);
}

} // namespace
} // namespace vt
