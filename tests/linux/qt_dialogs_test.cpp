/*
 * Drives each QtDialogs window through ModalDriver. The callback handed to the driver receives the
 * dialog widget and acts as the user, and ran() then confirms that it was called. Each test
 * finally checks the value that the QtDialogs call returned. Message and question tests find the
 * QMessageBox and its standard buttons. The chooser tests type into the QFileDialog's name box and
 * press its button. The password tests find the window's parts by type. Parameterised suites map
 * the program's icon and answer enums onto Qt's, so a single test body covers every case.
 */
#include "linux/modal_driver.hpp"
#include "platform/linux/qt_dialogs.hpp"
#include "support/temp_folder.hpp"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace vt {
namespace {

using test::ModalDriver;
namespace fs = std::filesystem;

std::string titleOf(const QWidget& widget) {
    return widget.windowTitle().toStdString();
}

// sendEvent delivers the press synchronously to the widget itself, so no focus or real keyboard is
// needed.
void press(QWidget& widget, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// Lets cases name buttons with the program's own Answer values. NoButton is reached only for a
// value outside the four cases.
QMessageBox::StandardButton qtButton(Answer answer) {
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
    return QMessageBox::NoButton;
}

// Pairs the icon passed to message() with the Qt icon the box must show; Error must show as
// Critical.
struct MessageCase {
    MessageIcon icon;
    QMessageBox::Icon shown;
};

class QtDialogsMessage : public ::testing::TestWithParam<MessageCase> {};

// Requires exactly one button, Ok, and clicks it, which closes the box so that message() can
// return.
TEST_P(QtDialogsMessage, ShowsTitleTextAndIconWithOneOkButton) {
    ModalDriver user([](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(titleOf(*box), "New Database");
        EXPECT_EQ(box->text().toStdString(), "Application data will be created");
        EXPECT_EQ(box->icon(), GetParam().shown);
        EXPECT_EQ(box->buttons().size(), 1);
        ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
        box->button(QMessageBox::Ok)->click();
    });
    QtDialogs().message("New Database", "Application data will be created", GetParam().icon);
    EXPECT_TRUE(user.ran());
}

INSTANTIATE_TEST_SUITE_P(
    Icons, QtDialogsMessage,
    ::testing::Values(MessageCase{MessageIcon::Information, QMessageBox::Information},
                      MessageCase{MessageIcon::Warning, QMessageBox::Warning},
                      MessageCase{MessageIcon::Error, QMessageBox::Critical},
                      MessageCase{MessageIcon::Question, QMessageBox::Question}));

TEST(QtDialogs, MessageTextIsPlainTextWithUnixLineBreaks) {
    ModalDriver user([](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        // The CR LF pairs come back as plain LF, while the doubled blank and the markup stay as
        // written; PlainText keeps <b> from being rendered.
        EXPECT_EQ(box->text().toStdString(), "Test message not sent.\n\nError:  <b>550</b> Grüße");
        box->button(QMessageBox::Ok)->click();
    });
    QtDialogs().message("Warning", "Test message not sent.\r\n\r\nError:  <b>550</b> Grüße",
                        MessageIcon::Warning);
    EXPECT_TRUE(user.ran());
}

// How the user answers a question: a key, or a click on a button when key is 0.
struct AskCase {
    Choice choice;
    // The button that the box must have as its default, and the one that Enter picks.
    Answer defaultAnswer;
    Qt::Key key;
    // Read only when key is kClick; the key cases leave it value-initialised with {}.
    Answer clicked;
    // The value that ask() must return.
    Answer expected;
    // The exact set of buttons the box must show, no more and no fewer.
    std::vector<Answer> offered;
};

class QtDialogsAsk : public ::testing::TestWithParam<AskCase> {};

TEST_P(QtDialogsAsk, ReturnsTheButtonTheUserChose) {
    const AskCase& c = GetParam();
    ModalDriver user([&c](QWidget& widget) {
        auto* box = qobject_cast<QMessageBox*>(&widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(titleOf(*box), "Invalid Key");
        EXPECT_EQ(box->text().toStdString(),
                  "SCHEDULE key file is invalid.  Do you want to rebuild the key?");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        // Comparing the count as well as each button rules out extra buttons.
        EXPECT_EQ(box->buttons().size(), static_cast<qsizetype>(c.offered.size()));
        for (const Answer answer : c.offered) {
            EXPECT_NE(box->button(qtButton(answer)), nullptr);
        }
        EXPECT_EQ(box->defaultButton(), box->button(qtButton(c.defaultAnswer)));
        if (c.key != Qt::Key_unknown) {
            press(*box, c.key);
        } else {
            box->button(qtButton(c.clicked))->click();
        }
    });
    const Answer answer = QtDialogs().ask(
        "Invalid Key", "SCHEDULE key file is invalid.  Do you want to rebuild the key?", c.choice,
        c.defaultAnswer);
    EXPECT_TRUE(user.ran());
    EXPECT_EQ(answer, c.expected);
}

// Marks a case that clicks a button instead of pressing a key.
constexpr auto kClick = Qt::Key_unknown;
const std::vector<Answer> kYesNo{Answer::Yes, Answer::No};
const std::vector<Answer> kYesNoCancel{Answer::Yes, Answer::No, Answer::Cancel};
const std::vector<Answer> kOkCancel{Answer::Ok, Answer::Cancel};

// For example, YesNo with default Yes and Escape must return No: the box has no Cancel, so the
// case expects No.
INSTANTIATE_TEST_SUITE_P(
    Answers, QtDialogsAsk,
    ::testing::Values(
        // Enter picks the default button.
        AskCase{Choice::YesNo, Answer::No, Qt::Key_Return, {}, Answer::No, kYesNo},
        AskCase{Choice::YesNo, Answer::Yes, Qt::Key_Return, {}, Answer::Yes, kYesNo},
        AskCase{
            Choice::YesNoCancel, Answer::Cancel, Qt::Key_Return, {}, Answer::Cancel, kYesNoCancel},
        AskCase{Choice::OkCancel, Answer::Ok, Qt::Key_Enter, {}, Answer::Ok, kOkCancel},
        // Escape is Cancel, or No where there is no Cancel.
        AskCase{Choice::YesNoCancel, Answer::Yes, Qt::Key_Escape, {}, Answer::Cancel, kYesNoCancel},
        AskCase{Choice::YesNo, Answer::Yes, Qt::Key_Escape, {}, Answer::No, kYesNo},
        AskCase{Choice::OkCancel, Answer::Ok, Qt::Key_Escape, {}, Answer::Cancel, kOkCancel},
        // A click answers with its own button, whatever the default.
        AskCase{Choice::OkCancel, Answer::Ok, kClick, Answer::Cancel, Answer::Cancel, kOkCancel},
        AskCase{Choice::OkCancel, Answer::Cancel, kClick, Answer::Ok, Answer::Ok, kOkCancel},
        AskCase{Choice::YesNoCancel, Answer::Yes, kClick, Answer::No, Answer::No, kYesNoCancel}));

// Gives every chooser test a temporary folder that holds a subfolder "data" and a file "alarm.wav"
// to pick.
class QtDialogsChooser : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(m_folder / "data");
        // Only the file's existence matters to the choosers; the four bytes are just there to
        // create it.
        std::ofstream(m_folder / "alarm.wav") << "RIFF";
    }

    // Expects the chooser's title and start folder, then picks `name` in it.
    static std::function<void(QWidget&)> choose(const std::string& title, const fs::path& start,
                                                const fs::path& name,
                                                std::function<void(QFileDialog&)> check) {
        // Captures by copy because the returned function runs after choose() has returned.
        return [=](QWidget& widget) {
            auto* dialog = qobject_cast<QFileDialog*>(&widget);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(titleOf(*dialog), title);
            // Compares the folders on disk, not as strings, so different spellings of the same
            // folder still match.
            EXPECT_TRUE(fs::equivalent(dialog->directory().absolutePath().toStdString(), start));
            check(*dialog);
            // Type the name into the dialog's file name box and press its Open / Choose / Save
            // button, as a user would.
            auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(nameBox && buttons);
            nameBox->setText(QString::fromStdString(name.string()));
            // A save chooser has a Save button; the folder and open choosers have Open.
            buttons
                ->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                         : QDialogButtonBox::Open)
                ->click();
        };
    }

