#include "ui/todo_list.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "store/table.hpp"
#include "ui/organiser_window_support.hpp"
#include "ui/todo_form.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vt {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

} // namespace

ToDoListWindow::ToDoListWindow(Runtime& runtime, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime) {
    setWindowTitle(qtText(organiser_window_texts::kToDoListTitle));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("todo"));
    m_list->setHeaderLabels({QStringLiteral("Done"), QStringLiteral("Priority"),
                             QStringLiteral("Category"), QStringLiteral("To Do"),
                             QStringLiteral("Completed")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { changeItem(); });

    auto* insert = OrganiserButton("&Insert", "insert", this);
    auto* change = OrganiserButton("&Change", "change", this);
    auto* remove = OrganiserButton("&Delete", "delete", this);
    auto* close = OrganiserButton("&Close", "close", this);
    connect(insert, &QPushButton::clicked, this, &ToDoListWindow::insertItem);
    connect(change, &QPushButton::clicked, this, &ToDoListWindow::changeItem);
    connect(remove, &QPushButton::clicked, this, &ToDoListWindow::deleteItem);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(kWidth, kHeight);
    reload();
}

void ToDoListWindow::reload(std::int64_t keepRowId) {
    m_list->clear();
    m_shown.clear();
    try {
        auto cursor = Table<TodoRecord>(*m_runtime.store).cursor("KEYPRIORITY");
        while (auto item = cursor.next()) {
            m_shown.push_back(std::move(*item));
        }
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
    }
    const DateStyle style = m_runtime.dateStyle();
    for (const auto& todo : m_shown) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setCheckState(0, todo.Done ? Qt::Checked : Qt::Unchecked);
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setText(1, QString::number(todo.Priority));
        item->setText(2, qtText(clipTrailingBlanks(todo.Category)));
        item->setText(3, qtText(clipTrailingBlanks(todo.ToDo)));
        item->setText(4, qtText(FMTDATE(todo.CompletionDate, style)));
        if (todo.RowId == keepRowId) {
            m_list->setCurrentItem(item);
        }
    }
    if (m_list->currentItem() == nullptr && m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
}

const TodoRecord* ToDoListWindow::selected() const {
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0 || row >= static_cast<int>(m_shown.size())) {
        return nullptr;
    }
    return &m_shown[static_cast<std::size_t>(row)];
}

void ToDoListWindow::insertItem() {
    ToDoForm form(m_runtime, TodoRecord{}, this);
    if (form.exec() == QDialog::Accepted) {
        reload(form.item().RowId);
    }
}

void ToDoListWindow::changeItem() {
    const TodoRecord* item = selected();
    if (item == nullptr) {
        return;
    }
    ToDoForm form(m_runtime, *item, this);
    if (form.exec() == QDialog::Accepted) {
        reload(form.item().RowId);
    }
}

void ToDoListWindow::deleteItem() {
    namespace t = organiser_window_texts;
    const TodoRecord* item = selected();
    if (item == nullptr) {
        return;
    }
    const std::string text =
        std::string(t::kDeletePrompt) + "\"" + std::string(clipTrailingBlanks(item->ToDo)) + "\"?";
    if (m_runtime.platform.dialogs.ask(std::string(t::kDeleteTitle), text, Choice::YesNo,
                                       Answer::No) != Answer::Yes) {
        return;
    }
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    try {
        Table<TodoRecord>(*m_runtime.store).remove(*item);
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
    }
    reload();
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(
            m_list->topLevelItem(std::min(row, m_list->topLevelItemCount() - 1)));
    }
}

void OpenToDoList(QWidget* parent, Runtime& runtime) {
    if (!RaiseOpenWindow<ToDoListWindow>(parent)) {
        ShowOwnWindow(new ToDoListWindow(runtime, parent));
    }
}

} // namespace vt
