/*
 * Implements the message dialog. The constructor fills the type, contact and category lists from
 * fixed choices and from the store, and loads each field from the record. m_contactIds runs
 * parallel to the contact list, with 0 for the blank first entry, so a list index maps to a
 * ClientID. Ok copies the widgets into a copy of the record and saves it. Only a successful save
 * replaces the kept record and closes the dialog. A store error while loading is shown and leaves
 * the lists partly filled; a store error on save keeps the dialog open.
 */
#include "ui/message_form.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "organiser/category_lists.hpp"
#include "organiser/contact_rules.hpp"
#include "organiser/message_rules.hpp"
#include "store/table.hpp"
#include "ui/organiser_window_support.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {
namespace {

// Width limit given to each single-line field.
constexpr int kFieldWidth = 255;
// Limit applied to the message text when it is saved.
constexpr int kTextWidth = 10000;

} // namespace

MessageForm::MessageForm(Runtime& runtime, MessageRecord message, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_message(std::move(message)) {
    namespace t = organiser_window_texts;
    // RowId 0 marks a message not yet stored, which gets the new-message title.
    setWindowTitle(qtText(m_message.RowId == 0 ? t::kNewMessageTitle : t::kMessageTitle));

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("MessageType"));
    for (const auto type : MessageTypeChoices()) {
        m_type->addItem(qtText(type));
    }
    // Trailing blanks are cut so that a padded stored value still matches a choice. A type not
    // among the choices is added so that it is kept rather than lost.
    const QString type = qtText(clipTrailingBlanks(m_message.MessageType));
    if (m_type->findText(type) < 0) {
        m_type->addItem(type);
    }
    m_type->setCurrentText(type);

    m_contact = new QComboBox(this);
    m_contact->setObjectName(QStringLiteral("ContactID"));
    // Blank first entry for no contact, paired with ID 0 in m_contactIds.
    m_contact->addItem(QString());
    m_contactIds.push_back(0);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("ContactCategory"));
    m_category->addItem(QString());
    try {
        // Contacts are listed in the order of the KEYLASTNAME cursor.
        auto cursor = Table<ContactRecord>(*runtime.store).cursor("KEYLASTNAME");
        while (auto contact = cursor.next()) {
            m_contact->addItem(qtText(ContactFullName(*contact)));
            m_contactIds.push_back(contact->ClientID);
            // Selects the stored contact. A ContactID of 0 leaves the blank entry selected.
            if (contact->ClientID == m_message.ContactID && m_message.ContactID != 0) {
                m_contact->setCurrentIndex(m_contact->count() - 1);
            }
        }
        for (const auto& name : CategoryNames(*runtime.store, CategoryList::Contact)) {
            m_category->addItem(qtText(name));
        }
    } catch (const StoreError& error) {
        // The lists keep whatever was added before the error.
        ShowStoreError(runtime.platform.dialogs, error);
    }
    // An unknown stored category is added so that it survives a save unchanged.
    const QString category = qtText(clipTrailingBlanks(m_message.ContactCategory));
    if (m_category->findText(category) < 0) {
        m_category->addItem(category);
    }
    m_category->setCurrentText(category);

    m_to = OrganiserLineEdit(m_message.EmailTo, kFieldWidth, "EmailTo", this);
    m_toName = OrganiserLineEdit(m_message.EmailToName, kFieldWidth, "EmailToName", this);
    m_cc = OrganiserLineEdit(m_message.CC, kFieldWidth, "CC", this);
    m_bcc = OrganiserLineEdit(m_message.BCC, kFieldWidth, "BCC", this);
    m_subject = OrganiserLineEdit(m_message.Subject, kFieldWidth, "Subject", this);
    m_attachment = OrganiserLineEdit(m_message.Attachment, kFieldWidth, "Attachment", this);
    auto* browse = OrganiserButton("...", "chooseAttachment", this);
    browse->setToolTip(qtText(t::kSelectAttachmentTitle));
    connect(browse, &QPushButton::clicked, this, &MessageForm::chooseAttachment);
    auto* attachmentRow = new QHBoxLayout;
    attachmentRow->addWidget(m_attachment);
    attachmentRow->addWidget(browse);
    m_text = new QPlainTextEdit(qtText(clipTrailingBlanks(m_message.MESSAGE)), this);
    m_text->setObjectName(QStringLiteral("MESSAGE"));
    // activated fires only on a user choice, so setting the index above does not overwrite the
    // stored address.
    connect(m_contact, &QComboBox::activated, this, &MessageForm::contactChosen);
    connect(m_type, &QComboBox::currentTextChanged, this, [this] { typeChosen(); });
    // Sets the initial enabled state of the category list to match the loaded type.
    typeChosen();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("T&ype:"), m_type);
    form->addRow(QStringLiteral("C&ontact:"), m_contact);
    form->addRow(QStringLiteral("&To:"), m_to);
    form->addRow(QStringLiteral("&Name:"), m_toName);
    form->addRow(QStringLiteral("Contact ca&tegory:"), m_category);
    form->addRow(QStringLiteral("&Cc:"), m_cc);
    form->addRow(QStringLiteral("&Bcc:"), m_bcc);
    form->addRow(QStringLiteral("&Subject:"), m_subject);
    form->addRow(QStringLiteral("&Attachment:"), attachmentRow);
    form->addRow(QStringLiteral("&Message:"), m_text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &MessageForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void MessageForm::typeChosen() {
    // Only a mass mailing goes to a contact category.
    m_category->setEnabled(MessageKindOf(utf8(m_type->currentText())) == MessageKind::MassMailing);
}

void MessageForm::contactChosen(int index) {
    // Index 0 (the blank entry), -1 and out-of-range indexes leave the fields unchanged.
    if (index <= 0 || index >= static_cast<int>(m_contactIds.size())) {
        return;
    }
    try {
        if (const auto contact =
                FindContact(*m_runtime.store, m_contactIds[static_cast<std::size_t>(index)])) {
            // AddressMessageTo fills a fresh record. Only its address and name are copied into the
            // form, so the other edits stay as they are.
            MessageRecord addressed;
            AddressMessageTo(addressed, *contact);
            m_to->setText(qtText(clipTrailingBlanks(addressed.EmailTo)));
            m_toName->setText(qtText(addressed.EmailToName));
        }
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
    }
}

void MessageForm::chooseAttachment() {
    namespace t = organiser_window_texts;
    // The chooser starts in the data folder. A cancelled choice leaves the attachment unchanged.
    if (const auto file = m_runtime.platform.dialogs.chooseOpenFile(
            std::string(t::kSelectAttachmentTitle), m_runtime.dataFolder.string(),
            "All files (*)")) {
        m_attachment->setText(qtText(*file));
    }
}

void MessageForm::accept() {
    MessageRecord edited = m_message;
    edited.MessageType = utf8(m_type->currentText());
    const int contact = m_contact->currentIndex();
    // Index 0 (blank) or -1 (nothing selected) stores ContactID 0.
    edited.ContactID = contact > 0 ? m_contactIds[static_cast<std::size_t>(contact)] : 0;
    edited.EmailTo = utf8(m_to->text());
    edited.EmailToName = utf8(m_toName->text());
    edited.ContactCategory = utf8(m_category->currentText());
    edited.CC = utf8(m_cc->text());
    edited.BCC = utf8(m_bcc->text());
    edited.Subject = utf8(m_subject->text());
    edited.Attachment = utf8(m_attachment->text());
    // The text is cut to kTextWidth.
    edited.MESSAGE = std::string(cutToWidth(utf8(m_text->toPlainText()), kTextWidth));
    try {
        SaveMessage(*m_runtime.store, edited);
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
        return;
    }
    // The record is replaced only after SaveMessage succeeds, so message() keeps the last saved
    // version.
    m_message = edited;
    QDialog::accept();
}

} // namespace vt
