#pragma once
// Pictures of windows and screens left in the build folder for people to look at. Taking one is
// never what a test checks (a test checks the fields and rows the picture shows): a picture that
// cannot be saved is reported on standard error and the test goes on.

#include <QString>
#include <string>

class QWidget;

namespace vt::test {

// Saves `widget` as it is drawn as `fileName` in the build folder.
void LeavePicture(QWidget& widget, const std::string& fileName);

// Saves the whole screen of the X display `display` as `fileName` in the build folder.
void LeaveScreenPicture(const QString& display, const std::string& fileName);

} // namespace vt::test
