#pragma once
// The four one-character flags a Start Program item keeps in SCR:DDEApplicationName: wait for
// the program to end, priority, window mode, translate values.

#include "platform/processes.hpp"

#include <span>
#include <string>
#include <string_view>

namespace vt {

// The options of converted transfer and mail items: wait, normal priority, normal window,
// translate values.
inline constexpr std::string_view kTransferProgramOptions = "1211";

// Priority numbers as stored and as the launcher takes them.
inline constexpr int kPriorityLow = 1;
inline constexpr int kPriorityNormal = 2;
inline constexpr int kPriorityHigh = 3;

struct StartProgramOptions {
    bool waitForEnd = false;
    int priority = kPriorityNormal;        // 1 low, 2 normal, 3 high
    WindowMode windowMode = kWindowNormal; // 1, 2, 3, 7 or 8
    bool translate = false;

    // Reads the flags: char 1 "1" waits; char 2 "1" low, "3" high, else normal; char 3 "2",
    // "3", "7" or "8" that mode, else 1; char 4 "1" translates. Missing chars count as unset.
    static StartProgramOptions parse(std::string_view flags);

    // The four characters to store ("0" for a flag that is off).
    std::string text() const;

    bool operator==(const StartProgramOptions&) const = default;
};

// A choice offered by the Start Program "Advanced" window: its label and the stored number.
struct NumberedChoice {
    std::string_view label;
    int number;
};

// The window modes offered, in order; a label that is none of them means 1.
std::span<const NumberedChoice> WindowModeChoices();
// The priorities offered, in order; a label that is none of them means normal.
std::span<const NumberedChoice> PriorityChoices();
// The number of `label` among `choices`, or `fallback` when it is none of them.
int ChoiceNumber(std::span<const NumberedChoice> choices, std::string_view label, int fallback);
// The label of `number` among `choices`, or the first label when it is none of them.
std::string_view ChoiceLabel(std::span<const NumberedChoice> choices, int number);

} // namespace vt
