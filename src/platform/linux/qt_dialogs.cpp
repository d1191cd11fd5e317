/*
 * Implements Dialogs with Qt Widgets. Modal calls build a dialog on the stack parented to m_parent
 * and block in exec(); notify and askWithoutWaiting create parentless heap boxes that delete
 * themselves when closed. All user text passes through displayText and plain-text format. Question
 * boxes share prepareQuestion and answerOf, which map Answer values to standard buttons and back,
 * falling back to the escape answer. The constructor refuses to run without a QApplication.
 */
#include "platform/linux/qt_dialogs.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace vt {
namespace {

// Messages are written with Windows line breaks; a lone "\r" would show as a stray glyph.
QString displayText(const std::string& text) {
    // "\r\n" is replaced before lone "\r"; in the other order "a\r\nb" would become "a\n\nb"
    // instead of "a\nb".
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the listed enumerators.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQtButton(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    }
    // An unlisted answer maps to NoButton.
    return QMessageBox::NoButton;
}

QMessageBox::StandardButtons buttonsOf(Choice choice) {
    switch (choice) {
    case Choice::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Choice::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Choice::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the listed choices; the box then offers OK alone.
    return QMessageBox::Ok;
}

// The answer Escape and the window's close button give.
Answer escapeAnswerOf(Choice choice) {
    // YesNo has no Cancel button, so No stands in for it; OkCancel and YesNoCancel give Cancel.
    return choice == Choice::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<std::string> firstSelected(QFileDialog& dialog) {
    // exec() blocks until the dialog closes; anything but acceptance gives nullopt.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    // Only the first selection is used, and an empty path counts as no selection.
    if (chosen.isEmpty() || chosen.front().isEmpty()) {
        return std::nullopt;
    }
    return chosen.front().toStdString();
}

void setFilter(QFileDialog& dialog, const std::string& filter) {
    // An empty filter leaves the dialog's own default filter in place.
    if (!filter.empty()) {
        dialog.setNameFilter(QString::fromStdString(filter));
    }
}

// A question box with `choice`'s buttons, `defaultAnswer` on Enter and the escape answer on
// Escape and the close button.
void prepareQuestion(QMessageBox& box, Choice choice, Answer defaultAnswer) {
    box.setTextFormat(Qt::PlainText);
    // When the default answer's button is not in the box, e.g. Yes with OkCancel, no default
    // button is set.
    if (QAbstractButton* preferred = box.button(toQtButton(defaultAnswer))) {
        box.setDefaultButton(qobject_cast<QPushButton*>(preferred));
    }
    box.setEscapeButton(box.button(toQtButton(escapeAnswerOf(choice))));
}

// The answer of the button `clicked` of `box`; the escape answer when none matches.
Answer answerOf(const QMessageBox& box, const QAbstractButton* clicked, Choice choice) {
    // The clicked pointer is compared with each standard button; a pointer matching none, null
    // included, yields the escape answer.
    for (const Answer answer : {Answer::Ok, Answer::Yes, Answer::No, Answer::Cancel}) {
        const QAbstractButton* button = box.button(toQtButton(answer));
        if (button != nullptr && button == clicked) {
            return answer;
        }
    }
    return escapeAnswerOf(choice);
}

} // namespace

QtDialogs::QtDialogs(QWidget* parent)
    : m_parent(parent) {
    // qobject_cast gives null for a plain QCoreApplication or QGuiApplication, which cannot host
    // widgets.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::logic_error("QtDialogs needs a running QApplication");
    }
}

void QtDialogs::message(const std::string& title, const std::string& text, MessageIcon icon) {
    QMessageBox box(toQtIcon(icon), QString::fromStdString(title), displayText(text),
                    QMessageBox::Ok, m_parent);
    // User data (file names, addresses in "<...>") must never be read as HTML.
    box.setTextFormat(Qt::PlainText);
    // Blocks until the single OK button, Escape or the close button ends the box.
    box.exec();
}

void QtDialogs::notify(const std::string& title, const std::string& text, MessageIcon icon) {
    // Top-level, so that closing or hiding the frame leaves it standing.
    auto* box = new QMessageBox(toQtIcon(icon), QString::fromStdString(title), displayText(text),
                                QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    // The box deletes itself when closed, so no pointer to it is kept anywhere.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

Answer QtDialogs::ask(const std::string& title, const std::string& text, Choice choice,
                      Answer defaultAnswer) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), displayText(text),
                    buttonsOf(choice), m_parent);
    prepareQuestion(box, choice, defaultAnswer);
    box.exec();
    // clickedButton() is read after exec() returns, while the box still exists.
    return answerOf(box, box.clickedButton(), choice);
}

