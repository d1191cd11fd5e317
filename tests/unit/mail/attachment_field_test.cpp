/*
 * Tests ExpandAttachmentField, which splits an attachment field on semicolons, trims blanks and
 * expands each wildcard piece into the matching files, looking relative to the given folder. A
 * piece with no match is kept as written. pieces lists the pieces, but stays empty for a single
 * plain file. MatchesFilePattern is checked on its own as a case-insensitive file-name matcher
 * with * and ?.
 */
#include "mail/attachment_field.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Writes one character, so the file exists.
void touch(const std::filesystem::path& file) {
    std::ofstream(file) << "x";
}

TEST(AttachmentField, APatternPieceAttachesEveryMatchWithItsFolderAndThenTheDocument) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder / "notes");
    touch(folder / "notes" / "b.txt");
    touch(folder / "notes" / "a.TXT");
    touch(folder / "notes" / "c.doc");
    // This folder matches *.txt by name but is left out, because only files are attached.
    std::filesystem::create_directory(folder / "notes" / "d.txt"); // a folder is no file
    touch(folder / "report.doc");
    const std::string notes = (folder / "notes").string();
    const std::string report = (folder / "report.doc").string();

    const auto list = ExpandAttachmentField(notes + "/*.txt;  " + report, folder.path());
    // The matches come in name order, a.TXT matching *.txt regardless of case, and c.doc is
    // skipped. The report follows as the next piece.
    EXPECT_EQ(list.files, (std::vector<std::string>{notes + "/a.TXT", notes + "/b.txt", report}));
    ASSERT_EQ(list.pieces.size(), 2u);
    EXPECT_EQ(list.pieces[0].piece, notes + "/*.txt");
    EXPECT_EQ(list.pieces[1].piece, report);
}

TEST(AttachmentField, RelativePiecesAreMatchedInTheCurrentFolderAndKeepTheirFolderAsWritten) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder / "sub");
    touch(folder / "sub" / "log1.txt");
    touch(folder / "sub" / "log22.txt");
    touch(folder / "top.ini");
    const auto list = ExpandAttachmentField("sub/log?.txt;*.ini;missing*.zip", folder.path());
    // log22.txt is too long for the single ?, and missing*.zip has no match, so it is kept as
    // text.
    EXPECT_EQ(list.files, (std::vector<std::string>{"sub/log1.txt", "top.ini", "missing*.zip"}))
        << "a piece without a match is attached as written";
}

TEST(AttachmentField, AFieldWithoutSeparatorsOrWildcardsIsOneFile) {
    // Trailing blanks are cut, and a file that does not exist is still attached; a blank field
    // gives no files.
    const auto list = ExpandAttachmentField("/no/such/file.pdf   ", "/");
    EXPECT_EQ(list.files, (std::vector<std::string>{"/no/such/file.pdf"}));
    EXPECT_TRUE(list.pieces.empty());
    EXPECT_TRUE(ExpandAttachmentField("   ", "/").files.empty());
}

TEST(AttachmentField, PatternsMatchAsFileNamePatterns) {
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"a.txt", "*.txt", true}, {"a.TXT", "*.txt", true},   {"a.txt.bak", "*.txt", false},
        {"a.txt", "?.txt", true}, {"ab.txt", "?.txt", false}, {"abc", "*", true},
        {"", "*", true},          {"abc", "a*c", true},       {"abxc", "a*c*", true},
        {"abc", "a*d", false},    {"aaa", "*a*a*a*", true},   {"aa", "*a*a*a*", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

} // namespace
} // namespace vt
