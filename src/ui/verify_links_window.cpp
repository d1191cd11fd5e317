/*
 * Runs VerifyLinks on the store behind a window-modal progress dialog with no cancel button,
 * moving its bar and label to each percent VerifyLinks reports.
 */
#include "ui/verify_links_window.hpp"

#include "app/runtime.hpp"
#include "script/verify_links.hpp"

#include <QApplication>
#include <QProgressDialog>

namespace vt {

int RunVerifyLinks(QWidget* parent, Runtime& runtime) {
    // With no store open there is nothing to check, so none are deleted.
    if (!runtime.store) {
        return 0;
    }
    QProgressDialog progress(parent);
    progress.setWindowTitle(
        QString::fromUtf8(verify_links_texts::kCaption.data(),
                          static_cast<qsizetype>(verify_links_texts::kCaption.size())));
    progress.setCancelButton(nullptr);
    progress.setRange(0, 100);
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::WindowModal);
    try {
        const int deleted = VerifyLinks(*runtime.store, [&](int percent) {
            progress.setValue(percent);
            progress.setLabelText(QString::number(percent) + "% Completed");
            // The work runs on this thread, so events are processed here to let the dialog
            // repaint.
            QApplication::processEvents();
        });
        return deleted;
    } catch (const StoreError& error) {
        runtime.platform.dialogs.message("Error", error.errorPart(), MessageIcon::Error);
        return 0;
    }
}

} // namespace vt
