/*
 * Tests NormaliseTask, which fills in and stamps a schedule record, and CheckAssignedId. The
 * fixture supplies a fake clock fixed on 14 March 2024 just after 9:30, a context naming the user
 * "jsmith" with date style "d2", and fake task exceptions that keep each task they are handed and
 * may change it. The tests pin the order of the steps: a blank command becomes "N/A" before the
 * description is filled from it, and the exceptions run after every other step so their changes
 * survive.
 */
#include "core/calendar.hpp"
#include "schedule/normalise_task.hpp"
#include "schedule/task_texts.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_task_exceptions.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vt {
namespace {

class NormaliseTaskTest : public ::testing::Test {
protected:
    // Takes the task by value, normalises that copy and returns it.
    ScheduleRecord normalised(ScheduleRecord task) {
        NormaliseTask(task, context, exceptions);
        return task;
    }

    // Changed date and time stamps are read from this clock, and advance() moves it on.
    test::FakeClock clock{MakeDate(3, 14, 2024), 9 * kOneHour + 30 * kOneMinute + 1};
    NormaliseContext context{"jsmith", clock, DateStyle{"d2", {}}};
    test::FakeTaskExceptions exceptions;
};

TEST_F(NormaliseTaskTest, BlankCommandBecomesNAOnlyForTypesThatRunAProgram) {
    struct Case {
        std::string type;
        std::string command;
        std::string expected;
    };
    // Blank or whitespace-only commands become "N/A" only for Run Program, Both and Hot Key;
    // Display Message and None keep an empty command, and a real command is untouched.
    for (const auto& [type, command, expected] :
         std::vector<Case>{{"Run Program", "", "N/A"},
                           {"Run Program", "   ", "N/A"},
                           {"Both", "", "N/A"},
                           {"Hot Key", "", "N/A"},
                           {"Display Message", "", ""},
                           {"None", "", ""},
                           {"Run Program", "xterm -e top", "xterm -e top"}}) {
        ScheduleRecord task;
        task.TaskType = type;
        task.Command = command;
        // A given description keeps the description-filling step out of this test.
        task.Description = "given";
        EXPECT_EQ(normalised(task).Command, expected) << type << " / '" << command << "'";
    }
}

TEST_F(NormaliseTaskTest, BlankDescriptionIsFilledByTaskType) {
    // The fake clock's day in the d2 form, month/day/year.
    const std::string today = "03/14/2024"; // the user's date form is d2: mm/dd/yyyy
    struct Case {
        std::string type;
        std::string command;
        std::string message;
        std::string expected;
    };
    // Each type has its own fill: None gives "Reminder: " plus the message, Display Message
    // "Message: " plus the message, Hot Key the task ID, Run Program "Run: " plus the command,
    // Both a fixed text. A Run Program command of "n/a" in any case, or a blank one already turned
    // into "N/A", gives "Script: " and today's date.
    for (const auto& [type, command, message, expected] :
         std::vector<Case>{{"None", "", "Call the dentist", "Reminder: Call the dentist"},
                           {"Display Message", "", "Stand up", "Message: Stand up"},
                           {"Hot Key", "", "", "Hot Key 4711"},
                           {"Run Program", "xterm -e top", "", "Run: xterm -e top"},
                           {"Run Program", "n/a", "", "Script: " + today},
                           {"Run Program", "", "", "Script: " + today}, // blank became "N/A" first
                           {"Both", "xterm", "Hi", "Message/Run Program"}}) {
        ScheduleRecord task;
        task.ID = 4711;
        task.TaskType = type;
        task.Command = command;
        task.Message = message;
        EXPECT_EQ(normalised(task).Description, expected) << type;
    }
}

TEST_F(NormaliseTaskTest, FilledDescriptionIsCutTo40Bytes) {
    const std::string longText(60, 'x');
    struct Case {
        std::string type;
        std::string command;
        std::string message;
        std::string expected;
    };
    // The prefix counts toward the 40 bytes: "Reminder: " is 10 bytes leaving 30, "Message: " 9
    // leaving 31, "Run: " 5 leaving 35. In the last case 10 + 29 = 39 bytes, and the two-byte é
    // would need bytes 40 and 41, so it is dropped.
    for (const auto& [type, command, message, expected] :
         std::vector<Case>{{"None", "", longText, "Reminder: " + std::string(30, 'x')},
                           {"Display Message", "", longText, "Message: " + std::string(31, 'x')},
                           {"Run Program", longText, "", "Run: " + std::string(35, 'x')},
                           // A character that would straddle the limit is left out whole.
                           {"None", "", std::string(29, 'x') + "\xC3\xA9",
                            "Reminder: " + std::string(29, 'x')}}) {
        ScheduleRecord task;
        task.TaskType = type;
        task.Command = command;
        task.Message = message;
        const std::string description = normalised(task).Description;
        EXPECT_EQ(description, expected) << type;
        EXPECT_LE(description.size(), 40u);
    }
}

TEST_F(NormaliseTaskTest, GivenDescriptionAndCategoryAreKept) {
    ScheduleRecord task;
    task.TaskType = "None";
    task.Description = "Pay rent";
    task.Category = "Home";
    task.Message = "ignored";
    // A description that is already set is not replaced, even though a message is present.
    const ScheduleRecord done = normalised(task);
    EXPECT_EQ(done.Description, "Pay rent");
    EXPECT_EQ(done.Category, "Home");
}

TEST_F(NormaliseTaskTest, BlankCategoryBecomesGeneral) {
    ScheduleRecord task;
    task.TaskType = "None";
    // A category of only spaces counts as blank.
    task.Category = "  ";
    EXPECT_EQ(normalised(task).Category, "General");
}

TEST_F(NormaliseTaskTest, StampsWhoAndWhenAndKeepsTheFirstId) {
    ScheduleRecord task;
    task.ID = 52;
    task.TaskType = "None";
    task.ChangedBy = "someone else";
    // ChangedBy is overwritten with the context's user, and the changed date and time come from
    // the clock.
    ScheduleRecord done = normalised(task);
    EXPECT_EQ(done.ChangedBy, "jsmith");
    EXPECT_EQ(done.ChangedDate, clock.today());
    EXPECT_EQ(done.ChangedTime, clock.now());
    EXPECT_EQ(done.FirstID, 52) << "a first save records the task's own ID";

    // Saved again later (or as a history copy with a new ID): the first ID stays.
    clock.advance(kOneHour);
    done.ID = 90;
    done = normalised(done);
    // Once FirstID is set it is kept, so the new ID 90 does not replace 52.
    EXPECT_EQ(done.FirstID, 52);
    EXPECT_EQ(done.ChangedTime, clock.now());
}

TEST_F(NormaliseTaskTest, LongUserIdIsCutToItsField) {
    context.userId = std::string(45, 'u');
    ScheduleRecord task;
    task.TaskType = "None";
    // The 45-character user ID is cut to 30, the width of ChangedBy.
    EXPECT_EQ(normalised(task).ChangedBy, std::string(30, 'u'));
}

TEST_F(NormaliseTaskTest, ExceptionsAreAppliedLastAndTheirChangesKept) {
    // The fake effect marks the next run skipped and moves the date on one day, so the result
    // shows whether any later step undoes exception changes.
    exceptions.setEffect([](ScheduleRecord& task) {
        task.SkipNextTime = 1;
        task.Date += 1;
    });
    ScheduleRecord task;
    task.ID = 8;
    task.TaskType = "Run Program";
    task.Date = MakeDate(3, 16, 2024);
    const ScheduleRecord done = normalised(task);

    // The fake keeps a copy of each task it is given; exactly one call is expected.
    ASSERT_EQ(exceptions.seen().size(), 1u);
    const ScheduleRecord& handedOver = exceptions.seen().front();
    // Every earlier step had already run when the exceptions saw the task.
    EXPECT_EQ(handedOver.Command, "N/A");
    // rfind from position 0 checks that the description starts with "Script: ".
    EXPECT_EQ(handedOver.Description.rfind("Script: ", 0), 0u);
    EXPECT_EQ(handedOver.Category, "General");
    EXPECT_EQ(handedOver.ChangedBy, "jsmith");
    EXPECT_EQ(handedOver.FirstID, 8);
    // And nothing after them undid their work.
    EXPECT_EQ(done.SkipNextTime, 1);
    EXPECT_EQ(done.Date, MakeDate(3, 17, 2024));
}

TEST(CheckAssignedId, ReportsAMissingIdAsAnInternalError) {
    test::FakeDialogs dialogs;
    ScheduleRecord task;
    task.ID = 0;
    // ID 0 means no ID was assigned: the check fails and shows one Internal Error message.
    EXPECT_FALSE(CheckAssignedId(task, dialogs));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Internal Error");
    EXPECT_EQ(dialogs.messages()[0].text,
              "Auto-increment error.  Could not set unique schedule ID.");

    task.ID = 1;
    EXPECT_TRUE(CheckAssignedId(task, dialogs));
    // calls() counts every dialog request, so a count still at one means the valid ID showed
    // nothing.
    EXPECT_EQ(dialogs.calls().size(), 1u) << "no message when the ID is set";
}

} // namespace
} // namespace vt