std::shared_ptr<const PendingAnswer> QtDialogs::askWithoutWaiting(const std::string& title,
                                                                  const std::string& text,
                                                                  Choice choice,
                                                                  Answer defaultAnswer) {
    // The lambda holds a copy of this shared pointer, so the answer stays alive even if the caller
    // drops its own.
    auto pending = std::make_shared<PendingAnswer>();
    auto* box = new QMessageBox(QMessageBox::Question, QString::fromStdString(title),
                                displayText(text), buttonsOf(choice));
    prepareQuestion(*box, choice, defaultAnswer);
    // The box is also the connection's context, so the captured raw pointer is valid whenever the
    // slot runs.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // Only a button press (Escape and the close button press the escape button) answers; a box
    // destroyed as the program ends leaves the question open.
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [box, pending, choice](QAbstractButton* clicked) {
                         pending->give(answerOf(*box, clicked, choice));
                     });
    box->show();
    // Returned as const, so the caller can only read it; only the slot gives the answer.
    return pending;
}

std::optional<std::string> QtDialogs::chooseFolder(const std::string& title,
                                                   const std::string& startFolder) {
    QFileDialog dialog(m_parent, QString::fromStdString(title),
                       QString::fromStdString(startFolder));
    dialog.setFileMode(QFileDialog::Directory);
    // Directory mode together with ShowDirsOnly hides files from the listing.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return firstSelected(dialog);
}

std::optional<std::string> QtDialogs::chooseOpenFile(const std::string& title,
                                                     const std::string& startFolder,
                                                     const std::string& filter) {
    QFileDialog dialog(m_parent, QString::fromStdString(title),
                       QString::fromStdString(startFolder));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the user accept only a file that is already there.
    dialog.setFileMode(QFileDialog::ExistingFile);
    setFilter(dialog, filter);
    return firstSelected(dialog);
}

std::optional<std::string> QtDialogs::chooseSaveFile(const std::string& title,
                                                     const std::string& startFolder,
                                                     const std::string& filter) {
    QFileDialog dialog(m_parent, QString::fromStdString(title),
                       QString::fromStdString(startFolder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile with AcceptSave allows a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    setFilter(dialog, filter);
    return firstSelected(dialog);
}

std::optional<PasswordEntry> QtDialogs::askPassword(const std::string& prompt,
                                                    const std::string& checkboxLabel) {
    QDialog dialog(m_parent);
    // The title is fixed; the caller's prompt goes into the label instead.
    dialog.setWindowTitle(QString::fromUtf8(kPasswordTitle));
    dialog.setModal(true);

    // Every widget is a child of the stack dialog and is freed with it when the function returns.
    auto* label = new QLabel(displayText(prompt), &dialog);
    label->setTextFormat(Qt::PlainText);
    auto* password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);
    // The buddy lets the label's mnemonic move focus to the password field.
    label->setBuddy(password);
    auto* unlock = new QCheckBox(QString::fromStdString(checkboxLabel), &dialog);
    if (checkboxLabel.empty()) {
        // The hidden box stays unchecked, so the result then reports false.
        unlock->hide();
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(password);
    layout->addWidget(unlock);
    layout->addWidget(buttons);
    password->setFocus();

    // Cancel, Escape and the close button all reject and give nullopt.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The fields are read before the dialog and its children go out of scope.
    return PasswordEntry{password->text().toStdString(), unlock->isChecked()};
}

} // namespace vt
