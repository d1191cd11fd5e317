/*
 * Maps script items to exchange records and back through one table. For each action, the table
 * lists which item field each value position holds, so export and import always agree. Export
 * clips and cuts texts and writes numbers as decimal text. Import sets only the listed fields.
 * NormaliseExchangedItem then rewrites loosely written choices into the fixed forms the program
 * compares against.
 */
#include "scripttext/exchange_mapping.hpp"

#include "core/fixed_text.hpp"
#include "script/script_actions.hpp"
#include "scripttext/script_text_arguments.hpp"

namespace vt {
namespace {

namespace a = script_actions;
namespace c = script_choices;
using B = ScriptItemBody;

// A field of the item that one value holds: a text or a number (or nothing).
struct ValueField {
    // At most one of the two members is set. With neither set, as in the unlisted positions of a
    // mapping, the position holds nothing.
    std::string B::*text = nullptr;
    std::int32_t B::*number = nullptr;
};

constexpr ValueField text(std::string B::*field) {
    return {field, nullptr};
}
constexpr ValueField number(std::int32_t B::*field) {
    return {nullptr, field};
}

struct Mapping {
    std::string_view action;
    // Five positions. Shorter lists leave the rest empty, so Comment uses only position 0, and
    // positions past those listed are never written or read.
    std::array<ValueField, 5> values;
};

// One item field holds different values for different actions: DDEApplicationName is the Wait
// condition for Wait, but the first message text for Display Message. Send Keystrokes and Send
// Keys both map to Keystrokes, so either name imports.
const std::array kMappings{
    Mapping{a::kCloseProgram, {text(&B::Command), text(&B::Path)}},
    Mapping{a::kComment, {text(&B::Command)}},
    Mapping{a::kStartProgram,
            {text(&B::Command), text(&B::Path), text(&B::DDEApplicationName),
             number(&B::TimeElapsed), text(&B::DDEApplicationTopic)}},
    Mapping{a::kDisplayMessage,
            {text(&B::DDEApplicationName), text(&B::DDEApplicationTopic), number(&B::SecondsToWait),
             text(&B::FocusOnWindow)}},
    Mapping{a::kSendKeystrokes, {text(&B::Keystrokes)}},
    Mapping{a::kSendKeys, {text(&B::Keystrokes)}},
    Mapping{a::kDde,
            {text(&B::DDEType), text(&B::DDEApplicationName), text(&B::DDEApplicationTopic),
             text(&B::DDELinkItem), text(&B::DDECommand)}},
    Mapping{a::kSetFocus, {text(&B::FocusOnWindow), text(&B::WaitForWindow)}},
    Mapping{a::kWait,
            {number(&B::SecondsToWait), text(&B::WaitForWindow), text(&B::DDEApplicationName),
             text(&B::FocusOnWindow)}},
    Mapping{a::kIfWindow,
            {text(&B::WindowExistance), text(&B::WindowTitleToCheckFor), text(&B::FocusOnWindow)}},
    Mapping{a::kIfTimeElapsed, {text(&B::IfTimeElapsed), number(&B::TimeElapsed)}},
    Mapping{a::kEndIf, {}},
    Mapping{a::kExitScript, {}},
    Mapping{a::kFileActions,
            {text(&B::DDEType), text(&B::Command), text(&B::Path), text(&B::DDEApplicationName),
             text(&B::DDEApplicationTopic)}},
    Mapping{a::kSendEmail, {number(&B::EmailID)}},
    Mapping{a::kSetValue,
            {text(&B::Path), text(&B::Command), text(&B::DDEType), text(&B::DDEApplicationName),
             text(&B::DDEApplicationTopic)}},
    Mapping{a::kIfValue,
            {text(&B::Command), text(&B::WindowTitleToCheckFor), text(&B::WaitForWindow)}},
    Mapping{a::kStartScript, {text(&B::Command), text(&B::Path)}},
};

// A linear search with an exact, case-sensitive comparison: "send keys" is not found.
const Mapping* mappingOf(std::string_view action) {
    for (const auto& mapping : kMappings) {
        if (mapping.action == action) {
            return &mapping;
        }
    }
    return nullptr;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

std::optional<ExchangeRecord> ExchangeRecordOf(const ScriptItemBody& item) {
    // Item fields are fixed width, so trailing blanks are clipped before the action is looked up.
    auto action = clipTrailingBlanks(item.Action);
    // Only the short name is in the table, so the long one is renamed before the lookup.
    if (action == a::kDdeLong) {
        action = a::kDde;
    }
    const auto* mapping = mappingOf(action);
    if (mapping == nullptr) {
        return std::nullopt;
    }
    ExchangeRecord record;
    record.action = std::string(cutToWidth(action, kExchangeActionWidth));
    for (std::size_t i = 0; i < mapping->values.size(); ++i) {
        const auto& field = mapping->values[i];
        if (field.text != nullptr) {
            // Texts are cut to the value width first and then clipped, so blanks that end up last
            // after the cut are removed too.
            record.values[i] =
                std::string(clipTrailingBlanks(cutToWidth(item.*field.text, kExchangeValueWidth)));
        } else if (field.number != nullptr) {
            // Numbers are written in plain decimal, for example 30 as "30" and -5 as "-5".
            record.values[i] = std::to_string(item.*field.number);
        }
    }
    return record;
}

bool ReadExchangeRecord(const ExchangeRecord& record, ScriptItemBody& item) {
    // The action is clipped for the lookup but not cut to any width.
    const auto action = clipTrailingBlanks(record.action);
    const auto* mapping = mappingOf(action);
    if (mapping == nullptr) {
        return false;
    }
    // The action is set only after a mapping is found, which keeps `item` untouched when false is
    // returned.
    item.Action = std::string(action);
    // Fields the action does not map keep whatever `item` held before.
    for (std::size_t i = 0; i < mapping->values.size(); ++i) {
        const auto& field = mapping->values[i];
        if (field.text != nullptr) {
            // Texts are stored as read; their widths were already checked when the file was
            // parsed.
            item.*field.text = record.values[i];
        } else if (field.number != nullptr) {
            item.*field.number = LeadingWholeNumber(record.values[i]);
        }
    }
    return true;
}

void NormaliseExchangedItem(ScriptItemBody& item) {
    const auto action = clipTrailingBlanks(item.Action);
    if (action == a::kSendKeystrokes) {
        item.Action = a::kSendKeys;
    } else if (action == a::kIfWindow) {
        // Any text containing "exists" in any case becomes Exists, and everything else Does not
        // exist. For example, "EXISTS" gives Exists, while "Does not exist" and "" give Does not
        // exist.
        item.WindowExistance =
            contains(LowerCased(item.WindowExistance), "exists") ? c::kExists : c::kDoesNotExist;
    } else if (action == a::kIfTimeElapsed) {
        // "grea" catches "Greater than" and "GREATER" alike; anything else, including an empty
        // text, becomes Less than.
        item.IfTimeElapsed =
            contains(LowerCased(item.IfTimeElapsed), "grea") ? c::kGreaterThan : c::kLessThan;
    } else if (action == a::kWait) {
        // Any other condition, including one with trailing blanks, is left exactly as read.
        const auto condition = UpperCased(clipTrailingBlanks(item.DDEApplicationName));
        if (condition == "AND" || condition == "BOTH") {
            item.DDEApplicationName = c::kBoth;
        } else if (condition == "EITHER") {
            item.DDEApplicationName = c::kEither;
        }
    }
}

} // namespace vt
