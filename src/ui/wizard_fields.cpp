/*
 * Turns dates and times into text and back through the picture functions. A date uses the user's
 * style code, and a time is shown in one fixed picture but read by trying several in turn. Blank
 * text reads as kNoDate or kNoTime, and unreadable text gives nullopt.
 */
#include "ui/wizard_fields.hpp"

#include "core/picture.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vt {
namespace {

constexpr std::string_view kTimeShownPicture = "@t7b";
// The user's form first, then 24-hour text with or without seconds, then with AM/PM.
constexpr std::array<std::string_view, 4> kTimeReadPictures{"@t7", "@t1", "@t4", "@t3"};

std::string utf8(const QString& text) {
    // Trimming first means text of spaces alone counts as blank.
    return text.trimmed().toUtf8().toStdString();
}

} // namespace

QString ShownDate(DayNumber date, const DateStyle& style) {
    return date == kNoDate ? QString() : QString::fromStdString(FMTDATE(date, style));
}

std::optional<DayNumber> ReadDate(const QString& text, const DateStyle& style) {
    const std::string typed = utf8(text);
    if (typed.empty()) {
        return kNoDate;
    }
    // The date picture is "@" followed by the style's code; a negative result is refused just like
    // no result.
    const auto value = ParsePicture(typed, "@" + style.code, style.locale);
    if (!value || *value < 0) {
        return std::nullopt;
    }
    return static_cast<DayNumber>(*value);
}

QString ShownTime(TimeOfDay time, const DateStyle& style) {
    return QString::fromStdString(FormatPicture(time, kTimeShownPicture, style.locale));
}

std::optional<TimeOfDay> ReadTime(const QString& text, const DateStyle& style) {
    const std::string typed = utf8(text);
    if (typed.empty()) {
        return kNoTime;
    }
    // The first picture that parses wins, so text readable in the user's own form never reaches
    // the later pictures.
    for (const auto picture : kTimeReadPictures) {
        if (const auto value = ParsePicture(typed, picture, style.locale)) {
            return static_cast<TimeOfDay>(*value);
        }
    }
    return std::nullopt;
}

} // namespace vt
