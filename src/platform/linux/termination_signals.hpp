#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a call on the Qt event loop, so a request to end the
// program (logout, `kill`, Ctrl+C) runs the ordinary shutdown instead of cutting it off.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace vt {

class TerminationSignals : public QObject {
public:
    // Installs the handlers; `onSignal` runs on the event loop for each signal received.
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::function<void()> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace vt