    // reject() closes the dialog as a user's Cancel would.
    static void cancel(QWidget& widget) {
        auto* dialog = qobject_cast<QFileDialog*>(&widget);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    }

    // Declared before m_dialogs, so the folder exists before SetUp and outlives the dialogs
    // object.
    test::TempFolder m_folder;
    QtDialogs m_dialogs;
};

TEST_F(QtDialogsChooser, FolderChooserShowsFoldersOnlyAndReturnsTheChoice) {
    ModalDriver user(choose("Select data directory", m_folder.path(), "data", [](QFileDialog& d) {
        EXPECT_EQ(d.fileMode(), QFileDialog::Directory);
        EXPECT_TRUE(d.testOption(QFileDialog::ShowDirsOnly));
    }));
    const auto chosen = m_dialogs.chooseFolder("Select data directory", m_folder.path().string());
    EXPECT_TRUE(user.ran());
    ASSERT_TRUE(chosen.has_value());
    // The result is a path string, so it is checked against the folder on disk.
    EXPECT_TRUE(fs::equivalent(*chosen, m_folder / "data"));
}

TEST_F(QtDialogsChooser, OpenChooserOffersTheFilterAndExistingFilesOnly) {
    ModalDriver user(choose("Select Sound", m_folder.path(), "alarm.wav", [](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(d.nameFilters(), QStringList{QStringLiteral("Wave files (*.wav)")});
    }));
    const auto chosen =
        m_dialogs.chooseOpenFile("Select Sound", m_folder.path().string(), "Wave files (*.wav)");
    EXPECT_TRUE(user.ran());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(fs::equivalent(*chosen, m_folder / "alarm.wav"));
}

