/*
 * Lets the rest of the program reach the frame and the dispatcher without owning them. Each
 * connect call stores the handlers or the pointer and returns a Connection whose undo clears them
 * again. Every forwarding call checks for a connection first and does nothing without one.
 */
#include "app/frame_link.hpp"

#include "dispatch/dispatcher.hpp"

namespace vt {

FrameLink::Connection& FrameLink::Connection::operator=(Connection&& other) noexcept {
    // Moving onto a live connection first undoes the link it held, then takes over the other's
    // undo; a self-move changes nothing.
    if (this != &other) {
        if (m_undo) {
            m_undo();
        }
        m_undo = std::exchange(other.m_undo, {});
    }
    return *this;
}

FrameLink::Connection::~Connection() {
    if (m_undo) {
        m_undo();
    }
}

FrameLink::FrameLink()
    : m_endProgramRequest([this] { endProgram(); }) {}

FrameLink::Connection FrameLink::connectFrame(FrameHandlers handlers) {
    m_frame = std::move(handlers);
    return Connection([this] { m_frame = {}; });
}

FrameLink::Connection FrameLink::connectDispatcher(Dispatcher& dispatcher) {
    m_dispatcher = &dispatcher;
    return Connection([this] { m_dispatcher = nullptr; });
}

void FrameLink::tasksChanged() const {
    if (m_frame.tasksChanged) {
        m_frame.tasksChanged();
    }
}

void FrameLink::endProgram() const {
    if (m_frame.endProgram) {
        m_frame.endProgram();
    }
}

void FrameLink::runTaskNow(const ScheduleRecord& task) const {
    if (m_dispatcher != nullptr) {
        m_dispatcher->RunTaskNow(task);
    }
}

void FrameLink::snoozeTask(const ScheduleRecord& task, SnoozeSpan span) const {
    if (m_dispatcher != nullptr) {
        m_dispatcher->SnoozeTask(task, span);
    }
}

} // namespace vt
