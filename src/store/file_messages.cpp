/*
 * Builds the standard file messages by joining fixed pieces with the file name and the
 * StoreError's error part, and pairs each text with its title. The creation failure and the
 * failure to open a created file share the File Creation Error title.
 */
#include "store/file_messages.hpp"

namespace vt {

namespace {

// Joins the pieces in order with no separator, so every blank and full stop has to be inside the
// pieces themselves.
std::string join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const auto part : parts) {
        text += part;
    }
    return text;
}

FileMessage make(std::string_view title, std::string text) {
    return FileMessage{std::string(title), std::move(text)};
}

} // namespace

using namespace file_messages;

// Two blanks follow each full stop. For example, "Error: (" + error part + ") accessing X.DAT.
// Press OK to end this application."
FileMessage invalidFileMessage(std::string_view fileName, const StoreError& error) {
    return make(kInvalidFileTitle, join({"Error: (", error.errorPart(), ") accessing ", fileName,
                                         ".  Press OK to end this application."}));
}

FileMessage invalidKeyMessage(std::string_view fileName) {
    return make(kInvalidKeyTitle,
                join({fileName, " key file is invalid.  Do you ", "want to rebuild the key?"}));
}

FileMessage keyRebuildErrorMessage(std::string_view fileName, const StoreError& error) {
    return make(kKeyRebuildErrorTitle, join({"Error: (", error.errorPart(), ") repairing key for ",
                                             fileName, ".  Press OK to end this application."}));
}

FileMessage fileCreationErrorMessage(std::string_view fileName, const StoreError& error) {
    return make(kFileCreationErrorTitle, join({"Error: (", error.errorPart(), ") creating ",
                                               fileName, ".  Press OK to end this application."}));
}

FileMessage createdFileOpenErrorMessage(std::string_view fileName, const StoreError& error) {
    // No blank follows "file:", so a file named X.DAT reads "opening created file:X.DAT".
    return make(kFileCreationErrorTitle,
                join({"Error: (", error.errorPart(), ") opening created ", "file:", fileName,
                      ".  Press OK to end this application."}));
}

FileMessage fileAccessErrorMessage(std::string_view fileName, const StoreError& error) {
    return make(kFileAccessErrorTitle, join({"File (", fileName, ") could not be ",
                                             "opened.  Error: ", error.errorPart(), "."}));
}

// Uses \r\n line ends. The note opens with a line break, puts the error and the path on lines of
// their own, and ends with a line break.
std::string upgradeClipboardNote(std::string_view errorText, std::string_view dataFolder) {
    return join({"\r\nError:  ", errorText, "\r\nPath:  ", dataFolder, "\r\n"});
}

} // namespace vt
