/*
 * Scans a freshly built window list in order. It returns the first entry whose title matches and,
 * when a child text is asked for, that has a descendant control containing that text in any case.
 */
#include "script/window_finder.hpp"

#include "core/fixed_text.hpp"
#include "script/title_match.hpp"

namespace vt {

namespace {

bool hasChildContaining(Windows& windows, WindowHandle window, std::string_view containing) {
    // Both sides are upper-cased so the containing test ignores case.
    const std::string wanted = UpperCased(containing);
    for (const WindowEntry& child : BuildChildList(windows, window)) {
        if (UpperCased(child.title).find(wanted) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

WindowHandle WindowFinder::FindWindow(std::string_view title, std::string_view containing) const {
    const std::string_view wanted = WithoutGoneMark(title);
    // A containing text of only blanks counts as empty, so no child test is made.
    const std::string_view childText = clipTrailingBlanks(containing);
    for (const WindowEntry& entry : BuildWindowList(m_windows, m_hidden)) {
        if (!TitleMatches(wanted, entry.title)) {
            continue;
        }
        if (childText.empty() || hasChildContaining(m_windows, entry.handle, childText)) {
            return entry.handle;
        }
    }
    return kNoWindow;
}

WindowHandle WindowFinder::FindWindowByTitle(std::string_view title) const {
    return FindWindow(title, {});
}

} // namespace vt
