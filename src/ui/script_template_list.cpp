/*
 * A modal dialog that lists the script templates in the order chosen in a combo box, in one of two
 * modes. m_templates holds the records in row order, so selectedRecord() maps the current row to
 * its record by position. In Select mode a Select button and a double click accept the dialog, and
 * PickScriptTemplate then reads selected(); in Browse mode a double click opens the template form.
 * Insert, Change and Copy open a ScriptTemplateForm and then reload, keeping the template they
 * touched selected.
 */
#include "ui/script_template_list.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "scripttext/script_template_store.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "ui/qt_text.hpp"
#include "ui/script_template_form.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vt {

// Runs in Select mode; Close or Escape rejects the dialog, which gives nullopt.
std::optional<std::int32_t> PickScriptTemplate(QWidget* parent, Runtime& runtime) {
    ScriptTemplateList list(runtime, ScriptTemplateList::Mode::Select, parent);
    if (list.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return list.selected();
}

void BrowseScriptTemplates(QWidget* parent, Runtime& runtime) {
    ScriptTemplateList list(runtime, ScriptTemplateList::Mode::Browse, parent);
    list.exec();
}

ScriptTemplateList::ScriptTemplateList(Runtime& runtime, Mode mode, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime) {
    setWindowTitle("Script Templates");
    m_order = new QComboBox(this);
    m_order->setObjectName("order");
    // The item data is the key name handed to the table cursor in reload.
    m_order->addItem("By description", "K_DESCRIPTION");
    m_order->addItem("By file name", "K_DOSFILENAME");
    m_rows = new QTreeWidget(this);
    m_rows->setObjectName("templates");
    m_rows->setRootIsDecorated(false);
    m_rows->setHeaderLabels({"Description", "File name"});
    m_rows->header()->setStretchLastSection(true);

    auto* buttons = new QVBoxLayout;
    auto add = [&](const char* label, const char* name, auto action) {
        auto* button = new QPushButton(label, this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
        // Returns the button so the caller can make it the default or keep it.
        return button;
    };
    if (mode == Mode::Select) {
        add("&Select", "select", [this] {
            if (selected()) {
                accept();
            }
        })->setDefault(true);
        connect(m_rows, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    } else {
        connect(m_rows, &QTreeWidget::itemDoubleClicked, this, [this] { changeTemplate(); });
    }
    add("&Insert", "insert", [this] { insertTemplate(); });
    add("&Change", "change", [this] { changeTemplate(); });
    add("&Delete", "delete", [this] { deleteTemplate(); });
    // Kept so reload can enable it only while the list holds a template.
    m_copy = add("Cop&y", "copy", [this] { copyTemplate(); });
    buttons->addStretch();
    add("Cl&ose", "close", [this] { reject(); });
    // Rereads in the new order and keeps the same template selected by WIZ_ID; with no selection
    // value_or(0) falls back to the first row.
    connect(m_order, &QComboBox::currentIndexChanged, this, [this] {
        const auto current = selected();
        reload(current.value_or(0));
    });

    auto* lists = new QVBoxLayout;
    lists->addWidget(m_order);
    lists->addWidget(m_rows, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(620, 380);
    reload();
}

std::optional<ScriptTemplateRecord> ScriptTemplateList::selectedRecord() const {
    const auto* row = m_rows->currentItem();
    if (row == nullptr) {
        return std::nullopt;
    }
    const auto index = m_rows->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row));
    // Rejects an index of -1 or one past the records read.
    if (index < 0 || static_cast<std::size_t>(index) >= m_templates.size()) {
        return std::nullopt;
    }
    // Returned by value, so the record stays usable after the form runs and reload clears
    // m_templates.
    return m_templates[static_cast<std::size_t>(index)];
}

std::optional<std::int32_t> ScriptTemplateList::selected() const {
    const auto entry = selectedRecord();
    return entry ? std::optional(entry->WIZ_ID) : std::nullopt;
}

void ScriptTemplateList::select(std::int32_t id) {
    for (std::size_t i = 0; i < m_templates.size(); ++i) {
        if (m_templates[i].WIZ_ID == id) {
            m_rows->setCurrentItem(m_rows->topLevelItem(static_cast<int>(i)));
            return;
        }
    }
    if (m_rows->topLevelItemCount() > 0) {
        m_rows->setCurrentItem(m_rows->topLevelItem(0));
    }
}

void ScriptTemplateList::reload(std::int32_t id) {
    m_rows->clear();
    m_templates.clear();
    // With no store the list stays empty and Copy is disabled.
    if (m_runtime.store) {
        try {
            auto cursor = Table<ScriptTemplateRecord>(*m_runtime.store)
                              .cursor(m_order->currentData().toString().toStdString());
            while (auto entry = cursor.next()) {
                auto* row = new QTreeWidgetItem(m_rows);
                row->setText(0, clippedText(entry->Description));
                row->setText(1, clippedText(entry->DOSFilename));
                m_templates.push_back(std::move(*entry));
            }
        } catch (const StoreError& error) {
            m_runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
        }
    }
    // Also runs after a read error, so Copy reflects only the rows actually read.
    m_copy->setEnabled(!m_templates.empty());
    select(id);
}

void ScriptTemplateList::insertTemplate() {
    // A default record with RowId 0 and no copy source opens the form for a new template.
    ScriptTemplateForm form(m_runtime, ScriptTemplateRecord{}, 0, this);
    if (form.exec() == QDialog::Accepted) {
        reload(form.record().WIZ_ID);
    }
}

void ScriptTemplateList::changeTemplate() {
    const auto entry = selectedRecord();
    if (!entry) {
        return;
    }
    ScriptTemplateForm form(m_runtime, *entry, 0, this);
    // Rereads whatever the result, since item commands in the form write to the store even when it
    // is cancelled.
    form.exec();
    reload(entry->WIZ_ID);
}

void ScriptTemplateList::deleteTemplate() {
    const auto entry = selectedRecord();
    if (!entry || !m_runtime.store) {
        return;
    }
    // Trailing blanks are clipped so the quoted description ends at its last character.
    const auto question = "Delete the template \"" +
                          std::string(clipTrailingBlanks(entry->Description)) +
                          "\" and its script items?";
    if (m_runtime.platform.dialogs.ask("Delete Template", question, Choice::YesNo, Answer::No) !=
        Answer::Yes) {
        return;
    }
    try {
        DeleteScriptTemplate(*m_runtime.store, *entry);
    } catch (const StoreError& error) {
        m_runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
    }
    reload();
}

void ScriptTemplateList::copyTemplate() {
    const auto source = selectedRecord();
    if (!source) {
        return;
    }
    // A fresh record, so the form treats it as new; passing the source's WIZ_ID as copyFrom makes
    // its first save take the source's items.
    ScriptTemplateRecord copy;
    copy.Description = source->Description;
    copy.DOSFilename = source->DOSFilename;
    ScriptTemplateForm form(m_runtime, copy, source->WIZ_ID, this);
    if (form.exec() == QDialog::Accepted) {
        reload(form.record().WIZ_ID);
    }
}

} // namespace vt
