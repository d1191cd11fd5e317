/*
 * Checks that each file message builder pairs its fixed title with text that puts the file name,
 * the error's message and the error's code in their places. It also checks that the clipboard
 * upgrade note frames the error and the folder in CRLF lines.
 */
#include "store/file_messages.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(FileMessages, EachMessageHasItsTitleTextAndErrorPart) {
    const StoreError error(5, "database is locked", "VT97.TPS");
    const std::string end = ".  Press OK to end this application.";
    // Each row holds the message as built and the message expected. The shared error with code 5
    // shows the code printed in brackets after the error text.
    const FileMessage cases[][2] = {
        {invalidFileMessage("VT97.TPS", error),
         {"Invalid File", "Error: (database is locked (5)) accessing VT97.TPS" + end}},
        {invalidKeyMessage("VT97.TPS"),
         {"Invalid Key", "VT97.TPS key file is invalid.  Do you want to rebuild the key?"}},
        {keyRebuildErrorMessage("VT97.TPS", error),
         {"Key Rebuild Error", "Error: (database is locked (5)) repairing key for VT97.TPS" + end}},
        {fileCreationErrorMessage("VT97.TPS", error),
         {"File Creation Error", "Error: (database is locked (5)) creating VT97.TPS" + end}},
        {createdFileOpenErrorMessage("VT97.TPS", error),
         {"File Creation Error",
          "Error: (database is locked (5)) opening created file:VT97.TPS" + end}},
        {fileAccessErrorMessage("VT97.TPS", error),
         {"File Access Error",
          "File (VT97.TPS) could not be opened.  Error: database is locked (5)."}},
    };
    for (const auto& [made, expected] : cases) {
        EXPECT_EQ(made.title, expected.title);
        EXPECT_EQ(made.text, expected.text);
    }
}

TEST(FileMessages, UpgradeNoteCarriesTheErrorAndTheDataFolder) {
    // Each part starts on its own CRLF line, with two spaces after its label.
    EXPECT_EQ(upgradeClipboardNote("bad layout", "/home/u/data"),
              "\r\nError:  bad layout\r\nPath:  /home/u/data\r\n");
}

} // namespace
} // namespace vt
