/*
 * Holds the logic of an open message window, apart from the window itself. The constructor tidies
 * the alarm file name, logs the opening when asked to, and arms an AlarmRepeat from the current
 * day and time. tick asks that repeat whether the alarm is due. snooze and addToDo save a new task
 * or to-do item to the store and send store errors to showStoreError. email hands the message to
 * the forwarding callback when there is one.
 */
#include "dispatch/message_window_rules.hpp"

#include "core/fixed_text.hpp"
#include "dispatch/alarm_sound.hpp"
#include "dispatch/dispatch_texts.hpp"
#include "organiser/todo_edit.hpp"
#include "schedule/save_task.hpp"
#include "schedule/task_texts.hpp"
#include "store/file_messages.hpp"
#include "store/store_error.hpp"

#include <algorithm>

namespace vt {
namespace {

namespace t = dispatch_texts;

// The priority of a to-do item made from a message.
constexpr std::uint8_t kToDoPriority = 5;
// Snooze intervals beyond a week are held to a week.
constexpr std::int32_t kLongestSnoozeMinutes = 7 * 24 * 60;

} // namespace

MessageWindowRules::MessageWindowRules(const MessageWindowServices& services, TaskMessage message,
                                       OpeningLog openingLog)
    : m_services(services)
    , m_message(std::move(message))
    , m_alarm(services.settings.RepeatAlarmInterval, services.settings.MaxAlarmTime,
              services.clock.today(), services.clock.now()) {
    // The name is tidied once here, so the logged text, tick and snooze all use the same clipped,
    // width-limited name.
    m_message.alarmFile =
        std::string(cutToWidth(clipTrailingBlanks(m_message.alarmFile), kShownAlarmFileWidth));
    if (openingLog == OpeningLog::Log) {
        m_services.eventLog.LogEvent(t::kMessageEvent,
                                     std::string(clipTrailingBlanks(m_message.description)) + " " +
                                         m_message.alarmFile);
    }
}

bool MessageWindowRules::tick() {
    if (!m_alarm.due(m_services.clock.today(), m_services.clock.now())) {
        return false;
    }
    // Without an alarm file nothing sounds, even when the repeat is due.
    if (m_message.alarmFile.empty()) {
        return false;
    }
    PlayAlarm(m_services.sound, m_message.alarmFile);
    return true;
}

std::optional<ScheduleRecord> MessageWindowRules::snooze() {
    if (m_services.store == nullptr) {
        return std::nullopt;
    }
    const auto& clock = m_services.clock;
    // The interval is in minutes and is held to a week. For example, 15 gives 15 times kOneMinute,
    // and 20000 gives 10080 minutes. Zero or a negative value gives kDefaultSnooze.
    const auto interval = m_services.settings.SnoozeInterval;
    const TimeOfDay delay =
        interval > 0 ? std::min(interval, kLongestSnoozeMinutes) * kOneMinute : kDefaultSnooze;
    ScheduleRecord task;
    task.TaskType = std::string(kTaskTypeDisplayMessage);
    task.Category = std::string(t::kSnoozeCategory);
    task.Description = m_message.description;
    task.Message = m_message.text;
    task.ScheduleType = "Once";
    const auto due = FIXDATE(clock.today(), clock.now() + delay);
    task.Date = due.date;
    task.Time = due.time;
    task.SkipIfMissed = 1;
    task.AlarmFile = m_message.alarmFile;
    // The alarm flag follows the file: a message without an alarm file snoozes silently.
    task.Alarm = m_message.alarmFile.empty() ? 0 : 1;
    try {
        SaveTask(*m_services.store, task,
                 NormaliseContext{m_services.userId, clock,
                                  m_services.settings.dateStyle(m_services.locale)},
                 m_services.dialogs);
    } catch (const StoreError& error) {
        // Nothing else has been done yet, so a failed save only shows the error; tasksChanged is
        // not called.
        showStoreError(error);
        return std::nullopt;
    }
    if (m_services.tasksChanged) {
        m_services.tasksChanged();
    }
    return task;
}

bool MessageWindowRules::addToDo() {
    if (m_services.store == nullptr) {
        return false;
    }
    TodoRecord item;
    item.Category = std::string(todo_texts::kGeneral);
    item.ToDo = m_message.description;
    item.Notes = m_message.text;
    item.Priority = kToDoPriority;
    item.Done = 0;
    TodoEdit edit(item);
    try {
        // When save returns false, nothing is confirmed and false is returned; store errors are
        // shown in a box.
        if (!edit.save(*m_services.store, m_services.clock, m_services.userId,
                       m_services.dialogs)) {
            return false;
        }
    } catch (const StoreError& error) {
        showStoreError(error);
        return false;
    }
    // Two boxes, one after the other: first the item added, then the status text.
    m_services.dialogs.message(std::string(t::kAddedToDoTitle),
                               std::string(t::kAddedToDoText) + m_message.description,
                               MessageIcon::Information);
    m_services.dialogs.message(std::string(t::kAddedToDoStatusTitle),
                               std::string(t::kAddedToDoStatus), MessageIcon::Information);
    return true;
}

void MessageWindowRules::email() {
    if (m_services.email) {
        m_services.email(m_message);
    }
}

void MessageWindowRules::showStoreError(const std::exception& error) {
    // A StoreError gets a title and text from fileAccessErrorMessage for its file; any other
    // exception is shown as a plain "Error" with what().
    const auto* storeError = dynamic_cast<const StoreError*>(&error);
    if (storeError != nullptr) {
        const auto shown = fileAccessErrorMessage(storeError->fileName(), *storeError);
        m_services.dialogs.message(shown.title, shown.text, MessageIcon::Error);
    } else {
        m_services.dialogs.message("Error", error.what(), MessageIcon::Error);
    }
}

} // namespace vt
