/*
 * Builds a tabbed dialog that edits one contact: General holds one line edit for each kFields
 * entry plus the category and default-contact boxes, Details holds a label/value table, and Notes
 * holds a plain text box. Construction reads each field through the member pointers in kFields,
 * and accept writes back through the same pointers, so a row added to kFields is both shown and
 * saved. Store errors while loading are reported and leave the form usable. accept saves the
 * contact and its detail lines in one call, and only updates m_contact and closes when that save
 * succeeds.
 */
#include "ui/contact_form.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "organiser/category_lists.hpp"
#include "organiser/contact_rules.hpp"
#include "ui/organiser_window_support.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vt {
namespace {

// These are the lengths cutToWidth applies when accept builds the records; the notes box and the
// table cells themselves accept longer text.
constexpr int kNotesWidth = 1024;
constexpr int kLabelWidth = 30;
constexpr int kValueWidth = 90;

// One General-tab field: its object name, which is also the m_fields key used by field() and
// accept; its label, where & marks the shortcut; the width given to OrganiserLineEdit; and the
// ContactRecord member it edits.
struct FieldSpec {
    const char* name;
    const char* label;
    int width;
    std::string ContactRecord::*member;
};

// Row order on the General tab follows this table; the two extra address lines have empty labels
// so they sit under "Address:" without a caption.
constexpr FieldSpec kFields[] = {
    {"LastName", "&Last name:", 40, &ContactRecord::LastName},
    {"FirstName", "&First name:", 20, &ContactRecord::FirstName},
    {"Company", "C&ompany:", 40, &ContactRecord::Company},
    {"AddressLine1", "&Address:", 40, &ContactRecord::AddressLine1},
    {"AddressLine2", "", 40, &ContactRecord::AddressLine2},
    {"AddressLine3", "", 40, &ContactRecord::AddressLine3},
    {"PostalCode", "&Postal code:", 10, &ContactRecord::PostalCode},
    {"WorkDayPhone", "&Work phone:", 20, &ContactRecord::WorkDayPhone},
    {"HomeEveningPhone", "&Home phone:", 20, &ContactRecord::HomeEveningPhone},
    {"OtherPhone", "O&ther phone:", 20, &ContactRecord::OtherPhone},
    {"Fax", "Fa&x:", 20, &ContactRecord::Fax},
    {"Email", "&E-mail:", 80, &ContactRecord::Email},
    {"WebSite", "We&b site:", 90, &ContactRecord::WebSite},
};

// Table cells show stored text without its trailing blanks.
QTableWidgetItem* cell(const std::string& text) {
    return new QTableWidgetItem(qtText(clipTrailingBlanks(text)));
}

} // namespace