TEST_F(QtDialogsChooser, SaveChooserAcceptsANewName) {
    ModalDriver user(choose("Export", m_folder.path(), "tasks.csv", [](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d.nameFilters(), QStringList{QStringLiteral("CSV files (*.csv)")});
    }));
    const auto chosen =
        m_dialogs.chooseSaveFile("Export", m_folder.path().string(), "CSV files (*.csv)");
    EXPECT_TRUE(user.ran());
    ASSERT_TRUE(chosen.has_value());
    // The chosen file does not exist yet, so the name and the folder are checked apart, with only
    // the folder compared on disk.
    EXPECT_EQ(fs::path(*chosen).filename(), "tasks.csv");
    EXPECT_TRUE(fs::equivalent(fs::path(*chosen).parent_path(), m_folder.path()));
}

// Each block makes its own driver for one chooser and ends it before the next chooser opens.
TEST_F(QtDialogsChooser, CancelledChoosersGiveNothing) {
    const std::string start = m_folder.path().string();
    {
        ModalDriver user(cancel);
        EXPECT_EQ(m_dialogs.chooseFolder("Select data directory", start), std::nullopt);
        EXPECT_TRUE(user.ran());
    }
    {
        ModalDriver user(cancel);
        EXPECT_EQ(m_dialogs.chooseOpenFile("Open", start, "Wave files (*.wav)"), std::nullopt);
        EXPECT_TRUE(user.ran());
    }
    {
        ModalDriver user(cancel);
        // An empty filter is accepted by the save chooser.
        EXPECT_EQ(m_dialogs.chooseSaveFile("Save", start, ""), std::nullopt);
        EXPECT_TRUE(user.ran());
    }
}

