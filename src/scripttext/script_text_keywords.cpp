/*
 * Maps the kind word of a FILE line to a File Actions kind by exact lookup in a fixed table; the
 * caller upper-cases the word first. Several spellings lead to one kind, such as "MAKE DIRECTORY"
 * and "MAKE", or "FTP DOWNLOAD", "FTPDOWNLOAD" and "FTP". Some kinds come from script_choices and
 * others are literal strings.
 */
#include "scripttext/script_text_keywords.hpp"

#include "script/script_actions.hpp"

#include <array>

namespace vt {
namespace {

namespace c = script_choices;

struct KindWord {
    std::string_view word;
    std::string_view kind;
};

constexpr std::array kKindWords{
    KindWord{"COPY", c::kCopy},
    KindWord{"RENAME", "Rename"},
    KindWord{"RECYCLE", c::kRecycle},
    KindWord{"MOVE", "Move"},
    KindWord{"DELETE", c::kDelete},
    KindWord{"MAKE DIRECTORY", c::kMakeDirectory},
    KindWord{"MAKE", c::kMakeDirectory},
    KindWord{"REMOVE DIRECTORY", c::kRemoveDirectory},
    KindWord{"REMOVE", c::kRemoveDirectory},
    KindWord{"GET FILE DATE", "Get File Date"},
    KindWord{"FILE DATE", "Get File Date"},
    KindWord{"DATE", "Get File Date"},
    KindWord{"GET FILE TIME", "Get File Time"},
    KindWord{"FILE TIME", "Get File Time"},
    KindWord{"TIME", "Get File Time"},
    KindWord{"GET FILE SIZE", "Get File Size"},
    KindWord{"FILE SIZE", "Get File Size"},
    KindWord{"SIZE", "Get File Size"},
    KindWord{"LOG WINDOWS", c::kLogWindows},
    KindWord{"IF FILE EXISTS", "If File Exists"},
    KindWord{"FILE EXISTS", "If File Exists"},
    KindWord{"EXISTS", "If File Exists"},
    KindWord{"FTPUPLOAD", c::kFtpUpload},
    KindWord{"FTP UPLOAD", c::kFtpUpload},
    KindWord{"FTPDOWNLOAD", c::kFtpDownload},
    KindWord{"FTP DOWNLOAD", c::kFtpDownload},
    KindWord{"FTP", c::kFtpDownload},
    KindWord{"HTTPDOWNLOAD", c::kHttpDownload},
    KindWord{"HTTP DOWNLOAD", c::kHttpDownload},
    KindWord{"HTTP", c::kHttpDownload},
};

} // namespace

std::string_view FileActionKindOfWord(std::string_view word) {
    for (const auto& entry : kKindWords) {
        if (entry.word == word) {
            return entry.kind;
        }
    }
    // A word with no entry falls back to Copy instead of failing the line; this covers an empty
    // word and one that is not upper-cased.
    return c::kCopy;
}

} // namespace vt
