/*
 * Looks up the caption the Options window shows for a stored DateFormat code.
 */
#include "store/settings_date_formats.hpp"

#include <algorithm>

namespace vt {

std::string_view DateFormatCaption(std::string_view code) {
    const auto found = std::find_if(kDateFormatChoices.begin(), kDateFormatChoices.end(),
                                    [code](const DateFormatChoice& c) { return c.code == code; });
    // An unlisted code, such as "d9", comes back unchanged as its own caption.
    return found == kDateFormatChoices.end() ? code : found->caption;
}

} // namespace vt
