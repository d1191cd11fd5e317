/*
 * Converts tasks between ScheduleRecord and JSON by walking the record's layout. TaskFromJson
 * matches each key to a memo or a field spec, and setField checks and converts the value by field
 * type. taskObject writes every field in layout order, followed by the memos. Dates and times go
 * through the ISO parsers and FormatIsoMoment, and every input problem becomes an InputError
 * naming the field.
 */
#include "task_json.hpp"

#include "core/fixed_text.hpp"
#include "store/record_layout.hpp"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace vt {
namespace {

using nlohmann::json;

constexpr int kFirstYear = 1801;
constexpr int kLastYear = 9999;

// Succeeds only when the whole text is one decimal number that fits in int; "12a" and "" give
// nullopt.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Returns false when any listed position is past the end or is not a digit, so callers may index
// and parse those positions afterwards.
bool digitsAt(std::string_view text, std::initializer_list<std::size_t> positions) {
    for (const auto at : positions) {
        if (at >= text.size() || text[at] < '0' || text[at] > '9') {
            return false;
        }
    }
    return true;
}

[[noreturn]] void fail(std::string_view field, const std::string& problem) {
    throw InputError("field \"" + std::string(field) + "\": " + problem);
}

// A JSON null reads as an empty text, which the date and time readers take as no value.
std::string textOf(std::string_view field, const json& value) {
    if (value.is_null()) {
        return {};
    }
    if (!value.is_string()) {
        fail(field, "expected a string");
    }
    return value.get<std::string>();
}

// Only integral JSON numbers pass, so 3.0 and "3" are rejected and null gives 0. A value such as
// 5000000000 fails the range check before the cast to 32 bits.
std::int32_t integerOf(std::string_view field, const json& value, std::int64_t low,
                       std::int64_t high) {
    if (value.is_null()) {
        return 0;
    }
    if (!value.is_number_integer()) {
        fail(field, "expected a whole number");
    }
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) {
        fail(field, "out of range " + std::to_string(low) + " to " + std::to_string(high));
    }
    return static_cast<std::int32_t>(number);
}

// Accepts true and false, the integers 0 and 1, and null as 0; 2 or "1" fail.
std::uint8_t flagOf(std::string_view field, const json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    if (value.is_number_integer() &&
        (value.get<std::int64_t>() == 0 || value.get<std::int64_t>() == 1)) {
        return static_cast<std::uint8_t>(value.get<std::int64_t>());
    }
    if (value.is_null()) {
        return 0;
    }
    fail(field, "expected 0, 1, true or false");
}

DayNumber dateOf(std::string_view field, const json& value) {
    const std::string text = textOf(field, value);
    // An empty text maps back to kNoDate, which matches the "" that isoDate writes for it.
    if (text.empty()) {
        return kNoDate;
    }
    const auto date = ParseIsoDate(text);
    if (!date) {
        fail(field, "\"" + text + "\" is not a date YYYY-MM-DD");
    }
    return *date;
}

TimeOfDay timeOf(std::string_view field, const json& value) {
    const std::string text = textOf(field, value);
    if (text.empty()) {
        return kNoTime;
    }
    const auto time = ParseIsoTime(text);
    if (!time) {
        fail(field, "\"" + text + "\" is not a time HH:MM or HH:MM:SS");
    }
    return *time;
}

// Reads `value` into the field `spec` of `task`, as the field's type requires.
void setField(ScheduleRecord& task, const FieldSpec<ScheduleRecord>& spec, const json& value) {
    const auto width = static_cast<std::size_t>(spec.width);
    switch (spec.type) {
    case FieldType::Int32:
        task.*std::get<std::int32_t ScheduleRecord::*>(spec.member) =
            integerOf(spec.name, value, INT32_MIN, INT32_MAX);
        return;
    case FieldType::Byte:
        task.*std::get<std::uint8_t ScheduleRecord::*>(spec.member) = flagOf(spec.name, value);
        return;
    case FieldType::Date:
        // Dates and times are held in int32 members, so Int32, Date and Time use the same member
        // pointer type.
        task.*std::get<std::int32_t ScheduleRecord::*>(spec.member) = dateOf(spec.name, value);
        return;
    case FieldType::Time:
        task.*std::get<std::int32_t ScheduleRecord::*>(spec.member) = timeOf(spec.name, value);
        return;
    case FieldType::Text:
        task.*std::get<std::string ScheduleRecord::*>(spec.member) =
            std::string(cutToWidth(textOf(spec.name, value), width));
        return;
    case FieldType::ZText:
        // ZText values are cut one byte shorter than the field's width.
        task.*std::get<std::string ScheduleRecord::*>(spec.member) =
            std::string(cutToWidth(textOf(spec.name, value), width - 1));
        return;
    case FieldType::Spaces:
    case FieldType::Zeros:
        // Spaces and Zeros fields fall through to the failure, so a key naming one of them is
        // rejected.
        break;
    }
    fail(spec.name, "is not a field of a task");
}

std::string isoDate(DayNumber date) {
    if (date == kNoDate) {
        return {};
    }
    return FormatIsoMoment(date, kNoTime).substr(0, 10);
}

std::string isoTime(TimeOfDay time) {
    if (time == kNoTime) {
        return {};
    }
    // Characters from 11 on are the "HH:MM:SS" that follows the date and its blank.
    return FormatIsoMoment(kNoDate, time).substr(11);
}

