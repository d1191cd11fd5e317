/*
 * Shows a stay-on-top splash screen whose picture is painted once, at construction: a framed white
 * card with the idle tray icon on the left and the bold title wrapped beside it. The window
 * deletes itself when closed, and it closes after kShownMilliseconds or at the first mouse press.
 */
#include "ui/splash_window.hpp"

#include "app/heartbeat.hpp"
#include "ui/icon_library.hpp"

#include <QFont>
#include <QPainter>
#include <QTimer>

namespace vt {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 150;
constexpr int kEmblemSize = 72;
constexpr int kMargin = 24;
constexpr int kTitlePointSize = 16;

QPixmap picture(const QString& title) {
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x50, 0x80), 2));
    // The one-pixel inset keeps the two-pixel pen's stroke inside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(1, 1, -1, -1));
    // The emblem is centred vertically; with these sizes its top is (150 - 72) / 2 = 39.
    const QRect emblem(kMargin, (kHeight - kEmblemSize) / 2, kEmblemSize, kEmblemSize);
    IconNamed(kTrayIdleIcon).paint(&painter, emblem);

    // The text fills the space to the right of the emblem with kMargin around it: emblem.right()
    // is 24 + 72 - 1 = 95, so the text starts at 119 and is 360 - 95 - 48 = 217 wide.
    const QRect text(emblem.right() + kMargin, kMargin, kWidth - emblem.right() - 2 * kMargin,
                     kHeight - 2 * kMargin);
    QFont font = painter.font();
    font.setPointSize(kTitlePointSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, title);
    return pixmap;
}

} // namespace

SplashWindow::SplashWindow(const std::string& title)
    : QSplashScreen(picture(QString::fromStdString(title)), Qt::WindowStaysOnTopHint)
    , m_title(QString::fromStdString(title)) {
    setObjectName(QStringLiteral("splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The window is the timer's context object, so the close is not called if the window has
    // already been deleted by an earlier close.
    QTimer::singleShot(kShownMilliseconds, this, &QWidget::close);
}

void SplashWindow::mousePressEvent(QMouseEvent*) {
    // Closed rather than only hidden, so the window is freed at once.
    close();
}

} // namespace vt
