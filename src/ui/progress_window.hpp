#pragma once
// The progress window of a batch over records: caption "Processing Records", the batch's line
// ("Importing Script Items" ...) and "N% Completed". It appears with the first report, so a
// batch that is cancelled in its file chooser shows none.

#include "script/verify_links.hpp"

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace vt {

class ProgressWindow {
public:
    ProgressWindow(QWidget* parent, QString line);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Where the batch reports its percentages.
    ProgressSink sink();
    // The window; null until the batch first reported.
    QProgressDialog* window() const { return m_window.get(); }

private:
    void show(int percent);

    QWidget* m_parent;
    QString m_line;
    std::unique_ptr<QProgressDialog> m_window;
};

} // namespace vt
