/*
 * A smaller modal picker that lists the script templates in the order chosen in a combo box and
 * returns the WIZ_ID of the chosen one. m_ids holds one id per row in row order, which is how
 * selected() turns the current row into an id. Changing the order rereads the list and always
 * selects the first row, so the previous choice is not kept.
 */
#include "ui/script_template_picker.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "store/script_template_record.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vt {
namespace {

// Drops trailing blanks and decodes the rest as UTF-8 with an explicit length, since a string_view
// need not be null-terminated.
QString clipped(const std::string& text) {
    const auto view = clipTrailingBlanks(text);
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

} // namespace

// Gives nullopt when the dialog is cancelled, otherwise the id of the selected row.
std::optional<std::int32_t> PickScriptTemplate(QWidget* parent, Runtime& runtime) {
    ScriptTemplatePicker picker(runtime, parent);
    if (picker.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return picker.selected();
}

ScriptTemplatePicker::ScriptTemplatePicker(Runtime& runtime, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime) {
    setWindowTitle("Script Templates");
    m_order = new QComboBox(this);
    m_order->setObjectName("order");
    m_order->addItem("By description", "K_DESCRIPTION");
    m_order->addItem("By file name", "K_DOSFILENAME");
    m_rows = new QTreeWidget(this);
    m_rows->setObjectName("templates");
    m_rows->setRootIsDecorated(false);
    m_rows->setHeaderLabels({"Description", "File name"});
    m_rows->header()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    auto* select = buttons->addButton("&Select", QDialogButtonBox::AcceptRole);
    select->setObjectName("select");
    // Select has the accept role, so it reaches this handler; without a selected row the dialog
    // stays open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (selected()) {
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click accepts at once; the double-clicked row is normally the current one.
    connect(m_rows, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(m_order, &QComboBox::currentIndexChanged, this, [this] { reload(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_order);
    layout->addWidget(m_rows, 1);
    layout->addWidget(buttons);
    resize(560, 360);
    reload();
}

std::optional<std::int32_t> ScriptTemplatePicker::selected() const {
    const auto* row = m_rows->currentItem();
    if (row == nullptr) {
        return std::nullopt;
    }
    const auto index = m_rows->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row));
    // Rejects an index of -1 or one past the ids read.
    if (index < 0 || static_cast<std::size_t>(index) >= m_ids.size()) {
        return std::nullopt;
    }
    return m_ids[static_cast<std::size_t>(index)];
}

void ScriptTemplatePicker::reload() {
    m_rows->clear();
    m_ids.clear();
    if (!m_runtime.store) {
        return;
    }
    // A read error leaves the rows read so far and shows the message.
    try {
        auto cursor = Table<ScriptTemplateRecord>(*m_runtime.store)
                          .cursor(m_order->currentData().toString().toStdString());
        while (auto entry = cursor.next()) {
            auto* row = new QTreeWidgetItem(m_rows);
            row->setText(0, clipped(entry->Description));
            row->setText(1, clipped(entry->DOSFilename));
            m_ids.push_back(entry->WIZ_ID);
        }
    } catch (const StoreError& error) {
        m_runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
    }
    // Selects the first row so Select works without a click; an empty list keeps no selection.
    if (m_rows->topLevelItemCount() > 0) {
        m_rows->setCurrentItem(m_rows->topLevelItem(0));
    }
}

} // namespace vt
