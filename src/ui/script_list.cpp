/*
 * A modal dialog that shows one task's script items as rows (sequence, action, description), with
 * a column of buttons that run the list's commands. m_items holds the records in the same order as
 * the top-level rows, so selected() maps the current row back to its record by position. Most
 * commands work through the store and then call reload with the sequence to keep selected, which
 * rebuilds both the rows and m_items. Store errors are shown in an error message box instead of
 * leaving the dialog, and the commands that need the store return early when the runtime has none.
 */
#include "ui/script_list.hpp"

#include "app/runtime.hpp"
#include "script/script_item_description.hpp"
#include "script/script_item_order.hpp"
#include "script/script_items.hpp"
#include "scripttext/script_exchange.hpp"
#include "scripttext/script_templates.hpp"
#include "ui/progress_window.hpp"
#include "ui/qt_text.hpp"
#include "ui/script_item_editor.hpp"
#include "ui/script_template_list.hpp"
#include "ui/script_text_window.hpp"
#include "ui/template_token_prompts.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vt {

// Runs the dialog modally on the stack and returns only after it closes, so every change has
// already been written by then.
void OpenScriptList(QWidget* parent, Runtime& runtime, std::int32_t taskId) {
    ScriptList list(runtime, taskId, parent);
    list.exec();
}

ScriptList::ScriptList(Runtime& runtime, std::int32_t taskId, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_taskId(taskId) {
    setWindowTitle("Script Items");
    m_rows = new QTreeWidget(this);
    m_rows->setObjectName("scriptItems");
    m_rows->setRootIsDecorated(false);
    m_rows->setUniformRowHeights(true);
    m_rows->setHeaderLabels({"Seq", "Action", "Description"});
    m_rows->header()->setStretchLastSection(true);
    // A double click goes through the same path as the Change button.
    connect(m_rows, &QTreeWidget::itemDoubleClicked, this, [this] { changeItem(); });

    auto* buttons = new QVBoxLayout;
    // Captures the local layout by reference, so it is only used inside this constructor; buttons
    // are stacked in call order.
    auto add = [&](const char* label, const char* name, auto action) {
        auto* button = new QPushButton(label, this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    };
    add("&Insert", "insert", [this] { insertItem(); });
    add("&Change", "change", [this] { changeItem(); });
    add("&Delete", "delete", [this] { deleteItem(); });
    add("Move &Up", "up", [this] { moveItem(ItemMove::Up); });
    add("Move Do&wn", "down", [this] { moveItem(ItemMove::Down); });
    add("To &Top", "top", [this] { moveItem(ItemMove::ToTop); });
    add("To &Bottom", "bottom", [this] { moveItem(ItemMove::ToBottom); });
    add("C&lear All", "clearAll", [this] { clearAll(); });
    add("Edit as &Text...", "editAsText", [this] { editAsText(); });
    add("E&xport...", "export", [this] { exportItems(); });
    add("I&mport...", "import", [this] { importItems(); });
    add("Tem&plate...", "template", [this] { insertTemplate(); });
    // The stretch keeps Close apart at the bottom of the button column.
    buttons->addStretch();
    add("Cl&ose", "close", [this] { accept(); });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_rows, 1);
    layout->addLayout(buttons);
    resize(720, 420);
    // Fills the list once with the default sequence 0, which selects the first row unless an item
    // holds sequence 0.
    reload();
}

const ScriptingRecord* ScriptList::selected() const {
    const auto* row = m_rows->currentItem();
    if (row == nullptr) {
        return nullptr;
    }
    // indexOfTopLevelItem takes a non-const pointer; it yields -1 for a row that is not top level,
    // and the bounds check also covers rows and items drifting apart.
    const auto index = m_rows->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row));
    return index >= 0 && static_cast<std::size_t>(index) < m_items.size()
               ? &m_items[static_cast<std::size_t>(index)]
               : nullptr;
}

// Linear search by sequence; when nothing matches (for example a deleted item) the first row is
// selected, and an empty list keeps no selection.
void ScriptList::select(std::int32_t sequence) {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].Sequence == sequence) {
            m_rows->setCurrentItem(m_rows->topLevelItem(static_cast<int>(i)));
            return;
        }
    }
    if (m_rows->topLevelItemCount() > 0) {
        m_rows->setCurrentItem(m_rows->topLevelItem(0));
    }
}

// Rows and items are cleared before anything else, so a missing store or a read error leaves an
// empty list rather than stale rows whose indexes no longer match m_items.
void ScriptList::reload(std::int32_t sequence) {
    m_rows->clear();
    m_items.clear();
    if (!m_runtime.store) {
        return;
    }
    try {
        m_items = ScriptItems(*m_runtime.store).itemsOf(m_taskId);
    } catch (const StoreError& error) {
        m_runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
        return;
    }
    // Rows are appended in m_items order, which is what makes row i describe item i.
    for (const auto& item : m_items) {
        auto* row = new QTreeWidgetItem(m_rows);
        row->setText(0, QString::number(item.Sequence));
        row->setText(1, qtText(item.Action));
        row->setText(2, qtText(DescribeScriptItem(item)));
    }
    select(sequence);
}

