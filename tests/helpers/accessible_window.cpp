// A small Qt window with labelled controls for the accessibility tests: a label, a text field
// holding a customer number and a button. Its title is the first argument.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : QStringLiteral("Accessible window"));
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Customer number:"), &window);
    auto* number = new QLineEdit(QStringLiteral("CN-20931"), &window);
    label->setBuddy(number);
    layout->addWidget(label);
    layout->addWidget(number);
    layout->addWidget(new QPushButton(QStringLiteral("Save order"), &window));
    window.show();
    return application.exec();
}
