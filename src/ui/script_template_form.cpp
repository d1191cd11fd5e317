/*
 * A dialog that edits one script template's description and file name and lists its items, read
 * from the store by the template's WIZ_ID. The fields reach the store only through write(), which
 * OK runs via accept(). The item commands first call ensureWritten(), so a new template is saved
 * before its items are touched. m_copyFrom is passed to each save until one succeeds and then set
 * to 0, and m_writtenHere marks a record this form created so that reject() can delete it again.
 */
#include "ui/script_template_form.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "script/script_item_description.hpp"
#include "script/script_items.hpp"
#include "scripttext/owned_items.hpp"
#include "scripttext/script_exchange.hpp"
#include "scripttext/script_template_store.hpp"
#include "scripttext/script_templates.hpp"
#include "store/store_error.hpp"
#include "ui/progress_window.hpp"
#include "ui/qt_text.hpp"
#include "ui/script_text_window.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vt {
namespace {

// Maximum lengths of the description and file-name edits.
constexpr int kDescriptionWidth = 60;
constexpr int kFileNameWidth = 255;

} // namespace

ScriptTemplateForm::ScriptTemplateForm(Runtime& runtime, ScriptTemplateRecord entry,
                                       std::int32_t copyFrom, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_record(std::move(entry))
    , m_copyFrom(copyFrom) {
    // RowId 0 marks a record that has not been stored yet.
    setWindowTitle(m_record.RowId == 0 ? "New Script Template" : "Change Script Template");
    m_description = new QLineEdit(clippedText(m_record.Description), this);
    m_description->setObjectName("description");
    m_description->setMaxLength(kDescriptionWidth);
    m_fileName = new QLineEdit(clippedText(m_record.DOSFilename), this);
    m_fileName->setObjectName("fileName");
    m_fileName->setMaxLength(kFileNameWidth);
    auto* browse = new QPushButton("...", this);
    browse->setObjectName("browse");
    connect(browse, &QPushButton::clicked, this, [this] { chooseFile(); });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(browse);
    auto* fields = new QFormLayout;
    fields->addRow("&Description:", m_description);
    fields->addRow("&File name:", fileRow);

    m_items = new QTreeWidget(this);
    m_items->setObjectName("items");
    m_items->setRootIsDecorated(false);
    m_items->setHeaderLabels({"Seq", "Action", "Description"});
    m_items->header()->setStretchLastSection(true);

    auto* itemButtons = new QVBoxLayout;
    auto add = [&](const char* label, const char* name, auto action) {
        auto* button = new QPushButton(label, this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, action);
        itemButtons->addWidget(button);
    };
    add("Edit as &Text...", "editAsText", [this] { editItemsAsText(); });
    add("E&xport...", "export", [this] { exportItems(); });
    add("I&mport...", "import", [this] { importItems(); });
    add("C&lear All", "clearAll", [this] { clearItems(); });
    itemButtons->addStretch();
    auto* itemsRow = new QHBoxLayout;
    itemsRow->addWidget(m_items, 1);
    itemsRow->addLayout(itemButtons);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ScriptTemplateForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ScriptTemplateForm::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(itemsRow, 1);
    layout->addWidget(buttons);
    resize(680, 420);
    reloadItems();
}

// Copies the edits into m_record and saves it; a refused save or a store error returns false,
// which keeps the dialog open.
bool ScriptTemplateForm::write() {
    if (!m_runtime.store) {
        return false;
    }
    m_record.Description = m_description->text().toStdString();
    m_record.DOSFilename = m_fileName->text().toStdString();
    // Taken before the save, so it tells whether the record was new when this write began.
    const bool isNew = m_record.RowId == 0;
    try {
        if (!SaveScriptTemplate(*m_runtime.store, m_record, m_copyFrom,
                                m_runtime.platform.dialogs)) {
            return false;
        }
    } catch (const StoreError& error) {
        m_runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
        return false;
    }
    // The items were copied with the first write.
    m_copyFrom = 0;
    // Once set it stays set, so a later write of the same record cannot clear it.
    m_writtenHere = m_writtenHere || isNew;
    return true;
}

// A stored record needs no write; otherwise the current field text is saved, so a save that is
// refused (for example over the required description) stops the command here.
bool ScriptTemplateForm::ensureWritten() {
    if (m_record.RowId != 0) {
        return true;
    }
    if (!write()) {
        return false;
    }
    // Rereads the items after the first write, since copying from m_copyFrom can have given the
    // template items.
    reloadItems();
    return true;
}

void ScriptTemplateForm::reloadItems() {
    m_items->clear();
    // With WIZ_ID 0 there is no template to own items, so the list stays empty.
    if (!m_runtime.store || m_record.WIZ_ID == 0) {
        return;
    }
    try {
        // A store error partway through leaves the rows read so far in place and shows the
        // message.
        for (const auto& item :
             OwnedItems(*m_runtime.store, ScriptOwner::Template, m_record.WIZ_ID)) {
            auto* row = new QTreeWidgetItem(m_items);
            row->setText(0, QString::number(item.Sequence));
            row->setText(1, clippedText(item.Action));
            row->setText(2, QString::fromStdString(DescribeScriptItem(item)));
        }
    } catch (const StoreError& error) {
        m_runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
    }
}

void ScriptTemplateForm::editItemsAsText() {
    if (!ensureWritten()) {
        return;
    }
    OpenScriptText(this, m_runtime, ScriptOwner::Template, m_record.WIZ_ID);
    reloadItems();
}

void ScriptTemplateForm::exportItems() {
    if (!ensureWritten()) {
        return;
    }
    ProgressWindow progress(this, "Exporting Script Items");
    // Shares the runtime's last exchange file name with the task script list.
    if (auto name =
            ExportScript(*m_runtime.store, ScriptOwner::Template, m_record.WIZ_ID,
                         m_runtime.exchangeFileName, m_runtime.platform.dialogs, progress.sink())) {
        m_runtime.exchangeFileName = std::move(*name);
    }
}

void ScriptTemplateForm::importItems() {
    if (!ensureWritten()) {
        return;
    }
    ProgressWindow progress(this, "Importing Script Items");
    if (auto name =
            ImportScript(*m_runtime.store, ScriptOwner::Template, m_record.WIZ_ID,
                         m_runtime.exchangeFileName, m_runtime.platform.dialogs, progress.sink())) {
        m_runtime.exchangeFileName = std::move(*name);
    }
    // Rereads even when the import returned no name, since the store was already written to by
    // ensureWritten.
    reloadItems();
}

void ScriptTemplateForm::clearItems() {
    // Unlike the other item commands this one does not write a new template, because a template
    // that does not exist yet has no items to clear.
    if (!m_runtime.store || m_record.WIZ_ID == 0) {
        return;
    }
    namespace t = script_items_texts;
    // Uses the same question texts as clearing a task's items; No is the default answer.
    if (m_runtime.platform.dialogs.ask(std::string(t::kClearAllTitle),
                                       std::string(t::kClearAllQuestion), Choice::YesNo,
                                       Answer::No) != Answer::Yes) {
        return;
    }
    try {
        // The progress window is scoped inside the try, so it closes before any error message
        // appears.
        ProgressWindow progress(this, "Deleting Script");
        DeleteScriptTemplateDetails(*m_runtime.store, m_record.WIZ_ID, progress.sink());
    } catch (const StoreError& error) {
        m_runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
    }
    reloadItems();
}

void ScriptTemplateForm::chooseFile() {
    // The dialog starts from the current field text; a cancelled choice leaves the field
    // unchanged.
    if (const auto file = m_runtime.platform.dialogs.chooseOpenFile(
            "Script File", m_fileName->text().toStdString(), "VT Script Files (*.vts)")) {
        m_fileName->setText(QString::fromStdString(*file));
    }
}

// OK closes only after a successful write; otherwise the form stays open with its edits.
void ScriptTemplateForm::accept() {
    if (write()) {
        QDialog::accept();
    }
}

void ScriptTemplateForm::reject() {
    // Deletes the record this form created; a store error is reported but the dialog still closes.
    if (m_writtenHere && m_runtime.store) {
        // A new template written only so its items could be edited goes back on Cancel.
        try {
            DeleteScriptTemplate(*m_runtime.store, m_record);
        } catch (const StoreError& error) {
            m_runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
        }
    }
    QDialog::reject();
}

} // namespace vt