void ScriptList::insertItem() {
    // The editor returns the written record only when something was saved; on cancel the list is
    // left as it is.
    if (const auto written = EditScriptItem(this, m_runtime, NewScriptItem(m_taskId), m_taskId,
                                            ScriptItemEditor::Mode::Insert)) {
        reload(written->Sequence);
    }
}

void ScriptList::changeItem() {
    const auto* item = selected();
    if (item == nullptr) {
        return;
    }
    if (const auto written =
            EditScriptItem(this, m_runtime, *item, m_taskId, ScriptItemEditor::Mode::Change)) {
        reload(written->Sequence);
    }
}

void ScriptList::deleteItem() {
    const auto* item = selected();
    if (item == nullptr || !m_runtime.store) {
        return;
    }
    const auto answer = m_runtime.platform.dialogs.ask("Delete", "Delete this script item?",
                                                       Choice::YesNo, Answer::No);
    if (answer != Answer::Yes) {
        return;
    }
    // The sequence is copied first because reload clears m_items, which `item` points into.
    const auto sequence = item->Sequence;
    try {
        ScriptItems(*m_runtime.store).remove(*item);
    } catch (const StoreError& error) {
        m_runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
    }
    // Reloads even after an error so the rows show what the store actually holds.
    reload(sequence);
}

void ScriptList::moveItem(ItemMove how) {
    const auto* item = selected();
    if (item == nullptr || !m_runtime.store) {
        return;
    }
    const auto sequence = item->Sequence;
    try {
        const auto moved = ScriptItemOrder(*m_runtime.store, m_runtime.platform.dialogs)
                               .move(m_taskId, sequence, how);
        // When move returns no record, the item that was selected stays selected.
        reload(moved ? moved->Sequence : sequence);
    } catch (const StoreError& error) {
        m_runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
        // After a failed move the list is reread so its order matches the store.
        reload(sequence);
    }
}

void ScriptList::clearAll() {
    if (!m_runtime.store) {
        return;
    }
    try {
        // The dialogs are handed over so clearing can talk to the user; reload runs whether it
        // cleared, stopped or threw.
        ScriptItems(*m_runtime.store).clearAll(m_runtime.platform.dialogs, m_taskId);
    } catch (const StoreError& error) {
        m_runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
    }
    reload();
}

void ScriptList::editAsText() {
    // Text editing can rewrite the task's items, so the list is reread afterwards.
    OpenScriptText(this, m_runtime, ScriptOwner::Task, m_taskId);
    reload();
}

void ScriptList::exportItems() {
    if (!m_runtime.store) {
        return;
    }
    // The progress window lives for the whole export and feeds its sink to ExportScript.
    ProgressWindow progress(this, "Exporting Script Items");
    if (auto name =
            ExportScript(*m_runtime.store, ScriptOwner::Task, m_taskId, m_runtime.exchangeFileName,
                         m_runtime.platform.dialogs, progress.sink())) {
        // The chosen file name is kept in the runtime, so the next export or import, here or in a
        // template form, starts from it.
        m_runtime.exchangeFileName = std::move(*name);
    }
}

void ScriptList::importItems() {
    if (!m_runtime.store) {
        return;
    }
    ProgressWindow progress(this, "Importing Script Items");
    if (auto name =
            ImportScript(*m_runtime.store, ScriptOwner::Task, m_taskId, m_runtime.exchangeFileName,
                         m_runtime.platform.dialogs, progress.sink())) {
        m_runtime.exchangeFileName = std::move(*name);
        // Reloads only when the import returned a file name.
        reload();
    }
}

void ScriptList::insertTemplate() {
    if (!m_runtime.store) {
        return;
    }
    // Returns nullopt when the picker was closed without a pick.
    const auto templateId = PickScriptTemplate(this, m_runtime);
    if (!templateId) {
        return;
    }
    // Prompts are used to ask for template tokens, with m_runtime.templateTokens passed alongside
    // to the copy.
    QtTemplateTokenPrompts prompts(m_runtime, this, m_runtime.platform.windows);
    ProgressWindow progress(this, "Importing Template");
    CopyScriptTemplateToScript(*m_runtime.store, *templateId, m_taskId, m_runtime.templateTokens,
                               prompts, m_runtime.platform.dialogs, progress.sink());
    // Reloads unconditionally after the copy.
    reload();
}

} // namespace vt