// Fields in the order of the record, as people read a task.
nlohmann::ordered_json taskObject(const ScheduleRecord& task) {
    const auto& layout = layoutOf<ScheduleRecord>();
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& field : layout.fields) {
        switch (field.type) {
        case FieldType::Int32:
            object[std::string(field.name)] =
                task.*std::get<std::int32_t ScheduleRecord::*>(field.member);
            break;
        case FieldType::Byte:
            object[std::string(field.name)] =
                task.*std::get<std::uint8_t ScheduleRecord::*>(field.member);
            break;
        case FieldType::Date:
            object[std::string(field.name)] =
                isoDate(task.*std::get<std::int32_t ScheduleRecord::*>(field.member));
            break;
        case FieldType::Time:
            object[std::string(field.name)] =
                isoTime(task.*std::get<std::int32_t ScheduleRecord::*>(field.member));
            break;
        case FieldType::Text:
        case FieldType::ZText:
            // Trailing blanks are clipped, so fixed-width padding never reaches the JSON.
            object[std::string(field.name)] = std::string(
                clipTrailingBlanks(task.*std::get<std::string ScheduleRecord::*>(field.member)));
            break;
        case FieldType::Spaces:
        case FieldType::Zeros:
            break;
        }
    }
    // Memos come after all fields and are written as stored.
    for (const auto& memo : layout.memos) {
        object[std::string(memo.name)] = task.*memo.member;
    }
    return object;
}

constexpr int kJsonIndent = 2;

} // namespace

std::string TaskToJson(const ScheduleRecord& task) {
    // With error_handler_t::replace, bytes that are not valid UTF-8 are written as U+FFFD instead
    // of making dump throw.
    return taskObject(task).dump(kJsonIndent, ' ', false, json::error_handler_t::replace);
}

std::string TasksToJson(const std::vector<ScheduleRecord>& tasks) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& task : tasks) {
        array.push_back(taskObject(task));
    }
    return array.dump(kJsonIndent, ' ', false, json::error_handler_t::replace);
}

std::optional<DayNumber> ParseIsoDate(std::string_view text) {
    // Because the digit positions are checked first, the three number() calls below always succeed
    // and can be dereferenced.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        !digitsAt(text, {0, 1, 2, 3, 5, 6, 8, 9})) {
        return std::nullopt;
    }
    const int year = *number(text.substr(0, 4));
    const int month = *number(text.substr(5, 2));
    const int day = *number(text.substr(8, 2));
    // For example, year 1800, month 13 or day 0 give nullopt. The day is also checked against
    // DaysInMonth for that month and year.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(month, year)) {
        return std::nullopt;
    }
    return MakeDate(month, day, year);
}

std::optional<TimeOfDay> ParseIsoTime(std::string_view text) {
    // Both forms share "HH:MM" in their first five characters, checked here; the seconds stay 0
    // for the short form.
    if ((text.size() != 5 && text.size() != 8) || text[2] != ':' || !digitsAt(text, {0, 1, 3, 4})) {
        return std::nullopt;
    }
    int seconds = 0;
    if (text.size() == 8) {
        if (text[5] != ':' || !digitsAt(text, {6, 7})) {
            return std::nullopt;
        }
        seconds = *number(text.substr(6, 2));
    }
    const int hours = *number(text.substr(0, 2));
    const int minutes = *number(text.substr(3, 2));
    // Only upper bounds are needed, since two digits cannot be negative.
    if (hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    // The stored value is one more than the count of units since midnight, so "00:00" gives 1;
    // FormatIsoMoment subtracts that 1 again.
    return hours * kOneHour + minutes * kOneMinute + seconds * kOneSecond + 1;
}

std::string FormatIsoMoment(DayNumber date, TimeOfDay time) {
    // A time of 0 or less prints as 00:00:00.
    const int hundredths = time > 0 ? time - 1 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", YEAR(date), MONTH(date),
                  DAY(date), hundredths / kOneHour, hundredths % kOneHour / kOneMinute,
                  hundredths % kOneMinute / kOneSecond);
    return text;
}

ScheduleRecord TaskFromJson(std::string_view text) {
    json object;
    try {
        object = json::parse(text);
    } catch (const json::parse_error& error) {
        throw InputError(std::string("not JSON: ") + error.what());
    }
    if (!object.is_object()) {
        throw InputError("not a JSON object");
    }
    const auto& layout = layoutOf<ScheduleRecord>();
    ScheduleRecord task;
    // Each key is tried as a memo first, then as a field. Keys absent from the object leave the
    // member at ScheduleRecord's default.
    for (const auto& [key, value] : object.items()) {
        if (const auto memo = std::find_if(layout.memos.begin(), layout.memos.end(),
                                           [&](const auto& m) { return m.name == key; });
            memo != layout.memos.end()) {
            task.*memo->member = std::string(
                cutToWidth(textOf(key, value), static_cast<std::size_t>(memo->maxBytes)));
            continue;
        }
        const auto field = std::find_if(layout.fields.begin(), layout.fields.end(),
                                        [&](const auto& f) { return f.name == key; });
        // An empty key is rejected even if a layout field has an empty name.
        if (key.empty() || field == layout.fields.end()) {
            throw InputError("unknown field \"" + key + "\"");
        }
        setField(task, *field, value);
    }
    return task;
}

} // namespace vt