ContactForm::ContactForm(Runtime& runtime, ContactRecord contact, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_contact(std::move(contact)) {
    namespace t = organiser_window_texts;
    // RowId 0 marks a contact not yet stored; it picks the new-contact title and, further down,
    // skips reading detail lines.
    setWindowTitle(qtText(m_contact.RowId == 0 ? t::kNewContactTitle : t::kContactTitle));

    auto* general = new QWidget(this);
    auto* form = new QFormLayout(general);
    for (const auto& spec : kFields) {
        QLineEdit* edit = OrganiserLineEdit(m_contact.*spec.member, spec.width, spec.name, general);
        m_fields.emplace(spec.name, edit);
        form->addRow(QString::fromUtf8(spec.label), edit);
    }
    m_category = new QComboBox(general);
    m_category->setObjectName(QStringLiteral("ContactCategory"));
    m_category->setEditable(true);
    // The empty first item lets a contact have no category.
    m_category->addItem(QString());
    // If the store fails while category names are read, the error is shown and only the items
    // added so far remain; the box stays editable, so a category can still be typed.
    try {
        for (const auto& name : CategoryNames(*runtime.store, CategoryList::Contact)) {
            m_category->addItem(qtText(name));
        }
    } catch (const StoreError& error) {
        ShowStoreError(runtime.platform.dialogs, error);
    }
    m_category->setCurrentText(qtText(clipTrailingBlanks(m_contact.ContactCategory)));
    // Typed categories are limited to kCategoryWidth characters.
    m_category->lineEdit()->setMaxLength(static_cast<int>(kCategoryWidth));
    form->addRow(QStringLiteral("Ca&tegory:"), m_category);
    m_default = new QComboBox(general);
    m_default->setObjectName(QStringLiteral("DefaultContact"));
    for (const auto choice : DefaultContactChoices()) {
        m_default->addItem(qtText(choice));
    }
    const QString chosen = qtText(clipTrailingBlanks(m_contact.DefaultContact));
    // A stored value that is not among the standard choices is added as an item, so setCurrentText
    // can select it and accept writes it back unchanged instead of replacing it.
    if (m_default->findText(chosen) < 0) {
        m_default->addItem(chosen);
    }
    m_default->setCurrentText(chosen);
    form->addRow(QStringLiteral("&Default:"), m_default);

    auto* detailsPage = new QWidget(this);
    m_details = new QTableWidget(0, 2, detailsPage);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setHorizontalHeaderLabels({QStringLiteral("Label"), QStringLiteral("Value")});
    m_details->horizontalHeader()->setStretchLastSection(true);
    if (m_contact.RowId != 0) {
        try {
            // Detail lines are looked up by ClientID, not by RowId.
            for (const auto& detail : ContactDetails(*runtime.store, m_contact.ClientID)) {
                const int row = m_details->rowCount();
                m_details->insertRow(row);
                m_details->setItem(row, 0, cell(detail.DataLabel));
                m_details->setItem(row, 1, cell(detail.DataValue));
            }
        } catch (const StoreError& error) {
            ShowStoreError(runtime.platform.dialogs, error);
        }
    }
    auto* add = OrganiserButton("&Add line", "addDetail", detailsPage);
    auto* remove = OrganiserButton("&Remove line", "removeDetail", detailsPage);
    connect(add, &QPushButton::clicked, this, &ContactForm::addDetail);
    connect(remove, &QPushButton::clicked, this, &ContactForm::removeDetail);
    auto* detailButtons = new QHBoxLayout;
    detailButtons->addWidget(add);
    detailButtons->addWidget(remove);
    detailButtons->addStretch();
    auto* detailsLayout = new QVBoxLayout(detailsPage);
    detailsLayout->addWidget(m_details);
    detailsLayout->addLayout(detailButtons);

    m_notes = new QPlainTextEdit(qtText(clipTrailingBlanks(m_contact.Notes)), this);
    m_notes->setObjectName(QStringLiteral("Notes"));

    auto* tabs = new QTabWidget(this);
    tabs->addTab(general, QStringLiteral("&General"));
    tabs->addTab(detailsPage, QStringLiteral("De&tails"));
    tabs->addTab(m_notes, QStringLiteral("&Notes"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ContactForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

QLineEdit* ContactForm::field(const std::string& name) const {
    const auto found = m_fields.find(name);
    return found == m_fields.end() ? nullptr : found->second;
}

void ContactForm::addDetail() {
    const int row = m_details->rowCount();
    m_details->insertRow(row);
    // Both cells get items at once, so editItem has an item to open.
    m_details->setItem(row, 0, new QTableWidgetItem);
    m_details->setItem(row, 1, new QTableWidgetItem);
    m_details->setCurrentCell(row, 0);
    m_details->editItem(m_details->item(row, 0));
}

void ContactForm::removeDetail() {
    const int row = m_details->currentRow();
    // currentRow is -1 when no row is current; then nothing is removed.
    if (row >= 0) {
        m_details->removeRow(row);
    }
}

void ContactForm::accept() {
    // The edits go into a copy, so contact() still returns the last saved state if saving fails.
    ContactRecord edited = m_contact;
    for (const auto& spec : kFields) {
        // at() cannot miss here, because the constructor inserted every kFields name into
        // m_fields.
        edited.*spec.member = utf8(m_fields.at(spec.name)->text());
    }
    edited.ContactCategory = utf8(m_category->currentText());
    edited.DefaultContact = utf8(m_default->currentText());
    edited.Notes = std::string(cutToWidth(utf8(m_notes->toPlainText()), kNotesWidth));
    std::vector<ContactDetailRecord> lines;
    for (int row = 0; row < m_details->rowCount(); ++row) {
        ContactDetailRecord detail;
        const auto text = [&](int column) {
            const QTableWidgetItem* item = m_details->item(row, column);
            // A cell without an item reads as empty text.
            return item ? utf8(item->text()) : std::string();
        };
        detail.DataLabel = std::string(cutToWidth(text(0), kLabelWidth));
        detail.DataValue = std::string(cutToWidth(text(1), kValueWidth));
        // A line left empty on both sides is no line.
        if (!clipTrailingBlanks(detail.DataLabel).empty() ||
            !clipTrailingBlanks(detail.DataValue).empty()) {
            lines.push_back(std::move(detail));
        }
    }
    try {
        // The contact and the kept lines are saved together; the lines are moved because they are
        // not used afterwards.
        SaveContact(*m_runtime.store, edited, std::move(lines));
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
        // On failure the form stays open with the user's edits, so the user can try again or
        // cancel.
        return;
    }
    // m_contact is updated only after a successful save, so contact() never reports unsaved edits.
    m_contact = edited;
    QDialog::accept();
}

} // namespace vt