// Holds the window's parts, found by type; any part that is absent stays null.
struct PasswordWindow {
    QLabel* prompt = nullptr;
    QLineEdit* password = nullptr;
    QCheckBox* unlock = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

// findChild returns the first child of each type, so this relies on the window having one label,
// field, check box and button box.
PasswordWindow partsOf(QWidget& widget) {
    return {widget.findChild<QLabel*>(), widget.findChild<QLineEdit*>(),
            widget.findChild<QCheckBox*>(), widget.findChild<QDialogButtonBox*>()};
}

TEST(QtDialogs, PasswordWindowReturnsTheEntryAndTheCheckBox) {
    // Runs the same window twice, to show that both states of the box come back.
    for (const bool tick : {true, false}) {
        ModalDriver user([tick](QWidget& widget) {
            EXPECT_EQ(titleOf(widget), QtDialogs::kPasswordTitle);
            const PasswordWindow parts = partsOf(widget);
            ASSERT_TRUE(parts.prompt && parts.password && parts.unlock && parts.buttons);
            EXPECT_EQ(parts.prompt->text().toStdString(), "Enter the system password:");
            EXPECT_EQ(parts.password->echoMode(), QLineEdit::Password);
            EXPECT_EQ(parts.unlock->text().toStdString(), "Unlock system for session");
            // Visible because the label passed below is not empty; the test after next covers the
            // empty label.
            EXPECT_TRUE(parts.unlock->isVisible());
            EXPECT_FALSE(parts.unlock->isChecked());
            // The non-ASCII text checks that the password comes back intact as UTF-8.
            parts.password->setText(QStringLiteral("Geheim ü 1"));
            parts.unlock->setChecked(tick);
            parts.buttons->button(QDialogButtonBox::Ok)->click();
        });
        const auto entry =
            QtDialogs().askPassword("Enter the system password:", "Unlock system for session");
        EXPECT_TRUE(user.ran());
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->password, "Geheim ü 1");
        EXPECT_EQ(entry->unlockForSession, tick);
    }
}

TEST(QtDialogs, PasswordWindowCancelledGivesNothing) {
    ModalDriver user([](QWidget& widget) {
        const PasswordWindow parts = partsOf(widget);
        ASSERT_TRUE(parts.password && parts.buttons);
        parts.password->setText(QStringLiteral("typed"));
        // Cancel gives nothing even though text was typed.
        parts.buttons->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(QtDialogs().askPassword("Enter the system password:", "Unlock system for session"),
              std::nullopt);
    EXPECT_TRUE(user.ran());
}

TEST(QtDialogs, PasswordWindowWithoutCheckBoxLabelHidesTheBox) {
    ModalDriver user([](QWidget& widget) {
        const PasswordWindow parts = partsOf(widget);
        ASSERT_TRUE(parts.unlock && parts.buttons);
        EXPECT_FALSE(parts.unlock->isVisible());
        parts.buttons->button(QDialogButtonBox::Ok)->click();
    });
    // The empty label hides the box, and Ok with an empty field gives an empty password, not
    // nothing.
    const auto entry = QtDialogs().askPassword("Password:", "");
    EXPECT_TRUE(user.ran());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->password, "");
    EXPECT_FALSE(entry->unlockForSession);
}

TEST(QtDialogs, DialogsBelongToTheGivenParent) {
    QWidget frame;
    frame.setWindowTitle(QStringLiteral("Vantoric 2000 2.35"));
    frame.show();
    ModalDriver user([&frame](QWidget& widget) {
        // The window must have the frame as its parent and must be modal.
        EXPECT_EQ(widget.parentWidget(), &frame);
        EXPECT_TRUE(widget.isModal());
        qobject_cast<QMessageBox*>(&widget)->button(QMessageBox::Ok)->click();
    });
    QtDialogs(&frame).message("Information", "Parented", MessageIcon::Information);
    EXPECT_TRUE(user.ran());
}

} // namespace
} // namespace vt
