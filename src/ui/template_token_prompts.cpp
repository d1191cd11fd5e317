/*
 * Builds and runs the modal window a template token's prompt opens. The prompt kind chooses the
 * title and the fallback caption, and adds either a file chooser button, a list of open window
 * titles, or the key-code and value-list aids under the entry. QtTemplateTokenPrompts::ask builds
 * one such window per call and returns the entry's text on OK, or nullopt on Cancel.
 */
#include "ui/template_token_prompts.hpp"

#include "app/runtime.hpp"
#include "script/window_list.hpp"
#include "ui/key_code_builder.hpp"
#include "ui/value_list_aid.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {
namespace {

struct PromptLook {
    const char* title;
    const char* caption; // shown when the token gives no prompt
};

// Text falls through to the default look, which also covers any kind outside the listed cases.
PromptLook lookOf(TokenPromptKind kind) {
    switch (kind) {
    case TokenPromptKind::File:
        return {"Choose a File", "File name:"};
    case TokenPromptKind::Window:
        return {"Choose a Window", "Window title:"};
    case TokenPromptKind::Text:
        break;
    }
    return {"Enter a Value", "Value:"};
}

} // namespace

TemplateTokenAsk::TemplateTokenAsk(Runtime& runtime, TokenPromptKind kind, const QString& prompt,
                                   const QString& prefill, Windows* windows, QWidget* parent)
    : QDialog(parent)
    , m_runtime(runtime) {
    const auto look = lookOf(kind);
    setWindowTitle(look.title);
    m_entry = new QLineEdit(prefill, this);
    m_entry->setObjectName("answer");
    m_entry->setMaxLength(kMaxLength);
    // A given prompt gets a colon appended, while an empty one is replaced by the kind's caption;
    // for example, a file prompt with no text reads "File name:".
    auto* label = new QLabel(prompt.isEmpty() ? QString(look.caption) : prompt + ":", this);
    label->setObjectName("prompt");
    label->setBuddy(m_entry);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(m_entry, 1);
    if (kind == TokenPromptKind::File) {
        auto* browse = new QPushButton("&Browse...", this);
        browse->setObjectName("browse");
        connect(browse, &QPushButton::clicked, this, [this] { chooseFile(); });
        entryRow->addWidget(browse);
    }
    layout->addLayout(entryRow);
    if (kind == TokenPromptKind::Window && windows != nullptr) {
        m_windowChoice = new QComboBox(this);
        m_windowChoice->setObjectName("windows");
        // Item 0 is a placeholder, so the handler below ignores index 0 and only real titles
        // overwrite the entry.
        m_windowChoice->addItem("(pick a window)");
        for (const auto& window : BuildWindowList(*windows, HiddenWindows::Exclude)) {
            m_windowChoice->addItem(QString::fromStdString(window.title));
        }
        connect(m_windowChoice, &QComboBox::activated, this, [this](int index) {
            if (index > 0) {
                m_entry->setText(m_windowChoice->itemText(index));
            }
        });
        layout->addWidget(m_windowChoice);
    }
    if (kind == TokenPromptKind::Text) {
        layout->addWidget(new KeyCodeBuilder(*m_entry, this));
        layout->addWidget(new ValueListAid(*m_entry, ValueListAid::Clipboard::Offered, this));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The width is fixed at 480, while the height follows the content, which varies with the rows
    // the kind adds.
    resize(480, sizeHint().height());
}

void TemplateTokenAsk::chooseFile() {
    // The chooser starts from the entry's current text, and a cancelled chooser leaves the entry
    // unchanged.
    if (const auto file = m_runtime.platform.dialogs.chooseOpenFile(
            "Choose a File", m_entry->text().toStdString(), "All Files (*)")) {
        m_entry->setText(QString::fromStdString(*file));
    }
}

std::optional<std::string> QtTemplateTokenPrompts::ask(TokenPromptKind kind,
                                                       const std::string& prompt,
                                                       const std::string& prefill) {
    // A fresh window is built on the stack for each call, and its entry text is copied out before
    // the window goes out of scope.
    TemplateTokenAsk window(m_runtime, kind, QString::fromStdString(prompt),
                            QString::fromStdString(prefill), m_windows, m_parent);
    if (window.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return window.entry()->text().toStdString();
}

} // namespace vt
