/*
 * Writes a picture of a widget or of a whole X screen into the build folder, one level above the
 * test program's folder. A failed save only prints a line to standard error.
 */
#include "linux/pictures.hpp"

#include "linux/x_root_window.hpp"

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <iostream>

namespace vt::test {

namespace {

// The build folder: the test programs sit in its bin folder.
QString inBuildFolder(const std::string& fileName) {
    // The path is joined as text, so for a program in build/bin the file lands at
    // build/bin/../name, which is build/name.
    return QCoreApplication::applicationDirPath() + "/../" + QString::fromStdString(fileName);
}

} // namespace

void LeavePicture(QWidget& widget, const std::string& fileName) {
    if (!widget.grab().save(inBuildFolder(fileName))) {
        std::cerr << "picture " << fileName << " not saved\n";
    }
}

void LeaveScreenPicture(const QString& display, const std::string& fileName) {
    QString error;
    // On failure SaveScreenPng fills `error`, and its text is added to the printed line.
    if (!SaveScreenPng(display, inBuildFolder(fileName), &error)) {
        std::cerr << "picture " << fileName << " not saved: " << error.toStdString() << '\n';
    }
}

} // namespace vt::test
