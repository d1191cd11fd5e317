/*
 * Writes the window list to a file as fixed-width lines: each entry gets a line with its title and
 * handle, followed by a line per control with its text, class and handle. Controls whose class
 * contains the window mark are appended to the list while it is walked, so they get their own line
 * and their controls later in the same loop. The result carries the final list length and any
 * error opening or writing the file.
 */
#include "script/log_windows.hpp"

#include "core/fixed_text.hpp"

#include <cstring>
#include <fstream>

namespace vt {

namespace {

namespace widths = log_windows_widths;

constexpr std::string_view kNoText = "<>";
constexpr std::string_view kWindowClassMark = "Win";

// `text` cut to `width` bytes (never inside a character) and padded with blanks to it.
void appendField(std::string& line, std::string_view text, std::size_t width) {
    // The padding is the width minus the cut length, so the field always fills exactly `width`
    // bytes: a 7-byte title in the 40-byte title field gets 33 blanks.
    const std::string_view cut = cutToWidth(text, width);
    line.append(cut);
    line.append(width - cut.size(), ' ');
}

std::string topLevelLine(const WindowEntry& entry) {
    std::string line;
    appendField(line, entry.title, widths::kTitle);
    appendField(line, std::to_string(entry.handle), widths::kHandle);
    // The control columns are blank, so every line is kLine (124) bytes long.
    line.append(widths::kChildText + widths::kChildClass + widths::kChildHandle, ' ');
    return line;
}

std::string childLine(const WindowEntry& child) {
    std::string line(widths::kTitle + widths::kHandle, ' ');
    appendField(line, child.title, widths::kChildText);
    appendField(line, child.className, widths::kChildClass);
    appendField(line, std::to_string(child.handle), widths::kChildHandle);
    return line;
}

} // namespace

LogWindowsResult LogWindows(Windows& windows, HiddenWindows hidden,
                            const std::filesystem::path& file) {
    std::vector<WindowEntry> list = BuildWindowList(windows, hidden);
    // Binary mode keeps each '\n' as a single byte, so lines keep their fixed length.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return {list.size(), "Cannot create " + file.string() + ": " + std::strerror(errno)};
    }
    // The list grows while it is walked: index, not iterators.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A copy, not a reference: the push_back below may reallocate the vector and leave a
        // reference dangling.
        const WindowEntry entry = list[i];
        out << topLevelLine(entry) << '\n';
        for (const WindowEntry& child : BuildChildList(windows, entry.handle)) {
            if (child.title == kNoText) {
                continue;
            }
            out << childLine(child) << '\n';
            if (child.className.find(kWindowClassMark) != std::string::npos) {
                list.push_back(WindowEntry{child.title + " (Child of " + entry.title + ")",
                                           child.className, child.handle});
            }
        }
    }
    out.close();
    // Closing flushes the stream, so a write error shows only after it.
    if (!out) {
        return {list.size(), "Cannot write " + file.string() + ": " + std::strerror(errno)};
    }
    return {list.size(), {}};
}

} // namespace vt
