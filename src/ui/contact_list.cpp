#include "ui/contact_list.hpp"

#include "app/runtime.hpp"
#include "core/fixed_text.hpp"
#include "organiser/contact_rules.hpp"
#include "store/table.hpp"
#include "ui/contact_form.hpp"
#include "ui/organiser_window_support.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vt {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 400;

QString clippedText(const std::string& text) {
    return qtText(clipTrailingBlanks(text));
}

} // namespace

ContactListWindow::ContactListWindow(Runtime& runtime, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime) {
    setWindowTitle(qtText(organiser_window_texts::kContactsTitle));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("contacts"));
    m_list->setHeaderLabels({QStringLiteral("Last Name"), QStringLiteral("First Name"),
                             QStringLiteral("Company"), QStringLiteral("Work Phone"),
                             QStringLiteral("Category"), QStringLiteral("E-mail")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { changeContact(); });

    auto* insert = OrganiserButton("&Insert", "insert", this);
    auto* change = OrganiserButton("&Change", "change", this);
    auto* remove = OrganiserButton("&Delete", "delete", this);
    auto* close = OrganiserButton("&Close", "close", this);
    connect(insert, &QPushButton::clicked, this, &ContactListWindow::insertContact);
    connect(change, &QPushButton::clicked, this, &ContactListWindow::changeContact);
    connect(remove, &QPushButton::clicked, this, &ContactListWindow::deleteContact);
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

void ContactListWindow::reload(std::int64_t keepRowId) {
    m_list->clear();
    m_shown.clear();
    try {
        auto cursor = Table<ContactRecord>(*m_runtime.store).cursor("KEYLASTNAME");
        while (auto contact = cursor.next()) {
            m_shown.push_back(std::move(*contact));
        }
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
    }
    for (const auto& contact : m_shown) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, clippedText(contact.LastName));
        item->setText(1, clippedText(contact.FirstName));
        item->setText(2, clippedText(contact.Company));
        item->setText(3, clippedText(contact.WorkDayPhone));
        item->setText(4, clippedText(contact.ContactCategory));
        item->setText(5, clippedText(contact.Email));
        if (contact.RowId == keepRowId) {
            m_list->setCurrentItem(item);
        }
    }
    if (m_list->currentItem() == nullptr && m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(m_list->topLevelItem(0));
    }
}

const ContactRecord* ContactListWindow::selected() const {
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    if (row < 0 || row >= static_cast<int>(m_shown.size())) {
        return nullptr;
    }
    return &m_shown[static_cast<std::size_t>(row)];
}

void ContactListWindow::insertContact() {
    ContactForm form(m_runtime, NewContact(), this);
    if (form.exec() == QDialog::Accepted) {
        reload(form.contact().RowId);
    }
}

void ContactListWindow::changeContact() {
    const ContactRecord* contact = selected();
    if (contact == nullptr) {
        return;
    }
    ContactForm form(m_runtime, *contact, this);
    if (form.exec() == QDialog::Accepted) {
        reload(form.contact().RowId);
    }
}

void ContactListWindow::deleteContact() {
    namespace t = organiser_window_texts;
    const ContactRecord* contact = selected();
    if (contact == nullptr) {
        return;
    }
    const std::string text =
        std::string(t::kDeletePrompt) + "\"" + ContactFullName(*contact) + "\"?";
    if (m_runtime.platform.dialogs.ask(std::string(t::kDeleteTitle), text, Choice::YesNo,
                                       Answer::No) != Answer::Yes) {
        return;
    }
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    try {
        RemoveContact(*m_runtime.store, *contact);
    } catch (const StoreError& error) {
        ShowStoreError(m_runtime.platform.dialogs, error);
    }
    reload();
    if (m_list->topLevelItemCount() > 0) {
        m_list->setCurrentItem(
            m_list->topLevelItem(std::min(row, m_list->topLevelItemCount() - 1)));
    }
}

void OpenContacts(QWidget* parent, Runtime& runtime) {
    if (!RaiseOpenWindow<ContactListWindow>(parent)) {
        ShowOwnWindow(new ContactListWindow(runtime, parent));
    }
}

} // namespace vt
