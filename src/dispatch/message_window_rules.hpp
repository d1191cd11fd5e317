#pragma once
// The rules of an open message window, without the window: it logs "Message" when it opens,
// repeats the alarm, and carries out Snooze (a new "Once" task in category "Snooze"), To Do
// (a to-do item) and Email (the forwarding window). The Qt window and the external message
// program show it.

#include "core/date_format.hpp"
#include "dispatch/alarm_repeat.hpp"
#include "dispatch/task_message.hpp"
#include "platform/clock.hpp"
#include "platform/dialogs.hpp"
#include "platform/sound.hpp"
#include "store/event_log.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"
#include "store/settings.hpp"

#include <functional>
#include <optional>
#include <string>

namespace vt {

// A snoozed message comes back this long after Snooze when SnoozeInterval is 0.
inline constexpr TimeOfDay kDefaultSnooze = 60000;

// What message windows work with; every member outlives the windows.
struct MessageWindowServices {
    RecordStore* store; // null: Snooze and To Do have nowhere to save
    const Settings& settings;
    const Clock& clock;
    Dialogs& dialogs;
    EventLog& eventLog;
    Sound& sound;
    const LocaleForms& locale;
    const std::string& userId; // ChangedBy of what the buttons save
    // Called after Snooze added a task (the frame then scans again); may be empty.
    std::function<void()> tasksChanged;
    // Opens the forwarding window on a message; empty: there is no e-mail.
    std::function<void(const TaskMessage&)> email;
};

// Whether opening the window logs "Message" (the external message program's windows do not:
// the program that handed the message over logged it).
enum class OpeningLog { Log, Quiet };

class MessageWindowRules {
public:
    // Opens the rules of a window showing `message`: logs "Message" (with OpeningLog::Log) and
    // arms the alarm repeat from now.
    MessageWindowRules(const MessageWindowServices& services, TaskMessage message,
                       OpeningLog openingLog);

    const TaskMessage& message() const { return m_message; }
    const AlarmRepeat& alarm() const { return m_alarm; }

    // The window's once-a-second timer: sounds the alarm again when its repeat is due. Returns
    // whether it sounded.
    bool tick();

    // Snooze: adds the message as a new "Display Message" task in category "Snooze", due
    // SnoozeInterval minutes from now (ten minutes when 0), skipped if missed, with the alarm.
    // Returns the task added (the window then closes); nullopt when it could not be saved (the
    // error was shown).
    std::optional<ScheduleRecord> snooze();

    // To Do: adds the message as a to-do item (category "General", the description as its text,
    // the message as notes, priority 5, not done) and says so. Returns whether it was added.
    bool addToDo();

    // Whether Email can be offered, and offers it.
    bool canEmail() const { return static_cast<bool>(m_services.email); }
    void email();

private:
    void showStoreError(const std::exception& error);

    const MessageWindowServices& m_services;
    TaskMessage m_message;
    AlarmRepeat m_alarm;
};

} // namespace vt
