// The packed fields of script items: Start Program options, FTP credentials, transfer command
// lines and the editor aids' texts.

#include "script/ftp_credentials.hpp"
#include "script/script_actions.hpp"
#include "script/start_program_options.hpp"
#include "script/transfer_command.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Each character sets one option; an unaccepted digit, a non-digit or a missing character falls
// back to that option's default. For example "0270" gives 7 for the third option but "0250" gives
// 1, and "x9x" and the empty string both yield false, 2, 1, false.
TEST(StartProgramOptionsTest, ReadsEachFlagAndFallsBackForOthers) {
    struct Case {
        std::string flags;
        StartProgramOptions options;
    };
    const std::vector<Case> cases{
        {"1211", {true, 2, 1, true}},   {"0112", {false, 1, 1, false}},
        {"0330", {false, 3, 3, false}}, {"0270", {false, 2, 7, false}},
        {"0280", {false, 2, 8, false}}, {"0250", {false, 2, 1, false}},
        {"x9x", {false, 2, 1, false}},  {"", {false, 2, 1, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartProgramOptions::parse(c.flags), c.options) << c.flags;
    }
    // text writes the options back as four digits, so parsing "1211" and writing it again returns
    // the same string.
    EXPECT_EQ((StartProgramOptions{true, 3, 7, false}).text(), "1370");
    EXPECT_EQ(StartProgramOptions::parse("1211").text(), "1211");
}

TEST(StartProgramOptionsTest, AdvancedWindowChoicesMapToTheirNumbers) {
    // ChoiceNumber looks the label up in the choice list and returns the given default when it is
    // absent, as with "anything" and the empty priority; ChoiceLabel maps a number back to its
    // label.
    EXPECT_EQ(ChoiceNumber(WindowModeChoices(), "Start minimized with focus", 1), 2);
    EXPECT_EQ(ChoiceNumber(WindowModeChoices(), "Start maximized with focus", 1), 3);
    EXPECT_EQ(ChoiceNumber(WindowModeChoices(), "Start minimized without focus", 1), 7);
    EXPECT_EQ(ChoiceNumber(WindowModeChoices(), "Start without focus", 1), 8);
    EXPECT_EQ(ChoiceNumber(WindowModeChoices(), "anything", 1), 1);
    EXPECT_EQ(ChoiceNumber(PriorityChoices(), "Low", 2), 1);
    EXPECT_EQ(ChoiceNumber(PriorityChoices(), "High", 2), 3);
    EXPECT_EQ(ChoiceNumber(PriorityChoices(), "", 2), 2);
    EXPECT_EQ(ChoiceLabel(WindowModeChoices(), 7), "Start minimized without focus");
    EXPECT_EQ(ChoiceLabel(WindowModeChoices(), 5), "Start and give focus");
}

TEST(FtpCredentialsTest, UserAndPasswordShareOneField) {
    // The user part is padded to 128 characters and the password follows, so a 3-character user
    // with a 7-character password makes 135 characters.
    const auto joined = JoinFtpCredentials({"ann", "se cret"});
    EXPECT_EQ(joined.size(), 128U + 7U);
    EXPECT_EQ(joined.substr(0, 3), "ann");
    EXPECT_EQ(SplitFtpCredentials(joined), (FtpCredentials{"ann", "se cret"}));

    // Each part is cut to its own width.
    const auto full = JoinFtpCredentials({std::string(200, 'u'), std::string(200, 'p')});
    EXPECT_EQ(full.size(), 255U);
    EXPECT_EQ(SplitFtpCredentials(full),
              (FtpCredentials{std::string(128, 'u'), std::string(127, 'p')}));
    // An empty password adds no padding, and a field no longer than the user part splits into that
    // user and an empty password.
    EXPECT_EQ(JoinFtpCredentials({"ann", ""}), "ann");
    EXPECT_EQ(SplitFtpCredentials("ann"), (FtpCredentials{"ann", ""}));
}

TEST(TransferCommandTest, ArgumentsAreUnquotedThenQuotedWhereNeeded) {
    // Surrounding quotes are removed first; the rest is quoted again only when empty or, in these
    // cases, when it holds a space, a slash or a backslash, so a quoted plain word comes back
    // bare.
    EXPECT_EQ(QuoteTransferArgument("plain"), "plain");
    EXPECT_EQ(QuoteTransferArgument(""), "\"\"");
    EXPECT_EQ(QuoteTransferArgument("\"\""), "\"\"");
    EXPECT_EQ(QuoteTransferArgument("\"quoted\""), "quoted");
    EXPECT_EQ(QuoteTransferArgument("\"a b\""), "\"a b\"");
    EXPECT_EQ(QuoteTransferArgument("a b"), "\"a b\"");
    EXPECT_EQ(QuoteTransferArgument("/pub/x"), "\"/pub/x\"");
    EXPECT_EQ(QuoteTransferArgument("C:\\x"), "\"C:\\x\"");
}

TEST(TransferCommandTest, BuildsTheTransferProgramsCommandLines) {
    // One item is reused: DDEType picks the transfer, Command and Path fill the two file arguments
    // in that order, DDEApplicationName is the host, and DDEApplicationTopic carries the packed
    // credentials.
    ScriptItemBody item;
    item.Action = "File Actions";
    item.DDEApplicationName = "ftp.example.org";
    item.DDEApplicationTopic = JoinFtpCredentials({"ann", "pw"});

    item.DDEType = "FTP Upload";
    item.Command = "report.txt";
    item.Path = "/in/report.txt";
    EXPECT_EQ(TransferCommandLine(item),
              "VTFTP U report.txt \"/in/report.txt\" ftp.example.org ann pw");

    item.DDEType = "FTP Download";
    item.Command = "/out/a b.txt";
    item.Path = "local.txt";
    EXPECT_EQ(TransferCommandLine(item),
              "VTFTP D \"/out/a b.txt\" local.txt ftp.example.org ann pw");

    // With no credentials, user and password are passed as empty quoted arguments, keeping their
    // positions on the line.
    item.DDEApplicationTopic.clear();
    EXPECT_EQ(TransferCommandLine(item),
              "VTFTP D \"/out/a b.txt\" local.txt ftp.example.org \"\" \"\"");

    item.DDEType = "HTTP Download";
    item.Command = "http://example.org/x";
    item.Path = "x.html";
    // The HTTP line takes no credentials and ends with /AUTO.
    EXPECT_EQ(TransferCommandLine(item), "HTTPGET \"http://example.org/x\" x.html /AUTO");

    // No line is built for a type that is not a transfer, nor for a transfer type under an action
    // other than File Actions.
    item.DDEType = "Copy";
    EXPECT_FALSE(TransferCommandLine(item));
    item.Action = "Start Program";
    item.DDEType = "FTP Upload";
    EXPECT_FALSE(TransferCommandLine(item));
}

// Key codes and value references are wrapped in brackets, the modifier and hyphen dropped when the
// modifier is empty; IsCatalogueAction ignores trailing spaces.
TEST(EditorAidsTest, KeyCodeAndValueTexts) {
    EXPECT_EQ(KeyCodeText("Ctrl", "a"), "[Ctrl-a]");
    EXPECT_EQ(KeyCodeText("", "ENTER"), "[ENTER]");
    EXPECT_EQ(ValueReferenceText("TODAY"), "[TODAY]");
    EXPECT_TRUE(IsCatalogueAction("Send Keystrokes"));
    EXPECT_TRUE(IsCatalogueAction("DDE (Dynamic Data Exchange)"));
    EXPECT_TRUE(IsCatalogueAction("Exit Script   "));
    EXPECT_FALSE(IsCatalogueAction("Other"));
    EXPECT_FALSE(IsCatalogueAction("Wait for Program End"));
}

} // namespace
} // namespace vt
