/*
 * Builds a task's shown message and routes it. With UseVTMsg it goes to the external message
 * program through an MSGLINK record; when that is off or fails, it goes to one of the message
 * windows, or to a plain notice once too many windows are open. The record is added before the
 * program starts and taken back if the start fails.
 */
#include "dispatch/task_messenger.hpp"

#include "core/fixed_text.hpp"
#include "dispatch/dispatch_texts.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"

#include <iostream>

namespace vt {

namespace t = dispatch_texts;

TaskMessenger::TaskMessenger(DispatchServices& services)
    : m_services(services) {}

std::string TaskMessenger::expand(std::string_view text) const {
    // Without an expand function the text only loses its trailing blanks.
    return m_services.expand ? m_services.expand(text) : std::string(clipTrailingBlanks(text));
}

TaskMessage TaskMessenger::messageOf(const ScheduleRecord& task) const {
    TaskMessage message;
    // The description loses its trailing blanks before values are expanded, and the cut to 60
    // bytes applies to the expanded text.
    message.description = std::string(
        cutToWidth(expand(clipTrailingBlanks(task.Description)), kShownDescriptionWidth));
    // The memo goes to expand without being clipped first.
    message.text = std::string(cutToWidth(expand(task.Message), kShownTextWidth));
    if (task.Alarm != 0) {
        message.alarmFile = std::string(
            cutToWidth(expand(clipTrailingBlanks(task.AlarmFile)), kShownAlarmFileWidth));
    }
    return message;
}

void TaskMessenger::ShowTaskMessage(const ScheduleRecord& task) {
    const auto& settings = m_services.settings;
    const TaskMessage message = messageOf(task);
    if (settings.UseVTMsg) {
        logMessage(message);
        if (handToMessageProgram(message)) {
            return;
        }
    }
    // With 60 or more windows already open no new one opens: the frame comes forward and a notice
    // with the description and text is shown instead.
    if (m_services.windows.openMessageWindows() >= kMaxMessageWindows) {
        m_services.windows.bringFrameForward();
        m_services.dialogs.notify(message.description, message.text, MessageIcon::Information);
        return;
    }
    // Reached when UseVTMsg is off or the hand-over failed; with UseVTMsg off and UseModalMessage
    // on, this test fails and the modal window below is used.
    if (settings.UseVTMsg || !settings.UseModalMessage) {
        // The message gets a window of its own. (The external program has just failed, so it
        // is not tried a second time for the same message.)
        if (settings.UseWinMessage) {
            logMessage(message);
            m_services.windows.showMessage(message, MessageDisplay::PlainBox);
        } else if (settings.UseModalMessage) {
            m_services.windows.showMessage(message, MessageDisplay::ModalWindow);
        } else {
            m_services.windows.showMessage(message, MessageDisplay::Window);
        }
        return;
    }
    m_services.windows.showMessage(message, MessageDisplay::ModalWindow);
}

bool TaskMessenger::handToMessageProgram(const TaskMessage& message) {
    const auto id = addMessageLink(message);
    if (!id) {
        return false;
    }
    // For ID 17 the command is the message program, a blank, the ID prefix and "17".
    const std::string command = std::string(t::kMessageProgram) + " " +
                                std::string(t::kMessageProgramIdPrefix) + std::to_string(*id);
    const auto started =
        m_services.processes.startProcess(command, ProcessPriority::Normal, kWindowNormal);
    if (started.handle == kNoProcess) {
        std::cerr << "vantoric: cannot start " << command << " (error " << started.error
                  << "); the message is shown in a window of its own\n";
        // The record is taken back so that no hand-over remains for a program that never started.
        removeMessageLink(*id);
        return false;
    }
    // Nobody waits for the message program; its handle goes now so it is cleaned up when it
    // ends.
    m_services.processes.closeHandle(started.handle);
    return true;
}

std::optional<std::int32_t> TaskMessenger::addMessageLink(const TaskMessage& message) {
    // With no data open there is nowhere to hand the message over, so the caller falls back to a
    // window.
    if (!m_services.store) {
        return std::nullopt;
    }
    MessageLinkRecord link;
    link.Description = message.description;
    link.Message = message.text;
    link.AlarmFile = message.alarmFile;
    try {
        Table<MessageLinkRecord>(*m_services.store).add(link);
    } catch (const StoreError& error) {
        std::cerr << "vantoric: cannot hand the message over: " << error.what() << '\n';
        return std::nullopt;
    }
    // The ID the record holds once it has been added is what the message program is given.
    return link.ID;
}

void TaskMessenger::removeMessageLink(std::int32_t id) {
    try {
        Table<MessageLinkRecord> links(*m_services.store);
        MessageLinkRecord probe;
        probe.ID = id;
        // A record that is already gone is not an error; nothing is removed then.
        if (const auto link = links.getByKey("K_ID", probe)) {
            links.remove(*link);
        }
    } catch (const StoreError& error) {
        // An unread hand-over record harms nothing; the message program is not running.
        std::cerr << "vantoric: cannot take back the message hand-over: " << error.what() << '\n';
    }
}

void TaskMessenger::logMessage(const TaskMessage& message) {
    // With no alarm file the logged text ends in the blank.
    m_services.eventLog.LogEvent(t::kMessageEvent,
                                 std::string(clipTrailingBlanks(message.description)) + " " +
                                     message.alarmFile);
}

} // namespace vt
