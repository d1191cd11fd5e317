#pragma once
// The Start Program "Advanced" window (UpdateScripting:StartProgram:Advanced): window mode,
// priority, translation of values, waiting for the program with its limit, and the start type.

#include <QDialog>
#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace vt {

// What the window edits of a Start Program item.
struct StartProgramAdvancedValues {
    std::string options;          // SCR:DDEApplicationName, four flags
    std::int32_t stopWaiting = 0; // SCR:TimeElapsed, seconds
    std::string startType;        // SCR:DDEApplicationTopic (20 characters)
};

class StartProgramAdvanced : public QDialog {
public:
    StartProgramAdvanced(const StartProgramAdvancedValues& values, QWidget* parent = nullptr);

    // The values as the window's controls hold them: option 3 from the window mode, option 2
    // from the priority, option 4 from "Translate command", option 1 from "Only after program is
    // finished", the seconds, and the start type cut to 20 characters.
    StartProgramAdvancedValues values() const;

    QComboBox* windowModeChoice() const { return m_windowMode; }
    QComboBox* priorityChoice() const { return m_priority; }
    QCheckBox* translateBox() const { return m_translate; }
    QCheckBox* waitBox() const { return m_wait; }
    QSpinBox* stopWaitingBox() const { return m_stopWaiting; }
    QComboBox* startTypeChoice() const { return m_startType; }

private:
    QComboBox* m_windowMode = nullptr;
    QComboBox* m_priority = nullptr;
    QCheckBox* m_translate = nullptr;
    QCheckBox* m_wait = nullptr;
    QSpinBox* m_stopWaiting = nullptr;
    QComboBox* m_startType = nullptr;
};

} // namespace vt
