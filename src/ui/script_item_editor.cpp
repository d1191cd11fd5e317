/*
 * A modal dialog that edits one script item. The constructor fills the action list, gives each tab
 * a stack of pages, builds every action's page and loads the shown item into all of them. Choosing
 * an action makes actionChanged enable only that page's tab and bring the page forward. On OK,
 * accept checks the page's required field, has the page store into a copy of the form, completes
 * the copy and writes it, and keeps the copy only after the write succeeds. EditScriptItem runs
 * the dialog and returns the written item.
 */
#include "ui/script_item_editor.hpp"

#include "app/runtime.hpp"
#include "script/script_actions.hpp"
#include "script/script_items.hpp"
#include "store/store_error.hpp"
#include "ui/qt_text.hpp"
#include "ui/script_item_fields.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

namespace vt {
namespace a = script_actions;
namespace c = script_choices;
using namespace script_item_fields;

ScriptItemEditor::ScriptItemEditor(Runtime& runtime, const ScriptingRecord& item, Mode mode,
                                   QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime)
    , m_mode(mode)
    , m_form(ShowScriptItem(item)) {
    setWindowTitle(mode == Mode::Insert ? "New Script Item" : "Change Script Item");

    m_action = new QComboBox(this);
    m_action->setObjectName("action");
    for (const auto action : EditorActions()) {
        m_action->addItem(qtText(action));
    }
    // The two DDE actions join the list, and the DDE tab shows, only when the item being edited
    // shows one of them.
    const bool dde = m_form.shownAction == a::kDde || m_form.shownAction == a::kDdeLong;
    if (dde) {
        m_action->addItem(qtText(m_form.shownAction));
    }

    m_tabs = new QTabWidget(this);
    // Stacks are added in kTabNames order, so each tab's index equals its Tab value, which addPage
    // and actionChanged rely on.
    for (const auto* name : kTabNames) {
        auto* stack = new QStackedWidget(m_tabs);
        m_tabs->addTab(stack, name);
    }
    m_tabs->setTabVisible(kDde, dde);
    buildPages();
    // Every page loads the same item, not only the shown action's page, so switching action shows
    // fields already filled from that item.
    for (auto& page : m_pages) {
        page.load(m_form.item);
    }

    auto* top = new QFormLayout;
    top->addRow("&Action:", m_action);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ScriptItemEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // Connected before the selection so choosing the action updates the tabs; the direct call
    // covers a combo that already showed the text and so emits no change.
    connect(m_action, &QComboBox::currentTextChanged, this, [this] { actionChanged(); });
    m_action->setCurrentText(qtText(m_form.shownAction));
    actionChanged();
}

std::string ScriptItemEditor::shownAction() const {
    return utf8(m_action->currentText());
}

void ScriptItemEditor::showAction(const std::string& action) {
    m_action->setCurrentText(qtText(action));
}

QWidget* ScriptItemEditor::addPage(const std::string& action, int tab) {
    auto* stack = static_cast<QStackedWidget*>(m_tabs->widget(tab));
    auto* page = new QWidget(stack);
    page->setObjectName(qtText("page " + action));
    const int index = stack->addWidget(page);
    // Load and store start empty and must be set by the caller before the constructor's load loop
    // and accept call them; missing defaults to reporting nothing.
    m_pages.push_back(Page{action, tab, index, {}, {}, [] { return std::nullopt; }});
    return page;
}

// A linear search: the first page with an equal action wins, and nullptr means no page was built
// for it.
ScriptItemEditor::Page* ScriptItemEditor::pageOf(const std::string& action) {
    for (auto& page : m_pages) {
        if (page.action == action) {
            return &page;
        }
    }
    return nullptr;
}

Windows* ScriptItemEditor::desktopWindows() const {
    return m_runtime.platform.windows;
}

NamedWindowAids* ScriptItemEditor::namedWindowAids(QWidget* page, QLineEdit* title,
                                                   QLineEdit* containing,
                                                   NamedWindowAids::Watch watch) {
    // The ExclHidden setting decides whether the aids offer hidden windows.
    const auto hidden =
        m_runtime.settings().ExclHidden ? HiddenWindows::Exclude : HiddenWindows::Include;
    return new NamedWindowAids(desktopWindows(), hidden, *title, *containing, watch, *page);
}

void ScriptItemEditor::actionChanged() {
    const auto* page = pageOf(shownAction());
    // With no page every tab is disabled; otherwise only the page's tab is enabled.
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        m_tabs->setTabEnabled(tab, page != nullptr && page->tab == tab);
    }
    if (page != nullptr) {
        static_cast<QStackedWidget*>(m_tabs->widget(page->tab))->setCurrentIndex(page->page);
        m_tabs->setCurrentIndex(page->tab);
    }
}

