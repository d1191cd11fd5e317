/*
 * Tests the script exchange text format: one line per item, holding the action and six values
 * separated by tabs, seven fields in all. FormatExchangeText and ParseExchangeText convert between
 * records and text, and ReadExchangeFile and WriteExchangeFile add the file handling. A damaged
 * line makes the parse return a problem with its line number and no records.
 */
#include "scripttext/exchange_file.hpp"
#include "support/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Fills the action and the first two of the six values; the rest stay empty.
ExchangeRecord record(std::string action, std::string value1 = "", std::string value2 = "") {
    ExchangeRecord r;
    r.action = std::move(action);
    r.values[0] = std::move(value1);
    r.values[1] = std::move(value2);
    return r;
}

TEST(ExchangeFileTest, RecordsRoundTripWithLineBreaksAndTabsEscaped) {
    const std::vector<ExchangeRecord> records{
        record("Display Message", "Line one\r\nLine\ttwo", "Title"),
        record("Comment", "ünïcödé ✓"),
        record("Exit Script"),
    };
    const auto text = FormatExchangeText(records);
    // Carriage return, line feed and tab inside a value are written as <13>, <10> and <9>, so they
    // cannot split a line or a field; the four empty values still get their tabs.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Display Message\tLine one<13><10>Line<9>two\tTitle\t\t\t\t");
    const auto content = ParseExchangeText(text);
    EXPECT_FALSE(content.problem.has_value());
    EXPECT_EQ(content.records, records);
}

TEST(ExchangeFileTest, CrLfLineEndsAndEmptyLinesAreAccepted) {
    // A leading empty line, CRLF line ends and a blank line between items are skipped and add no
    // records.
    const auto content = ParseExchangeText("\r\nComment\ta\t\t\t\t\t\r\n\nExit Script\t\t\t\t\t\t");
    EXPECT_FALSE(content.problem.has_value());
    EXPECT_EQ(content.records, (std::vector{record("Comment", "a"), record("Exit Script")}));
}

struct DamageCase {
    std::string name;
    std::string text;
    int line;
    std::string what;
};

TEST(ExchangeFileTest, ADamagedLineRefusesTheWholeFileNamingTheLine) {
    const std::string good = "Comment\ta\t\t\t\t\t\n";
    // Line numbers start at 1 and the message gives the field count found. Value numbers also
    // start at 1, so the 256-byte fourth field is value 3; the last case holds a byte sequence
    // that is not valid UTF-8.
    const DamageCase cases[] = {
        {"too few fields", good + "Comment\ta\t\n", 2, "it has 3 fields where a script item has 7"},
        {"too many fields", "Comment\t\t\t\t\t\t\t\n", 1,
         "it has 8 fields where a script item has 7"},
        {"one field", good + good + "just text", 3, "it has 1 fields where a script item has 7"},
        {"long action", std::string(21, 'A') + "\t\t\t\t\t\t\n", 1,
         "its action name is longer than 20 bytes"},
        {"long value", good + "Comment\t\t\t" + std::string(256, 'x') + "\t\t\t\n", 2,
         "value 3 is longer than 255 bytes"},
        {"not UTF-8", good + "Comment\t\xC3\x28\t\t\t\t\t\n", 2, "it is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        const auto content = ParseExchangeText(c.text);
        ASSERT_TRUE(content.problem.has_value()) << c.name;
        EXPECT_EQ(content.problem->lineNumber, c.line) << c.name;
        EXPECT_EQ(content.problem->what, c.what) << c.name;
        EXPECT_TRUE(content.records.empty()) << c.name;
    }
}

TEST(ExchangeFileTest, AnEscapedValueIsMeasuredUnescaped) {
    // 250 bytes plus five control characters is 255 bytes unescaped, but 269 once each is written
    // as <13>, <10> or <9>; it is accepted because the limit applies to the unescaped value.
    std::string value(250, 'x');
    value += "\r\n\r\n\t";
    const auto content = ParseExchangeText(FormatExchangeText({record("Comment", value)}));
    ASSERT_FALSE(content.problem.has_value());
    EXPECT_EQ(content.records.front().values[0], value);
}

TEST(ExchangeFileTest, FilesAreWrittenWholeAndReadBack) {
    test::TempFolder folder;
    const auto file = folder / "script.vts";
    {
        // The earlier content must be replaced, not appended to.
        std::ofstream old(file);
        old << "old content that is not a script";
    }
    const std::vector records{record("Comment", "new")};
    EXPECT_EQ(WriteExchangeFile(file, records), std::nullopt);
    EXPECT_EQ(ReadExchangeFile(file).records, records);
    // Only the written file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator{}),
              1);

    const auto missing = ReadExchangeFile(folder / "missing.vts");
    ASSERT_TRUE(missing.problem.has_value());
    EXPECT_EQ(missing.problem->lineNumber, 0);
    // A failed write returns a message instead of nullopt.
    EXPECT_TRUE(WriteExchangeFile(folder / "no folder" / "x.vts", records).has_value());
}

TEST(ExchangeFileTest, TheExtensionIsAddedUnlessTheNameHoldsIt) {
    // .vts is appended unless the name already contains it, in any case and at any position.
    EXPECT_EQ(WithExchangeExtension("script.txt"), "script.txt.vts");
    EXPECT_EQ(WithExchangeExtension("backup"), "backup.vts");
    EXPECT_EQ(WithExchangeExtension("Backup.VTS"), "Backup.VTS");
    EXPECT_EQ(WithExchangeExtension("a.vts.old"), "a.vts.old");
}

TEST(ExchangeFileTest, TheProblemMessageNamesFileAndLine) {
    EXPECT_EQ(
        ExchangeProblemMessage("/tmp/a.vts", {4, "it has 3 fields where a script item has 7"}),
        "The script file /tmp/a.vts cannot be read: line 4: it has 3 fields where a script "
        "item has 7. Nothing was imported.");
}

} // namespace
} // namespace vt
