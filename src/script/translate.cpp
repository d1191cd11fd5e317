/*
 * Expands bracketed value names in script texts. Translate scans a bounded buffer for "[" and
 * keeps a stack of open brackets so that inner references are replaced first, asking
 * TranslateVariable for each name. TranslateVariable tries reserved date, time, clipboard and
 * focus names, then an "=" expression, then a contact, and finally the value store. A stored value
 * that shares a reserved name is therefore never reached.
 */
#include "script/translate.hpp"

#include "core/calendar.hpp"
#include "core/fixed_text.hpp"
#include "core/locale_pattern.hpp"
#include "organiser/contact_rules.hpp"
#include "script/expression.hpp"
#include "store/store_error.hpp"

#include <charconv>
#include <cstdio>
#include <vector>

namespace vt {

namespace {

std::string twoDigits(int value) {
    char buffer[8];
    // Only the last two digits are kept, so year 2024 gives "24".
    std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
    return buffer;
}

std::string fourDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

// Today written in one of the fixed digit forms, or nullopt when `name` is none of them.
std::optional<std::string> fixedDateForm(std::string_view name, DayNumber today) {
    const int d = DAY(today);
    const int m = MONTH(today);
    const int y = YEAR(today);
    if (name == "YYYY-MM-DD") {
        return fourDigits(y) + "-" + twoDigits(m) + "-" + twoDigits(d);
    }
    if (name == "DD-MM-YY") {
        return twoDigits(d) + "-" + twoDigits(m) + "-" + twoDigits(y);
    }
    if (name == "MM-DD-YY") {
        return twoDigits(m) + "-" + twoDigits(d) + "-" + twoDigits(y);
    }
    if (name == "DDMMYY") {
        return twoDigits(d) + twoDigits(m) + twoDigits(y);
    }
    if (name == "MMDDYY") {
        return twoDigits(m) + twoDigits(d) + twoDigits(y);
    }
    return std::nullopt;
}

PatternFields timeFields(TimeOfDay now) {
    // The arithmetic takes the time as hundredths offset by one: 360001 gives 3600 seconds, which
    // is 01:00:00; zero or less gives midnight.
    const int seconds = now > 0 ? (now - 1) / 100 : 0;
    PatternFields fields;
    fields.hour = seconds / 3600;
    fields.minute = seconds / 60 % 60;
    fields.second = seconds % 60;
    return fields;
}

std::optional<std::int32_t> contactNumber(std::string_view text) {
    // After outer blanks go, the whole text must be a number: "12" gives 12, while "12a", an empty
    // text, or one out of int32 range give nullopt.
    text = cutToWidth(text, kContactNumberWidth);
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    text = clipTrailingBlanks(text);
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

} // namespace

std::string TranslateVariable(const ValueContext& context, std::string_view name) {
    context.debugLine(value_texts::kTranslateVariableKind, name);
    // Names are fixed-width fields: trailing blanks do not count.
    const std::string_view written = clipTrailingBlanks(name);
    const std::string upper = UpperCased(written);
    const DayNumber today = context.clock.today();

    // The upper-cased name is matched, so reserved names work in any case; the value store lookup
    // at the end gets the name as written.
    if (auto form = fixedDateForm(upper, today)) {
        return *form;
    }
    if (upper == "DATE") {
        return FMTYYYYMMDD(today);
    }
    if (upper == "DATE-1") {
        return FMTYYYYMMDD(today - 1);
    }
    if (upper == "DATE+1") {
        return FMTYYYYMMDD(today + 1);
    }
    const DateStyle style = context.settings.dateStyle(context.locale);
    if (upper == "TODAY") {
        return FMTDATE(today, style);
    }
    if (upper == "YESTERDAY") {
        return FMTDATE(today - 1, style);
    }
    if (upper == "TOMORROW") {
        return FMTDATE(today + 1, style);
    }
    if (upper == "TIME") {
        return FormatPattern("HHmmss", timeFields(context.clock.now()));
    }
    if (upper == "NOW") {
        return FormatPattern(context.locale.time, timeFields(context.clock.now()));
    }
    if (upper == value_names::kClipboard) {
        return Clipped(context.clipboard.text());
    }
    if (upper == value_names::kFocus) {
        if (!context.focusedWindow) {
            return {};
        }
        return std::string(cutToWidth(context.focusedWindow->text(), kFocusTextWidth));
    }
    if (written.starts_with('=')) {
        // The expression keeps its own case: texts in quotes are written as they stand.
        const std::string_view expression = written.substr(1);
        context.debugLine(value_texts::kEvaluationKind, expression);
        const auto result = EvaluateExpression(expression, ExpressionContext{today, style});
        context.debugLine(value_texts::kEvaluationKind,
                          std::string(value_texts::kResultPrefix) + result.value_or(""));
        // A failed or empty evaluation falls through, so the whole name, "=" included, is then
        // tried as a contact and as a stored value.
        if (result && !result->empty()) {
            return *result;
        }
    }
    // Contacts are looked up only when a store is attached; a name that does not parse as a number
    // falls through to the value store.
    if (upper.starts_with(value_names::kContactPrefix) && context.store) {
        if (const auto id = contactNumber(written.substr(value_names::kContactPrefix.size()))) {
            try {
                if (const auto contact = FindContact(*context.store, *id)) {
                    return ContactLine(*contact);
                }
            } catch (const StoreError& error) {
                // An unreadable contact falls through to the value store, as a missing one does.
                context.debugLine("Debug",
                                  "CONTACT " + std::to_string(*id) + ": " + error.errorPart());
            }
        }
    }
    return context.VARQ.text(written);
}

std::string Translate(const ValueContext& context, std::string_view text) {
    std::string buffer(cutToWidth(text, kTranslateBufferSize));
    // Each replacement can grow the buffer past its size, so fit cuts it back after every one.
    const auto fit = [&buffer] {
        if (buffer.size() > kTranslateBufferSize) {
            buffer.resize(cutToWidth(buffer, kTranslateBufferSize).size());
        }
    };

    std::size_t i = 0;
    // The size check keeps size() - 1 from wrapping on an empty buffer; a "[" as the last byte
    // cannot open a reference and stays.
    while (buffer.size() >= 2 && i < buffer.size() - 1) {
        if (buffer[i] != '[') {
            ++i;
            continue;
        }
        if (buffer[i + 1] == '[' || buffer[i + 1] == ']') {
            // "[[" stands for "[" and "[]" for "]": drop the first and pass over the second.
            buffer.erase(i, 1);
            ++i;
            continue;
        }
        // Expand the reference opened at i, innermost references first.
        std::vector<std::size_t> openings{i};
        std::size_t p = i + 1;
        // An unclosed "[", or one whose walk reaches the step limit, is left as literal text, and
        // the scan goes on from the next byte.
        std::size_t resumeAt = i + 1; // where the scan goes on when the reference stays open
        for (int step = 0; step < kTranslateStepLimit && p < buffer.size(); ++step) {
            if (buffer[p] == '[') {
                openings.push_back(p++);
                continue;
            }
            if (buffer[p] != ']') {
                ++p;
                continue;
            }
            const std::size_t start = openings.back();
            openings.pop_back();
            // The name runs from the innermost opening to this "]"; values are clipped of trailing
            // blanks before they replace "[name]".
            const std::string_view inner(buffer.data() + start + 1, p - start - 1);
            const std::string value =
                Clipped(TranslateVariable(context, cutToWidth(inner, kReferenceNameWidth)));
            buffer.replace(start, p - start + 1, value);
            fit();
            if (openings.empty()) {
                // The outermost level closed: the value is not expanded again, so a value that
                // names itself cannot make the scan run forever.
                resumeAt = start + value.size();
                break;
            }
            // The value becomes part of the enclosing name and is itself scanned.
            p = start;
        }
        i = resumeAt;
    }
    return Clipped(buffer);
}

} // namespace vt
