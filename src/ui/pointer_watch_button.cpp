/*
 * A push button that starts a pointer watch when clicked. It grabs the mouse and keyboard, reports
 * what is under the pointer to whileWatching at once and then on every timer tick, and ends at the
 * next mouse press anywhere. finish releases everything through cancel and then reports the target
 * under the pointer to whenEnded. Escape runs cancel alone, so whenEnded is not called.
 */
#include "ui/pointer_watch_button.hpp"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vt {

namespace {

constexpr const char* kWatchText = "Wa&tch";
constexpr const char* kStopText = "Click the target";

} // namespace

PointerWatchButton::PointerWatchButton(Windows* windows, TargetHandler whileWatching,
                                       TargetHandler whenEnded, QWidget* parent)
    : QPushButton(QString::fromUtf8(kWatchText), parent)
    , m_windows(windows)
    , m_whileWatching(std::move(whileWatching))
    , m_whenEnded(std::move(whenEnded)) {
    setObjectName("watch");
    // With no window service the button is disabled, and the click handler also checks for it, so
    // look and finish never use a null service.
    setEnabled(m_windows != nullptr);
    m_timer.setInterval(kWatchInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
    connect(this, &QPushButton::clicked, this, [this] {
        // Clicks that arrive while a watch is running do not start a second one.
        if (!m_watching && m_windows) {
            start();
        }
    });
}

void PointerWatchButton::start() {
    m_watching = true;
    setText(QString::fromUtf8(kStopText));
    // Every press now comes here, wherever the pointer is: the click that ends the watch does
    // not reach the window under it.
    grabMouse(Qt::CrossCursor);
    grabKeyboard();
    // The first look happens at once, so the label is filled before the first tick.
    look();
    m_timer.start();
}

void PointerWatchButton::look() {
    if (m_whileWatching) {
        m_whileWatching(m_windows->underPointer());
    }
}

void PointerWatchButton::finish() {
    // cancel runs first, so the grabs are released and the text restored before whenEnded runs.
    cancel();
    if (m_whenEnded) {
        m_whenEnded(m_windows->underPointer());
    }
}

void PointerWatchButton::cancel() {
    m_timer.stop();
    releaseKeyboard();
    releaseMouse();
    m_watching = false;
    setText(QString::fromUtf8(kWatchText));
}

void PointerWatchButton::mousePressEvent(QMouseEvent* event) {
    // While the mouse is grabbed, every press reaches this button, whichever window the pointer is
    // over.
    if (m_watching) {
        event->accept();
        finish();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void PointerWatchButton::keyPressEvent(QKeyEvent* event) {
    // Only Escape cancels; every other key goes to the normal button handling.
    if (m_watching && event->key() == Qt::Key_Escape) {
        event->accept();
        cancel();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace vt
