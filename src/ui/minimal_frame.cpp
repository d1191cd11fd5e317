/*
 * Builds a plain main window whose title comes from the runtime, with " (Inactive)" added when the
 * settings start it inactive, and one label showing the data folder and the user.
 */
#include "ui/minimal_frame.hpp"

#include "app/runtime.hpp"

#include <QLabel>
#include <QString>

namespace vt {

MinimalFrame::MinimalFrame(const Runtime& runtime) {
    auto title = QString::fromStdString(runtime.frameTitle);
    if (!runtime.settings.StartUpActive) {
        title += " (Inactive)";
    }
    setWindowTitle(title);
    auto* label = new QLabel(QString("Data folder: %1\nUser: %2")
                                 .arg(QString::fromStdString(runtime.dataFolder.string()),
                                      QString::fromStdString(runtime.user.USER)),
                             this);
    label->setMargin(12);
    setCentralWidget(label);
    resize(480, 160);
}

} // namespace vt
