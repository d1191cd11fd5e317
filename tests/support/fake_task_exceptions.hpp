#pragma once
// Task exceptions for tests: records a copy of every task it is asked to handle (as it stood at
// that moment) and changes nothing unless the test gives it something to do.

#include "schedule/task_exceptions.hpp"

#include <functional>
#include <utility>
#include <vector>

namespace vt::test {

class FakeTaskExceptions : public TaskExceptions {
public:
    void ApplyExceptions(ScheduleRecord& task) override {
        m_seen.push_back(task);
        if (m_effect) {
            m_effect(task);
        }
    }

    // Each task handed over so far, as it stood when it came in.
    const std::vector<ScheduleRecord>& seen() const { return m_seen; }
    // Sets a change to make to every task handed over.
    void setEffect(std::function<void(ScheduleRecord&)> effect) { m_effect = std::move(effect); }

private:
    std::vector<ScheduleRecord> m_seen;
    std::function<void(ScheduleRecord&)> m_effect;
};

} // namespace vt::test
