#pragma once
// The files a message's attachment field names: one file, or ";"-separated pieces that are
// file patterns ("*" and "?") matched in their folders.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// One piece of the field and what it attached.
struct AttachmentPiece {
    std::string piece;
    std::vector<std::string> files;
};

struct AttachmentList {
    std::vector<std::string> files;      // every file to attach, in order
    std::vector<AttachmentPiece> pieces; // empty when the field named one file
};

// The files of `field`: when it holds none of ";", "*" and "?" the field itself (trailing
// blanks removed; none when blank). Otherwise each ";"-piece (leading blanks dropped) is
// matched as a pattern in its folder (relative folders from `currentFolder`), case ignored,
// and every matching file is attached with the piece's folder written in front of its name,
// in name order; a piece that matches nothing is attached as written.
AttachmentList ExpandAttachmentField(std::string_view field,
                                     const std::filesystem::path& currentFolder);

// Whether `name` matches the pattern `pattern` ("*" any run, "?" one character; ASCII case
// ignored).
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

} // namespace vt
