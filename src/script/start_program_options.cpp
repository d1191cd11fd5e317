/*
 * Converts the four stored Start Program flag characters to and from StartProgramOptions. It also
 * maps the Advanced window's labels to stored numbers and back through two fixed tables.
 */
#include "script/start_program_options.hpp"

#include <array>

namespace vt {
namespace {

constexpr std::array kWindowModes{
    NumberedChoice{"Start and give focus", 1},
    NumberedChoice{"Start minimized with focus", 2},
    NumberedChoice{"Start maximized with focus", 3},
    NumberedChoice{"Start minimized without focus", 7},
    NumberedChoice{"Start without focus", 8},
};

constexpr std::array kPriorities{
    NumberedChoice{"Low", kPriorityLow},
    NumberedChoice{"Normal", kPriorityNormal},
    NumberedChoice{"High", kPriorityHigh},
};

// Reading past the end gives a blank, which every switch below treats as unset, so a short or
// empty flag string parses to the defaults.
char at(std::string_view flags, std::size_t index) {
    return index < flags.size() ? flags[index] : ' ';
}

} // namespace

StartProgramOptions StartProgramOptions::parse(std::string_view flags) {
    StartProgramOptions options;
    options.waitForEnd = at(flags, 0) == '1';
    // Only "1" and "3" are tested, so "2" and anything else give normal. For "1211" the result is:
    // wait, normal priority, the window character "1" falls to the default, and translate.
    switch (at(flags, 1)) {
    case '1':
        options.priority = kPriorityLow;
        break;
    case '3':
        options.priority = kPriorityHigh;
        break;
    default:
        options.priority = kPriorityNormal;
        break;
    }
    switch (at(flags, 2)) {
    case '2':
    case '3':
    case '7':
    case '8':
        options.windowMode = static_cast<WindowMode>(at(flags, 2) - '0');
        break;
    default:
        options.windowMode = kWindowNormal;
        break;
    }
    options.translate = at(flags, 3) == '1';
    return options;
}

std::string StartProgramOptions::text() const {
    std::string flags;
    flags += waitForEnd ? '1' : '0';
    // Priority and window mode are written as single digits; for example, high priority and mode 7
    // without waiting or translating give "0371".
    flags += static_cast<char>('0' + priority);
    flags += static_cast<char>('0' + windowMode);
    flags += translate ? '1' : '0';
    return flags;
}

std::span<const NumberedChoice> WindowModeChoices() {
    return kWindowModes;
}
std::span<const NumberedChoice> PriorityChoices() {
    return kPriorities;
}

int ChoiceNumber(std::span<const NumberedChoice> choices, std::string_view label, int fallback) {
    for (const auto& choice : choices) {
        if (choice.label == label) {
            return choice.number;
        }
    }
    return fallback;
}

std::string_view ChoiceLabel(std::span<const NumberedChoice> choices, int number) {
    for (const auto& choice : choices) {
        if (choice.number == number) {
            return choice.label;
        }
    }
    // An unknown number shows the first label, so the span must not be empty; both tables here
    // hold entries.
    return choices.front().label;
}

} // namespace vt
