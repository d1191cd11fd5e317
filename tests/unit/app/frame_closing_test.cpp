/*
 * Tests the main frame's close and exit decisions and the command strings used to start the
 * companion report and backup programs. OnCloseRequest and ConfirmExit both depend on
 * MinimizeOnCloseRequest. When it is set, the close box only iconises, and an explicit exit first
 * asks a Yes/No question through the fake dialogs, with No as the default answer.
 */
#include "app/companion_programs.hpp"
#include "app/frame_closing.hpp"
#include "store/settings.hpp"
#include "support/fake_dialogs.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(FrameClosing, TheCloseBoxOnlyIconisesWhenSetToMinimiseUnlessExitWasConfirmed) {
    Settings settings;
    // With default settings the close box closes at once.
    EXPECT_EQ(OnCloseRequest(settings, ExitConfirmed::No), CloseAction::Close);
    settings.MinimizeOnCloseRequest = true;
    EXPECT_EQ(OnCloseRequest(settings, ExitConfirmed::No), CloseAction::Iconise);
    // A confirmed exit closes even when the setting asks to iconise.
    EXPECT_EQ(OnCloseRequest(settings, ExitConfirmed::Yes), CloseAction::Close);
}

TEST(FrameClosing, ExitAsksFirstWhenTheFrameMinimisesInsteadOfClosing) {
    Settings settings;
    test::FakeDialogs dialogs;
    EXPECT_EQ(ConfirmExit(settings, dialogs), ExitConfirmed::Yes);
    EXPECT_TRUE(dialogs.calls().empty()) << "closes at once";

    settings.MinimizeOnCloseRequest = true;
    // Answers are consumed in queue order: the first ConfirmExit gets No and the second gets Yes.
    dialogs.queueAnswer(Answer::No);
    dialogs.queueAnswer(Answer::Yes);
    EXPECT_EQ(ConfirmExit(settings, dialogs), ExitConfirmed::No);
    EXPECT_EQ(ConfirmExit(settings, dialogs), ExitConfirmed::Yes);
    const auto questions = dialogs.questions();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].title, "Warning");
    EXPECT_EQ(questions[0].text, "Tasks will not execute if Vantoric is not active.  Are you sure "
                                 "you want to close Vantoric?");
    EXPECT_EQ(questions[0].choice, Choice::YesNo);
    EXPECT_EQ(questions[0].defaultAnswer, Answer::No);
}

TEST(CompanionPrograms, ReportsAndBackupAreStartedWithTheirCodes) {
    // Each report maps to a fixed argument string passed to the same report program.
    EXPECT_EQ(ReportCommand(Report::BriefSchedule),
              "VT_RPTS.EXE ?ReportsReportScheduleBriefSchedule");
    EXPECT_EQ(ReportCommand(Report::ContactsByCategory),
              "VT_RPTS.EXE ?ReportsContactsWithinCategory");
    EXPECT_EQ(ReportCommand(Report::CustomReports), "VT_RPTS.EXE ?ReportsCustomReports");
    EXPECT_EQ(BackupCommand(), "VTBACK.EXE VT97.TPS");
}

} // namespace
} // namespace vt
