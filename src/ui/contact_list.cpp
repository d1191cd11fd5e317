/*
 * A dialog listing contacts through a RecordList, which reads them from the store by the
 * KEYLASTNAME key and writes each one into a six-column tree row with writeRow. Insert and Change
 * open a ContactForm through runForm, together with a function that reads the saved contact's
 * RowId. The tree's activation callback runs Change too. Delete asks first, naming the contact,
 * and then removes it with RemoveContact. OpenContacts raises an already open list found by
 * RaiseOpenWindow instead of creating a second one.
 */
#include "ui/contact_list.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "organiser/contact_rules.hpp"
#include "ui/contact_form.hpp"
#include "ui/organiser_window_support.hpp"

#include <QTreeWidget>

namespace vt {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 400;

// Column order must match the header labels given to MakeRecordTree; every text passes through
// clippedText.
void writeRow(QTreeWidgetItem& item, const ContactRecord& contact) {
    item.setText(0, clippedText(contact.LastName));
    item.setText(1, clippedText(contact.FirstName));
    item.setText(2, clippedText(contact.Company));
    item.setText(3, clippedText(contact.WorkDayPhone));
    item.setText(4, clippedText(contact.ContactCategory));
    item.setText(5, clippedText(contact.Email));
}

} // namespace

ContactListWindow::ContactListWindow(Runtime& runtime, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_records(MakeRecordTree(this, "contacts",
                               {QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                QStringLiteral("Company"), QStringLiteral("Work Phone"),
                                QStringLiteral("Category"), QStringLiteral("E-mail")},
                               ColumnSizing::AllToContents, [this] { changeContact(); }),
                *runtime.store, "KEYLASTNAME", runtime.platform.dialogs, writeRow) {
    setWindowTitle(qtText(organiser_window_texts::kContactsTitle));
    LayOutRecordList(*this, m_records.list(), {},
                     EditCommands([this] { insertContact(); }, [this] { changeContact(); },
                                  [this] { deleteContact(); }),
                     QSize(kWidth, kHeight));
    // Fills the list at construction; keepRowId 0 asks for no particular contact to stay selected.
    reload();
}

void ContactListWindow::reload(std::int64_t keepRowId) {
    m_records.reload(keepRowId);
}

void ContactListWindow::insertContact() {
    // NewContact supplies the starting record; RowId is read back from the form after it closes,
    // so a saved new contact can be found by its stored position.
    ContactForm form(m_runtime, NewContact(), this);
    m_records.runForm(form, [](const ContactForm& done) { return done.contact().RowId; });
}

void ContactListWindow::changeContact() {
    // Nothing happens when no contact is selected.
    if (const ContactRecord* contact = m_records.selected()) {
        ContactForm form(m_runtime, *contact, this);
        m_records.runForm(form, [](const ContactForm& done) { return done.contact().RowId; });
    }
}

void ContactListWindow::deleteContact() {
    namespace t = organiser_window_texts;
    m_records.removeSelected(
        std::string(t::kDeleteTitle),
        [](const ContactRecord& contact) {
            // The prompt is kDeletePrompt followed by the contact's full name in quotes and a
            // question mark.
            return std::string(t::kDeletePrompt) + "\"" + ContactFullName(contact) + "\"?";
        },
        RemoveContact);
}

void OpenContacts(QWidget* parent, Runtime& runtime) {
    if (!RaiseOpenWindow<ContactListWindow>(parent)) {
        ShowOwnWindow(new ContactListWindow(runtime, parent));
    }
}

} // namespace vt
