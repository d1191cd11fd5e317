/*
 * Compares a wanted window title with an actual one after upper-casing both and clipping trailing
 * blanks: first exactly, then by the position of the first "*".
 */
#include "script/title_match.hpp"

#include "core/fixed_text.hpp"

namespace vt {

bool TitleMatches(std::string_view wanted, std::string_view title) {
    const std::string wantedUpper = UpperCased(clipTrailingBlanks(wanted));
    const std::string titleUpper = UpperCased(clipTrailingBlanks(title));
    if (wantedUpper == titleUpper) {
        return true;
    }
    const std::size_t star = wantedUpper.find('*');
    if (star == std::string::npos) {
        return false;
    }
    if (star == 0) {
        // A lone "*" searches for the empty string and so matches every title.
        return titleUpper.find(std::string_view(wantedUpper).substr(1)) != std::string::npos;
    }
    // Anything after the "*" is ignored: the characters before it must begin the title.
    return titleUpper.compare(0, star, wantedUpper, 0, star) == 0;
}

std::string_view WithoutGoneMark(std::string_view title) {
    if (!title.empty() && title.front() == '~') {
        title.remove_prefix(1);
    }
    return title;
}

} // namespace vt
