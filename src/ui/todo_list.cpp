#include "ui/todo_list.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "ui/organiser_window_support.hpp"
#include "ui/todo_form.hpp"

#include <QTreeWidget>

namespace vt {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

} // namespace

ToDoListWindow::ToDoListWindow(Runtime& runtime, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_records(MakeRecordTree(this, "todo",
                               {QStringLiteral("Done"), QStringLiteral("Priority"),
                                QStringLiteral("Category"), QStringLiteral("To Do"),
                                QStringLiteral("Completed")},
                               ColumnSizing::AllToContents, [this] { changeItem(); }),
                *runtime.store, "KEYPRIORITY", runtime.platform.dialogs,
                [this](QTreeWidgetItem& item, const TodoRecord& todo) { writeRow(item, todo); }) {
    setWindowTitle(qtText(organiser_window_texts::kToDoListTitle));
    LayOutRecordList(
        *this, m_records.list(), {},
        EditCommands([this] { insertItem(); }, [this] { changeItem(); }, [this] { deleteItem(); }),
        QSize(kWidth, kHeight));
    reload();
}

void ToDoListWindow::reload(std::int64_t keepRowId) {
    // The date form is read once for the whole list.
    m_dateStyle = m_runtime.dateStyle();
    m_records.reload(keepRowId);
}

void ToDoListWindow::writeRow(QTreeWidgetItem& item, const TodoRecord& todo) const {
    item.setCheckState(0, todo.Done ? Qt::Checked : Qt::Unchecked);
    // The check box only shows Done; without the checkable flag the user cannot tick it in the
    // list, so Done changes only through the form.
    item.setFlags(item.flags() & ~Qt::ItemIsUserCheckable);
    item.setText(1, QString::number(todo.Priority));
    item.setText(2, qtText(clipTrailingBlanks(todo.Category)));
    item.setText(3, qtText(clipTrailingBlanks(todo.ToDo)));
    item.setText(4, qtText(FMTDATE(todo.CompletionDate, m_dateStyle)));
}

void ToDoListWindow::insertItem() {
    // A default record is the new item; the lambda reads the row id from the form once it has been
    // run.
    ToDoForm form(m_runtime, TodoRecord{}, this);
    m_records.runForm(form, [](const ToDoForm& done) { return done.item().RowId; });
}

void ToDoListWindow::changeItem() {
    // With no row selected, Change does nothing.
    if (const TodoRecord* item = m_records.selected()) {
        ToDoForm form(m_runtime, *item, this);
        m_records.runForm(form, [](const ToDoForm& done) { return done.item().RowId; });
    }
}

void ToDoListWindow::deleteItem() {
    namespace t = organiser_window_texts;
    m_records.removeSelected(
        std::string(t::kDeleteTitle),
        [](const TodoRecord& item) {
            return std::string(t::kDeletePrompt) + "\"" +
                   std::string(clipTrailingBlanks(item.ToDo)) + "\"?";
        },
        RecordList<TodoRecord>::RemoveRecord);
}

void OpenToDoList(QWidget* parent, Runtime& runtime) {
    // Keeps one list window: an open one is raised instead of a second being made.
    if (!RaiseOpenWindow<ToDoListWindow>(parent)) {
        ShowOwnWindow(new ToDoListWindow(runtime, parent));
    }
}

} // namespace vt
