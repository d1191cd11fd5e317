/*
 * Unit tests for the command-line parser. Argument lists go through ParseCommandLine, either as a
 * vector through the local helper or as argc/argv. Each test checks the parsed fields, the notes
 * collected for arguments that were not used, and the scheduler start mode derived from them. The
 * last test passes parsed lines to WarnIfInactivated with fake dialogs and checks both the
 * returned flag and the single warning message.
 */
#include "app/command_line.hpp"
#include "support/fake_dialogs.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Wraps the vector overload so each case can pass a braced list of strings.
CommandLine parse(std::vector<std::string> arguments) {
    return ParseCommandLine(arguments);
}

TEST(CommandLine, ReadsEverySwitchInAnyCase) {
    // The switch names are written in mixed case to show that matching ignores case, and /i alone
    // makes the scheduler start forced inactive.
    const auto line =
        parse({"path=/data/vt", "/i", "/Config", "USER=jdoe", "--exit-after-startup"});
    EXPECT_EQ(line.path, "/data/vt");
    EXPECT_TRUE(line.inactive);
    EXPECT_TRUE(line.config);
    EXPECT_EQ(line.user, "jdoe");
    EXPECT_TRUE(line.exitAfterStartup);
    EXPECT_TRUE(line.notes.empty());
    EXPECT_EQ(line.schedulerStart(), SchedulerStart::ForceInactive);
}

TEST(CommandLine, NothingGivenChangesNothing) {
    // An empty list leaves the optional path and user unset rather than holding empty strings, and
    // the scheduler keeps its stored state.
    const auto line = parse({});
    EXPECT_FALSE(line.path);
    EXPECT_FALSE(line.user);
    EXPECT_FALSE(line.inactive || line.config || line.exitAfterStartup);
    EXPECT_EQ(line.schedulerStart(), SchedulerStart::AsStored);
}

TEST(CommandLine, QuotedValuesLoseTheirQuotes) {
    const auto line = parse({"PATH=\"/home/jo/My Data\"", "User=\"Jo Doe\""});
    EXPECT_EQ(line.path, "/home/jo/My Data");
    EXPECT_EQ(line.user, "Jo Doe");
}

TEST(CommandLine, UnknownAndEmptyArgumentsAreIgnoredWithANote) {
    // There are five arguments and five notes: an unknown switch, PATH= with no value, a user
    // value that is empty once its quotes are removed, and two slash switches that are not
    // recognised. The notes keep argument order.
    const auto line = parse({"--verbose", "PATH=", "User=\"\"", "/X", "/Install"});
    EXPECT_FALSE(line.path);
    EXPECT_FALSE(line.user);
    EXPECT_FALSE(line.inactive);
    ASSERT_EQ(line.notes.size(), 5u);
    EXPECT_NE(line.notes[0].find("--verbose"), std::string::npos);
    EXPECT_NE(line.notes[4].find("/Install"), std::string::npos);
}

TEST(CommandLine, MainArgumentsSkipTheProgramName) {
    // argv[0] is the program name, so with argc 3 only the two entries after it are parsed and no
    // note is raised for the name.
    const char* argv[] = {"vantoric", "/I", "User=amy"};
    const auto line = ParseCommandLine(3, argv);
    EXPECT_TRUE(line.inactive);
    EXPECT_EQ(line.user, "amy");
    EXPECT_TRUE(line.notes.empty());
}

TEST(CommandLine, WarnsAboutInactivationUnlessConfigIsGiven) {
    // Only /I without /CONFIG warns. Each case builds a fresh FakeDialogs so message counts do not
    // carry over between cases.
    const struct {
        std::vector<std::string> arguments;
        bool warns;
    } cases[] = {{{"/I"}, true}, {{"/I", "/CONFIG"}, false}, {{"/CONFIG"}, false}, {{}, false}};
    for (const auto& c : cases) {
        test::FakeDialogs dialogs;
        EXPECT_EQ(WarnIfInactivated(parse(c.arguments), dialogs), c.warns);
        ASSERT_EQ(dialogs.messages().size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(dialogs.messages()[0].title, "Warning");
            EXPECT_EQ(dialogs.messages()[0].text,
                      "The task scheduler has been \"inactivated\" using the /I command line "
                      "parameter.");
        }
    }
}

} // namespace
} // namespace vt
