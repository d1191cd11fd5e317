/*
 * A dialog that lists the names of one CategoryList from the store and edits them with Add, Rename
 * and Delete. Each action calls a store function and passes its CategoryChange to reportChange(),
 * which shows any warning. The list is then read again from the store instead of being patched in
 * place. Store errors are shown in a dialog and leave the window open. OpenCategories raises a
 * window already open for the same list before it creates a new one.
 */
#include "ui/category_list_window.hpp"

#include "app/runtime.hpp"
#include "organiser/todo_edit.hpp"
#include "ui/organiser_window_support.hpp"
#include "ui/record_list_widgets.hpp"

#include <QLineEdit>
#include <QListWidget>

namespace vt {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 360;

} // namespace

CategoryListWindow::CategoryListWindow(Runtime& runtime, CategoryList list, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_which(list) {
    setWindowTitle(qtText(CategoryListTitle(list)));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("categories"));
    // Selecting a row copies its name into the field, so Rename starts from the current name;
    // reload() runs only after m_name exists, because filling or clearing the list emits this
    // signal.
    connect(m_list, &QListWidget::currentTextChanged, this,
            [this](const QString& text) { m_name->setText(text); });
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setMaxLength(static_cast<int>(kCategoryWidth));

    LayOutRecordList(*this, m_list, {m_name},
                     {{"&Add", "add", [this] { addCategory(); }},
                      {"&Rename", "rename", [this] { renameCategory(); }},
                      {"&Delete", "delete", [this] { deleteCategory(); }}},
                     QSize(kWidth, kHeight));
    reload();
}

std::vector<std::string> CategoryListWindow::shown() const {
    std::vector<std::string> names;
    for (int row = 0; row < m_list->count(); ++row) {
        names.push_back(utf8(m_list->item(row)->text()));
    }
    return names;
}

void CategoryListWindow::reload(const std::string& keep) {
    // Clearing first keeps the list from repeating names; on a store error the error is shown
    // instead of names.
    m_list->clear();
    try {
        for (const auto& name : CategoryNames(*m_runtime.store, m_which)) {
            auto* item = new QListWidgetItem(qtText(name), m_list);
            if (name == keep) {
                // Reselecting `keep` also copies it into the name field through the
                // currentTextChanged connection.
                m_list->setCurrentItem(item);
            }
        }
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
    }
}

bool CategoryListWindow::reportChange(CategoryChange change, const std::string& name) {
    namespace t = organiser_window_texts;
    switch (change) {
    // Only Done counts as success; Blank and AlreadyListed warn and return false, and NotFound
    // returns false without a message.
    case CategoryChange::Done:
        return true;
    case CategoryChange::Blank:
        m_runtime.platform.dialogs.message(std::string(todo_texts::kMissingInformationTitle),
                                           std::string(category_texts::kCategoryPrompt) +
                                               std::string(todo_texts::kMustBeEntered),
                                           MessageIcon::Warning);
        return false;
    case CategoryChange::AlreadyListed:
        m_runtime.platform.dialogs.message(std::string(CategoryListTitle(m_which)),
                                           "\"" + name + "\"" + std::string(t::kAlreadyListed),
                                           MessageIcon::Warning);
        return false;
    case CategoryChange::NotFound:
        break;
    }
    return false;
}

void CategoryListWindow::addCategory() {
    const std::string name = utf8(m_name->text());
    try {
        if (reportChange(AddCategory(*m_runtime.store, m_which, name), name)) {
            // Reloading with the new name selects it in the list.
            reload(name);
        }
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
    }
}

void CategoryListWindow::renameCategory() {
    // Rename needs a selected row as its source; the typed text is the target.
    if (m_list->currentItem() == nullptr) {
        return;
    }
    const std::string from = utf8(m_list->currentItem()->text());
    const std::string to = utf8(m_name->text());
    try {
        if (reportChange(RenameCategory(*m_runtime.store, m_which, from, to), to)) {
            reload(to);
        }
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
    }
}

void CategoryListWindow::deleteCategory() {
    namespace t = organiser_window_texts;
    if (m_list->currentItem() == nullptr) {
        return;
    }
    const std::string name = utf8(m_list->currentItem()->text());
    if (m_runtime.platform.dialogs.ask(std::string(t::kDeleteTitle),
                                       std::string(t::kDeletePrompt) + "\"" + name + "\"?",
                                       Choice::YesNo, Answer::No) != Answer::Yes) {
        return;
    }
    try {
        RemoveCategory(*m_runtime.store, m_which, name);
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
    }
    // The list is read again even after a store error, so it shows what the store now holds.
    reload();
}

void OpenCategories(QWidget* parent, Runtime& runtime, CategoryList which) {
    // With no parent there is nothing to search, so a new window is always made; only direct
    // children of the parent are checked.
    if (parent != nullptr) {
        for (auto* open :
             parent->findChildren<CategoryListWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (open->which() == which) {
                open->show();
                open->raise();
                open->activateWindow();
                return;
            }
        }
    }
    ShowOwnWindow(new CategoryListWindow(runtime, which, parent));
}

} // namespace vt
