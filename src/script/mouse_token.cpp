/*
 * Parses the text of a "[MOUSE ...]" token into a point to move to, a distance to move by, or a
 * window title. Markers are searched for in an upper-cased copy, while the title is taken from the
 * original text, so its case is kept.
 */
#include "script/mouse_token.hpp"

#include "core/fixed_text.hpp"

namespace vt {

namespace {

constexpr std::string_view kMousePrefix = "MOUSE ";
constexpr std::size_t kNumberWidth = 5;

// The number in the five characters after `marker` in `upper` (which holds the marker).
int numberAfter(std::string_view upper, std::string_view marker) {
    // Only the first occurrence of the marker counts. For "MOUSE X= -12 Y=5" the field after "X="
    // is " -12 ": the blank is skipped, the sign read, and 12 becomes -12. At most five characters
    // are read, so "X=123456" gives 12345.
    std::string_view field = upper.substr(upper.find(marker) + marker.size());
    field = field.substr(0, std::min(field.size(), kNumberWidth));
    std::size_t at = 0;
    while (at < field.size() && field[at] == ' ') {
        ++at;
    }
    bool negative = false;
    if (at < field.size() && (field[at] == '-' || field[at] == '+')) {
        negative = field[at] == '-';
        ++at;
    }
    // A field without digits gives 0.
    int value = 0;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
        value = value * 10 + (field[at] - '0');
    }
    return negative ? -value : value;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

std::optional<MouseToken> ParseMouseToken(std::string_view token) {
    const std::string upper = UpperCased(token);
    if (!upper.starts_with(kMousePrefix)) {
        return std::nullopt;
    }
    // Both coordinates must be there: "MOUSE X=5" falls through to the window case with "X=5" as
    // the title.
    if (contains(upper, "X=") && contains(upper, "Y=")) {
        return MouseToken{
            MouseToken::Kind::Absolute, {numberAfter(upper, "X="), numberAfter(upper, "Y=")}, {}};
    }
    if (contains(upper, "X+=") && contains(upper, "Y+=")) {
        return MouseToken{
            MouseToken::Kind::Relative, {numberAfter(upper, "X+="), numberAfter(upper, "Y+=")}, {}};
    }
    return MouseToken{MouseToken::Kind::Window, {}, std::string(token.substr(kMousePrefix.size()))};
}

} // namespace vt
