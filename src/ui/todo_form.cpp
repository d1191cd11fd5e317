/*
 * Edits one to-do item in a modal form. The form keeps its working copy in m_edit: the Done box
 * and the completion-date picker write into it at once and redraw the read-only completion text,
 * while the other fields are copied in only when OK is pressed. OK then asks m_edit to save, and
 * the form stays open if the save is refused or the store fails.
 */
#include "ui/todo_form.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "core/picture.hpp"
#include "organiser/category_lists.hpp"
#include "ui/calendar_window.hpp"
#include "ui/organiser_window_support.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vt {
namespace {

// These are text limits: the to-do line takes at most 80, and on OK the notes are cut to 4096 and
// the resolution to 1000.
constexpr int kToDoWidth = 80;
constexpr int kNotesWidth = 4096;
constexpr int kResolutionWidth = 1000;
// The priority fits in one byte, so the spin box stops at 255 and the cast in takeFields cannot
// wrap.
constexpr int kHighestPriority = 255;

} // namespace

ToDoForm::ToDoForm(Runtime& runtime, TodoRecord item, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_edit(std::move(item)) {
    namespace t = organiser_window_texts;
    const TodoRecord& current = m_edit.item();
    // A RowId of 0 marks an item not yet stored, which gets the new-item title.
    setWindowTitle(qtText(current.RowId == 0 ? t::kNewToDoTitle : t::kToDoTitle));

    m_done = new QCheckBox(QStringLiteral("&Done"), this);
    m_done->setObjectName(QStringLiteral("Done"));
    m_done->setChecked(current.Done != 0);
    connect(m_done, &QCheckBox::toggled, this, [this](bool ticked) {
        // setDone is given the clock, so the completion fields may change; the completion text is
        // then redrawn from the item.
        m_edit.setDone(ticked, m_runtime.platform.clock);
        showCompletion();
    });
    m_priority = new QSpinBox(this);
    m_priority->setObjectName(QStringLiteral("Priority"));
    m_priority->setRange(0, kHighestPriority);
    m_priority->setValue(current.Priority);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("Category"));
    m_category->setEditable(true);
    // A store failure only loses the suggested categories; the form still opens and the category
    // stays editable.
    try {
        for (const auto& name : CategoryNames(*runtime.store, CategoryList::Task)) {
            m_category->addItem(qtText(name));
        }
    } catch (const StoreError& error) {
        ShowStoreError(runtime.platform.dialogs, error);
    }
    // Trailing blanks of the stored text are cut before display, as is done for the notes and
    // resolution below.
    m_category->setCurrentText(qtText(clipTrailingBlanks(current.Category)));
    m_category->lineEdit()->setMaxLength(static_cast<int>(kCategoryWidth));
    m_toDo = OrganiserLineEdit(current.ToDo, kToDoWidth, "ToDo", this);
    m_completion = new QLineEdit(this);
    m_completion->setObjectName(QStringLiteral("CompletionDate"));
    m_completion->setReadOnly(true);
    auto* select = OrganiserButton("...", "selectCompletionDate", this);
    select->setToolTip(qtText(t::kSelectCompletionDateTitle));
    connect(select, &QPushButton::clicked, this, &ToDoForm::selectCompletionDate);
    auto* completionRow = new QHBoxLayout;
    completionRow->addWidget(m_completion);
    completionRow->addWidget(select);
    m_notes = new QPlainTextEdit(qtText(clipTrailingBlanks(current.Notes)), this);
    m_notes->setObjectName(QStringLiteral("Notes"));
    m_resolution = new QPlainTextEdit(qtText(clipTrailingBlanks(current.Resolution)), this);
    m_resolution->setObjectName(QStringLiteral("Resolution"));
    showCompletion();

    auto* form = new QFormLayout;
    form->addRow(m_done);
    form->addRow(QStringLiteral("&Priority:"), m_priority);
    form->addRow(QStringLiteral("&Category:"), m_category);
    form->addRow(QStringLiteral("&To Do:"), m_toDo);
    form->addRow(QStringLiteral("Completed:"), completionRow);
    form->addRow(QStringLiteral("&Notes:"), m_notes);
    form->addRow(QStringLiteral("&Resolution:"), m_resolution);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ToDoForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void ToDoForm::showCompletion() {
    const TodoRecord& current = m_edit.item();
    const std::string date = FMTDATE(current.CompletionDate, m_runtime.dateStyle());
    const std::string time = current.CompletionTime == kNoTime
                                 ? std::string()
                                 : FormatPicture(current.CompletionTime, "@t7");
    // The space is added only when both parts exist; for example, a date with a time of kNoTime
    // shows just the date.
    m_completion->setText(qtText(date + (date.empty() || time.empty() ? "" : " ") + time));
}

void ToDoForm::selectCompletionDate() {
    const DayNumber given = m_edit.item().CompletionDate;
    const DayNumber chosen = Calendar(this, m_runtime, kSelectDateTitle, nullptr, given);
    // Picking the same day changes nothing and skips the redraw.
    if (chosen != given) {
        m_edit.item().CompletionDate = chosen;
        showCompletion();
    }
}

// Done and the completion date are not read here, because they were written into the item as they
// changed.
void ToDoForm::takeFields() {
    TodoRecord& item = m_edit.item();
    item.Priority = static_cast<std::uint8_t>(m_priority->value());
    item.Category = utf8(m_category->currentText());
    item.ToDo = utf8(m_toDo->text());
    item.Notes = std::string(cutToWidth(utf8(m_notes->toPlainText()), kNotesWidth));
    item.Resolution = std::string(cutToWidth(utf8(m_resolution->toPlainText()), kResolutionWidth));
}

void ToDoForm::accept() {
    takeFields();
    try {
        // A false return means the save was declined: focus moves to the To Do field and the form
        // stays open.
        if (!m_edit.save(*m_runtime.store, m_runtime.platform.clock, m_runtime.user.USERID,
                         m_runtime.platform.dialogs)) {
            m_toDo->setFocus();
            return;
        }
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
        return;
    }
    QDialog::accept();
}

} // namespace vt