// The call order fixes each page's index within its tab's stack; the Comment and DDE pages come
// last.
void ScriptItemEditor::buildPages() {
    buildBasicPages();
    buildConditionPages();
    buildProgramPages();
    buildOtherPages();
    buildInternetPages();
    // Comment.
    {
        auto* page = addPage(std::string(a::kComment), kComment);
        auto* comment = lineEdit(page, "comment");
        auto* form = new QFormLayout(page);
        form->addRow("Comment:", comment);
        auto& p = m_pages.back();
        // The comment text is kept in Command.
        p.load = [comment](const ScriptingRecord& r) { comment->setText(qtText(r.Command)); };
        p.store = [comment](ScriptingRecord& r) { r.Command = utf8(comment->text()); };
    }
    // DDE, for items that carry it.
    for (const auto dde : {a::kDde, a::kDdeLong}) {
        auto* page = addPage(std::string(dde), kDde);
        const std::array types{c::kRequest, c::kExecute};
        auto* type = choice(page, "ddeType", types);
        auto* application = lineEdit(page, "ddeApplication");
        auto* topic = lineEdit(page, "ddeTopic");
        auto* linkItem = lineEdit(page, "ddeItem", kLinkItemWidth);
        auto* command = lineEdit(page, "ddeCommand");
        auto* form = new QFormLayout(page);
        form->addRow("&Type:", type);
        form->addRow("A&pplication:", application);
        form->addRow("T&opic:", topic);
        form->addRow("&Item:", linkItem);
        form->addRow("Co&mmand:", command);
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            type->setCurrentText(qtText(r.DDEType));
            application->setText(qtText(r.DDEApplicationName));
            topic->setText(qtText(r.DDEApplicationTopic));
            linkItem->setText(qtText(r.DDELinkItem));
            command->setText(qtText(r.DDECommand));
        };
        p.store = [=](ScriptingRecord& r) {
            r.DDEType = utf8(type->currentText());
            r.DDEApplicationName = utf8(application->text());
            r.DDEApplicationTopic = utf8(topic->text());
            r.DDELinkItem = utf8(linkItem->text());
            r.DDECommand = utf8(command->text());
        };
    }
}

void ScriptItemEditor::accept() {
    auto& dialogs = m_runtime.platform.dialogs;
    const auto action = shownAction();
    auto* page = pageOf(action);
    if (page != nullptr) {
        // A missing required field shows a warning and returns, leaving the dialog open and
        // nothing stored.
        if (const auto prompt = page->missing()) {
            const auto message = MissingInformationMessage(*prompt);
            dialogs.message(message.title, message.text, MessageIcon::Warning);
            return;
        }
    }
    // Works on a copy, so a failed write leaves m_form as it was.
    auto form = m_form;
    form.shownAction = action;
    if (page != nullptr) {
        page->store(form.item);
    }
    // The Other page's store writes m_form.otherName rather than the record, so the name is
    // carried into the copy here.
    if (action == a::kOther) {
        form.otherName = m_form.otherName;
    }
    const auto& clock = m_runtime.platform.clock;
    const auto error =
        CompleteScriptItemForSave(form, m_runtime.user.USERID, clock.today(), clock.now());
    // A completion error is shown as a message; the write below follows either way.
    if (error) {
        dialogs.message(error->title, error->text, MessageIcon::Error);
    }
    // With no store the dialog stays open and m_form is not replaced.
    if (!m_runtime.store) {
        return;
    }
    try {
        ScriptItems items(*m_runtime.store);
        // Only an insert whose record has no row id yet is appended; a change, or an insert that
        // already has a row id, saves over the stored row.
        if (m_mode == Mode::Insert && form.item.RowId == 0) {
            items.append(form.item);
        } else {
            items.save(form.item);
        }
    } catch (const StoreError& failure) {
        // A store failure is reported and the dialog stays open with m_form unchanged.
        dialogs.message("Error", failure.errorPart(), MessageIcon::Error);
        return;
    }
    m_form = std::move(form);
    QDialog::accept();
}

std::optional<ScriptingRecord> EditScriptItem(QWidget* parent, Runtime& runtime,
                                              const ScriptingRecord& item, std::int32_t taskId,
                                              ScriptItemEditor::Mode mode) {
    // When UnattachedItemMessage returns a message, it is shown as an error and no editor opens.
    if (const auto message = UnattachedItemMessage(item, taskId)) {
        runtime.platform.dialogs.message(message->title, message->text, MessageIcon::Error);
        return std::nullopt;
    }
    ScriptItemEditor editor(runtime, item, mode, parent);
    if (editor.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Reached only after accept wrote the item, so this is the completed record.
    return editor.item();
}

} // namespace vt
