#pragma once
// The standard file messages shown when a data file cannot be opened, created or repaired, and
// the texts of the "Upgrade Error" path. The error part of a message is the error text, a blank
// and the error number in parentheses (StoreError::errorPart()).

#include "store/store_error.hpp"

#include <string>
#include <string_view>

namespace vt {

// A message box's title and text.
struct FileMessage {
    std::string title;
    std::string text;

    bool operator==(const FileMessage&) const = default;
};

namespace file_messages {

inline constexpr std::string_view kInvalidFileTitle = "Invalid File";
inline constexpr std::string_view kInvalidKeyTitle = "Invalid Key";
inline constexpr std::string_view kKeyRebuildErrorTitle = "Key Rebuild Error";
inline constexpr std::string_view kFileCreationErrorTitle = "File Creation Error";
inline constexpr std::string_view kFileAccessErrorTitle = "File Access Error";

inline constexpr std::string_view kUpgradeErrorTitle = "Upgrade Error";
inline constexpr std::string_view kUpgradeErrorText =
    "The databases must be upgraded before using this version or the version you are "
    "installing is not the latest.  Re-install this application, or contact Orvanel.";
inline constexpr std::string_view kAssistantTitle = "Assistant";
inline constexpr std::string_view kAssistantText =
    "The error has been placed in the clipboard.  Press CTRL-V in your email message to paste "
    "it.";

// The final texts with which the program stops.
inline constexpr std::string_view kCannotProceed = "Cannot proceed.";
inline constexpr std::string_view kDiskError = "Disk Error";

} // namespace file_messages

// Message 1: an error accessing the file; the application ends.
FileMessage invalidFileMessage(std::string_view fileName, const StoreError& error);
// Message 2: the question whether to rebuild the file's keys.
FileMessage invalidKeyMessage(std::string_view fileName);
// Message 3: rebuilding the keys failed; the application ends.
FileMessage keyRebuildErrorMessage(std::string_view fileName, const StoreError& error);
// Message 4: creating the file failed (or it is missing and may not be created).
FileMessage fileCreationErrorMessage(std::string_view fileName, const StoreError& error);
// Message 5: the newly created file could not be opened.
FileMessage createdFileOpenErrorMessage(std::string_view fileName, const StoreError& error);
// Message 30: the file could not be opened.
FileMessage fileAccessErrorMessage(std::string_view fileName, const StoreError& error);

// The note the "Upgrade Error" path puts on the clipboard: the error text and the data folder.
std::string upgradeClipboardNote(std::string_view errorText, std::string_view dataFolder);

} // namespace vt
