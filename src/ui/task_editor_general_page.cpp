// The task editor's General page: the task type, category and description, the program with its
// folder and script, the message and the e-mail address.

#include "core/fixed_text.hpp"
#include "schedule/task_editor_texts.hpp"
#include "schedule/task_texts.hpp"
#include "ui/qt_text.hpp"
#include "ui/task_editor_window.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {
namespace t = task_editor_texts;

namespace {

// The widths from here to kEmailWidth are maximum lengths in characters that
// QLineEdit::setMaxLength enforces.
constexpr int kDescriptionWidth = 40;
constexpr int kCategoryWidth = 20;
constexpr int kCommandWidth = 255;
constexpr int kEmailWidth = 60;
// Unlike the widths above, this limit is applied with cutToWidth to the UTF-8 text, so it counts
// bytes.
constexpr int kMessageBytes = 4096;

} // namespace

// showTask uses the pointers that this function sets, so this function must run before showTask.
QWidget* TaskEditorWindow::generalPage() {
    auto* page = new QWidget(this);
    auto& task = m_editor.task();

    m_taskType = new QComboBox(page);
    m_taskType->setObjectName(QStringLiteral("taskType"));
    for (const auto type :
         {kTaskTypeRunProgram, kTaskTypeDisplayMessage, kTaskTypeBoth, kTaskTypeNone}) {
        m_taskType->addItem(qtText(type));
    }
    // A task type that matches none of the four fixed items is added, so that showTask's
    // setCurrentText on this non-editable combo can select it and does not leave the first item
    // showing.
    if (m_taskType->findText(clippedText(task.TaskType)) < 0) {
        m_taskType->addItem(clippedText(task.TaskType));
    }
    connect(m_taskType, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // beginChange returns false while showTask fills the controls, so that update does not
        // come back here. Otherwise it first takes text that was typed but not yet left.
        if (!beginChange()) {
            return;
        }
        m_editor.task().TaskType = utf8(text);
        m_editor.taskTypeChanged();
        // Refreshed so the program and message groups follow the new type through typeControls.
        showTask();
    });

    auto* description = lineEdit("description", kDescriptionWidth, page);
    // The entries are, in order: the last text shown, the edit, how the task's value is shown, how
    // typed text goes into the task (true when it was read), and an optional rule that runs after
    // a successful take.
    m_texts.push_back(TextField{std::make_shared<QString>(),
                                description,
                                [this] { return clippedText(m_editor.task().Description); },
                                [this](const QString& text) {
                                    m_editor.task().Description = utf8(text);
                                    return true;
                                },
                                {}});
    // editingFinished fires on Return or on focus loss, and takeText ignores it when the text has
    // not changed since it was shown.
    connect(description, &QLineEdit::editingFinished, this,
            [this, description] { takeText(*description); });

    m_category = new QComboBox(page);
    m_category->setObjectName(QStringLiteral("category"));
    m_category->setEditable(true);
    m_category->lineEdit()->setMaxLength(kCategoryWidth);
    for (const auto& name : m_editor.categories()) {
        m_category->addItem(qtText(name));
    }
    // Written straight into the task with no beginChange and no refresh, so typing a category runs
    // no rule. The m_showing check keeps the text that showTask sets from being written back.
    connect(m_category, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!m_showing) {
            m_editor.task().Category = utf8(text);
        }
    });

    auto* command = lineEdit("command", kCommandWidth, page);
    m_texts.push_back(TextField{std::make_shared<QString>(), command,
                                [this] { return clippedText(m_editor.task().Command); },
                                [this](const QString& text) {
                                    m_editor.task().Command = utf8(text);
                                    return true;
                                },
                                [this] { m_editor.commandChanged(); }});
    connect(command, &QLineEdit::editingFinished, this, [this, command] { takeText(*command); });
    auto* path = lineEdit("path", kCommandWidth, page);
    m_texts.push_back(TextField{std::make_shared<QString>(),
                                path,
                                [this] { return clippedText(m_editor.task().Path); },
                                [this](const QString& text) {
                                    m_editor.task().Path = utf8(text);
                                    return true;
                                },
                                {}});
    connect(path, &QLineEdit::editingFinished, this, [this, path] { takeText(*path); });
    m_scriptButton = new QPushButton(QStringLiteral("&Script..."), page);
    m_scriptButton->setObjectName(QStringLiteral("scriptButton"));
    connect(m_scriptButton, &QPushButton::clicked, this, &TaskEditorWindow::openScript);

    m_programGroup = new QGroupBox(QStringLiteral("Program"), page);

    m_programGroup->setObjectName(QStringLiteral("programGroup"));
    auto* programForm = new QFormLayout(m_programGroup);
    programForm->addRow(QStringLiteral("&Command:"), command);
    programForm->addRow(QStringLiteral("Start &in:"), path);
    programForm->addRow(QString(), m_scriptButton);

    m_message = new QPlainTextEdit(page);
    m_message->setObjectName(QStringLiteral("message"));
    // The message is kept as it is typed; its rule (the description) runs when it is left.
    connect(m_message, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing) {
            return;
        }
        const std::string text = utf8(m_message->toPlainText());
        // For example, a 5000-byte paste keeps only its first 4096 bytes in the task, while the
        // editor still shows all of it until showTask replaces it.
        m_editor.task().Message = std::string(cutToWidth(text, kMessageBytes));
        m_messageTyped = true;
    });
    // QPlainTextEdit has no editingFinished, so eventFilter catches its FocusOut instead.
    m_message->installEventFilter(this);
    m_messageGroup = new QGroupBox(qtText(t::kMessagePrompt), page);
    m_messageGroup->setObjectName(QStringLiteral("messageGroup"));
    auto* messageLayout = new QVBoxLayout(m_messageGroup);
    messageLayout->addWidget(m_message);

    auto* email = lineEdit("email", kEmailWidth, page);
    m_texts.push_back(TextField{std::make_shared<QString>(),
                                email,
                                [this] { return clippedText(m_editor.task().Email); },
                                [this](const QString& text) {
                                    m_editor.task().Email = utf8(text);
                                    return true;
                                },
                                {}});
    connect(email, &QLineEdit::editingFinished, this, [this, email] { takeText(*email); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Task &type:"), m_taskType);
    form->addRow(QStringLiteral("&Category:"), m_category);
    form->addRow(QStringLiteral("&Description:"), description);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(m_programGroup);
    layout->addWidget(m_messageGroup);
    auto* emailForm = new QFormLayout;
    emailForm->addRow(QStringLiteral("E-&mail:"), email);
    layout->addLayout(emailForm);
    return page;
}

} // namespace vt
