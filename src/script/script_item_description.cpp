/*
 * Builds the one-line description of a script item by choosing a layout from its clipped action
 * name, joining its clipped fields, and cutting the result to kScriptItemDescriptionWidth.
 * DescribeSeconds is shared by the Wait and If Time Elapsed... layouts, and an action with no
 * layout of its own gets an empty description.
 */
#include "script/script_item_description.hpp"

#include "core/fixed_text.hpp"
#include "script/script_actions.hpp"

#include <initializer_list>

namespace vt {
namespace {

namespace a = script_actions;

// Seconds up to this count are never turned into minutes, even when they are a whole number of
// minutes.
constexpr std::int32_t kMinutesAbove = 120;

std::string clip(const std::string& text) {
    return std::string(clipTrailingBlanks(text));
}

// The parts joined by single blanks, then clipped as the list shows it.
std::string joined(std::initializer_list<std::string> parts) {
    std::string text;
    bool first = true;
    for (const auto& part : parts) {
        if (!first) {
            text += ' ';
        }
        text += part;
        first = false;
    }
    // Clipping drops the blank that an empty last part leaves behind; for example, {"notepad", ""}
    // gives "notepad".
    return clip(text);
}

std::string withContaining(const std::string& title, const std::string& containing) {
    // With no containing text the bare title is kept, so no empty "(containing )" appears.
    return containing.empty() ? title : title + " (containing " + containing + ")";
}

std::string describe(const ScriptItemBody& item) {
    const auto action = clipTrailingBlanks(item.Action);
    const auto command = clip(item.Command);
    const auto path = clip(item.Path);
    if (action == a::kComment) {
        return command;
    }
    if (action == a::kStartProgram || action == a::kStartScript ||
        action == a::kWaitForProgramEnd) {
        return joined({command, path});
    }
    if (action == a::kCloseProgram) {
        return command.empty() ? std::string("Window with focus") : joined({command, path});
    }
    if (action == a::kSetValue) {
        // Path is the value's name and Command its new value, so an item reads as "NAME = value".
        return path + " = " + command;
    }
    if (action == a::kIfValue) {
        return joined({command, clip(item.WindowTitleToCheckFor), clip(item.WaitForWindow)});
    }
    if (action == a::kFileActions) {
        const auto kind = clip(item.DDEType);
        if (FileActionHasOneParameter(kind)) {
            return joined({kind, command});
        }
        // Two-parameter kinds name the target too; for example, Copy of "a.txt" with path "b"
        // reads "Copy a.txt to b".
        return joined({kind, command}) + " to " + path;
    }
    if (action == a::kSendKeys || action == a::kSendKeystrokes) {
        return clip(item.Keystrokes);
    }
    if (action == a::kDde || action == a::kDdeLong) {
        return joined(
            {clip(item.DDEType), clip(item.DDEApplicationName), clip(item.DDEApplicationTopic)});
    }
    if (action == a::kDisplayMessage) {
        auto text = joined({clip(item.DDEApplicationName), clip(item.DDEApplicationTopic)});
        const auto buttons = clip(item.FocusOnWindow);
        // The buttons are shown only when SecondsToWait is not zero; the message text alone is
        // shown otherwise.
        if (item.SecondsToWait != 0 && !buttons.empty()) {
            text += " <" + buttons + ">";
        }
        return text;
    }
    if (action == a::kSetFocus) {
        return withContaining(clip(item.FocusOnWindow), clip(item.WaitForWindow));
    }
    if (action == a::kWait) {
        const auto window = clip(item.WaitForWindow);
        if (item.SecondsToWait > 0) {
            if (window.empty()) {
                return DescribeSeconds(item.SecondsToWait);
            }
            auto condition = clip(item.DDEApplicationName);
            if (condition.empty()) {
                // An empty stored condition is described as Either, the same default the editor
                // fills in.
                condition = script_choices::kEither;
            }
            return joined({DescribeSeconds(item.SecondsToWait), condition, window});
        }
        // With no seconds the Wait describes only its window; FocusOnWindow serves as the text the
        // window contains.
        return withContaining(window, clip(item.FocusOnWindow));
    }
    if (action == a::kIfWindow) {
        const auto title = clip(item.WindowTitleToCheckFor);
        const auto containing = clip(item.FocusOnWindow);
        const auto existence = clip(item.WindowExistance);
        if (containing.empty()) {
            return joined({title, existence});
        }
        // The outer clip removes the blank left by an empty existence choice after the
        // "(containing …)" part.
        return clip(withContaining(title, containing) + " " + existence);
    }
    if (action == a::kSendEmail) {
        const auto message = "Message #" + std::to_string(item.EmailID);
        const auto subject = clip(item.WindowTitleToCheckFor);
        return subject.empty() ? message : subject + " - " + message;
    }
    if (action == a::kIfTimeElapsed) {
        return DescribeSeconds(item.TimeElapsed);
    }
    return {};
}

} // namespace

std::string DescribeSeconds(std::int32_t seconds) {
    // For example, 180 gives "3 minutes", while 120 and 150 both stay "120 seconds" and "150
    // seconds".
    if (seconds > kMinutesAbove && seconds % 60 == 0) {
        return std::to_string(seconds / 60) + " minutes";
    }
    return std::to_string(seconds) + " seconds";
}

std::string DescribeScriptItem(const ScriptItemBody& item) {
    // The cut is applied after the full text is built, so a long title can lose its trailing
    // "(containing …)" or mode words.
    return std::string(cutToWidth(describe(item), kScriptItemDescriptionWidth));
}

} // namespace vt
