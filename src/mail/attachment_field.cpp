/*
 * Turns an attachment field into the files to attach. A field with no separator or wildcard is one
 * file. Otherwise each ";" piece is split into folder and pattern, its folder is listed, and the
 * matching names are put back behind the folder as written.
 */
#include "mail/attachment_field.hpp"

#include "core/fixed_text.hpp"

#include <algorithm>

namespace vt {

namespace {

// Only ASCII letters are folded, so case is ignored for them alone.
char folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::vector<std::string> matchesOf(const std::string& piece,
                                   const std::filesystem::path& currentFolder) {
    // The folder is what comes before the last separator, kept as written.
    const auto separator = piece.find_last_of("/\\");
    const std::string folder =
        separator == std::string::npos ? std::string() : piece.substr(0, separator + 1);
    const std::string pattern =
        separator == std::string::npos ? piece : piece.substr(separator + 1);
    std::filesystem::path where =
        folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    // A relative folder, or none, is looked up from currentFolder, but the returned names keep the
    // folder as the piece wrote it.
    if (where.is_relative()) {
        where = currentFolder / where;
    }
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be listed ends the walk with no matches, so the piece is then attached
    // as written.
    for (std::filesystem::directory_iterator it(where, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        const std::string name = it->path().filename().string();
        if (MatchesFilePattern(name, pattern)) {
            names.push_back(name);
        }
    }
    // Names are sorted by plain byte order, so upper-case names come before lower-case ones.
    std::sort(names.begin(), names.end());
    std::vector<std::string> files;
    for (const auto& name : names) {
        files.push_back(folder + name);
    }
    return files;
}

} // namespace

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    // Greedy matching with one remembered star: linear in practice, never exponential.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeName = 0;
    // For "abc.txt" against "*.t?t": the star is remembered at 0, "a", "b" and "c" each fail
    // against "." and move resumeName on by one, "." matches at n 3, and then "t", "x" for "?" and
    // "t" match to the end.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || folded(pattern[p]) == folded(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeName = n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeName;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "abc" matches "abc**".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

AttachmentList ExpandAttachmentField(std::string_view field,
                                     const std::filesystem::path& currentFolder) {
    AttachmentList list;
    const std::string whole(clipTrailingBlanks(field));
    if (whole.find_first_of(";*?") == std::string::npos) {
        if (!whole.empty()) {
            list.files.push_back(whole);
        }
        return list;
    }
    std::size_t start = 0;
    // The <= lets a trailing ";" produce an empty last piece, which is then skipped.
    while (start <= whole.size()) {
        const auto end = whole.find(';', start);
        std::string piece =
            whole.substr(start, end == std::string::npos ? std::string::npos : end - start);
        piece.erase(0, piece.find_first_not_of(' '));
        piece = std::string(clipTrailingBlanks(piece));
        if (!piece.empty()) {
            // A piece without wildcards in a list still goes through the folder listing, so an
            // existing file comes back spelt as it is on disk.
            AttachmentPiece entry{piece, matchesOf(piece, currentFolder)};
            if (entry.files.empty()) {
                entry.files.push_back(piece);
            }
            list.files.insert(list.files.end(), entry.files.begin(), entry.files.end());
            list.pieces.push_back(std::move(entry));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return list;
}

} // namespace vt
