#pragma once
// What the running frame and its dispatcher offer the rest of the program: ending the program,
// hearing that tasks changed outside the dispatcher, and running or snoozing a task now. Only the
// frame and the program's main connect them, each for as long as it runs, through a Connection
// that undoes itself; without them every request does nothing.

#include "dispatch/snooze_span.hpp"
#include "store/schedule_record.hpp"

#include <functional>
#include <utility>

namespace vt {

class Dispatcher;

class FrameLink {
public:
    // What the frame does for the rest of the program.
    struct FrameHandlers {
        // Ends the program as a confirmed Exit does.
        std::function<void()> endProgram;
        // Scans at the next tick and refreshes the open task lists.
        std::function<void()> tasksChanged;
    };

    // Undoes a connection when it ends (moved-from connections undo nothing).
    class [[nodiscard]] Connection {
    public:
        Connection() = default;
        explicit Connection(std::function<void()> undo)
            : m_undo(std::move(undo)) {}
        Connection(Connection&& other) noexcept
            : m_undo(std::exchange(other.m_undo, {})) {}
        Connection& operator=(Connection&& other) noexcept;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection();

    private:
        std::function<void()> m_undo;
    };

    FrameLink();
    FrameLink(const FrameLink&) = delete;
    FrameLink& operator=(const FrameLink&) = delete;

    // Connects the frame's handlers until the returned connection ends.
    Connection connectFrame(FrameHandlers handlers);
    // Connects the running dispatcher until the returned connection ends.
    Connection connectDispatcher(Dispatcher& dispatcher);

    // Whether a frame is connected (it then refreshes the task lists when told tasks changed).
    bool frameConnected() const { return static_cast<bool>(m_frame.tasksChanged); }
    // Tells the frame that tasks were added, changed or deleted; nothing without a frame.
    void tasksChanged() const;
    // Ends the program through the frame; nothing without a frame.
    void endProgram() const;
    // A function that ends the program through the frame, for those that keep one.
    const std::function<void()>& endProgramRequest() const { return m_endProgramRequest; }

    // Whether a dispatcher runs (tasks can be run and snoozed now).
    bool dispatching() const { return m_dispatcher != nullptr; }
    // Runs `task` now through the dispatcher; nothing without one.
    void runTaskNow(const ScheduleRecord& task) const;
    // Snoozes a copy of `task` by `span` through the dispatcher; nothing without one. Throws
    // StoreError as the dispatcher does.
    void snoozeTask(const ScheduleRecord& task, SnoozeSpan span) const;

private:
    FrameHandlers m_frame;
    Dispatcher* m_dispatcher = nullptr; // observed, owned by the program's main
    std::function<void()> m_endProgramRequest;
};

} // namespace vt
