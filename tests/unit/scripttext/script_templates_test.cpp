/*
 * Tests copying a template's detail rows into a task's script items and between templates.
 * CopyScriptTemplateToScript resolves [?...] tokens by asking a TemplateTokenPrompts object,
 * appends the results after the task's existing items and leaves out details with a blank action.
 * For Start Program it sets Path from the program's folder, and it stops after the item in hand
 * when a prompt is cancelled. QueuedPrompts plays back scripted answers and records every prompt
 * text it is given.
 */
#include "script/script_items.hpp"
#include "scripttext/script_templates.hpp"
#include "store/script_template_detail_record.hpp"
#include "support/fake_dialogs.hpp"
#include "support/script_fixtures.hpp"

#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Answers prompts from a queue in order; once the queue is empty it returns nullopt, which the
// copy treats as a cancel.
class QueuedPrompts : public TemplateTokenPrompts {
public:
    std::optional<std::string> ask(TokenPromptKind, const std::string& prompt,
                                   const std::string&) override {
        asked.push_back(prompt);
        if (answers.empty()) {
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Answers handed out front first; each test fills this before starting the copy.
    std::deque<std::string> answers;
    // Every prompt text passed to ask, in call order, including the one that found the queue
    // empty.
    std::vector<std::string> asked;
};

class ScriptTemplatesTest : public test::ScriptStoreTest {
protected:
    // Adds one detail row directly to the detail table; keystrokes default to empty.
    void addDetail(std::int32_t templateId, std::int32_t sequence, const std::string& action,
                   const std::string& command, const std::string& keystrokes = "") {
        ScriptTemplateDetailRecord detail;
        detail.WIZ_ID = templateId;
        detail.Sequence = sequence;
        detail.Action = action;
        detail.Command = command;
        detail.Keystrokes = keystrokes;
        Table<ScriptTemplateDetailRecord>(store()).add(detail);
    }

    // Walks every detail through the K_WIZ_ID cursor and keeps only one template's rows, as
    // "sequence:command" strings in cursor order.
    std::vector<std::string> detailLayout(std::int32_t templateId) {
        std::vector<std::string> result;
        auto cursor = Table<ScriptTemplateDetailRecord>(store()).cursor("K_WIZ_ID");
        while (auto detail = cursor.next()) {
            if (detail->WIZ_ID == templateId) {
                result.push_back(std::to_string(detail->Sequence) + ":" + detail->Command);
            }
        }
        return result;
    }

    TemplateTokenValues m_values;
    QueuedPrompts m_prompts;
    test::FakeDialogs m_dialogs;
};

TEST_F(ScriptTemplatesTest, ItemsFollowTheTasksItemsWithTheirTokensResolved) {
    const auto task = addTask();
    // Five existing items take sequences 1 to 5, so copied items must start at 6.
    for (int sequence = 1; sequence <= 5; ++sequence) {
        addItem(task, sequence, "old");
    }
    addDetail(7, 1, "Send Keys", "[?]", "[?TEXT Customer]");
    // A blank action is left out, so four details yield three items: 5 old plus 3 copied gives the
    // 8 checked below.
    addDetail(7, 2, "", "blank action, left out");
    addDetail(7, 3, "Start Program", "C:\\Tools\\run.exe");
    addDetail(7, 4, "Start Program", "\"/opt/my tools/run\" --now");
    m_prompts.answers = {"Acme"};
    const auto copy = CopyScriptTemplateToScript(store(), 7, task, m_values, m_prompts, m_dialogs);
    EXPECT_EQ(copy.added, 3);
    EXPECT_FALSE(copy.cancelled);
    EXPECT_EQ(m_prompts.asked, (std::vector<std::string>{"Customer"}));
    const auto items = ScriptItems(store()).itemsOf(task);
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[5].Sequence, 6);
    EXPECT_EQ(items[5].Keystrokes, "Acme");
    // The bare [?] in Command takes the answer "Acme" already given for the keystrokes' [?TEXT
    // Customer], without a second prompt.
    EXPECT_EQ(items[5].Command, "Acme");
    EXPECT_EQ(items[6].Sequence, 7);
    // Path is the folder of the program word: a quoted path keeps its blank, and both the quotes
    // and the trailing argument are dropped.
    EXPECT_EQ(items[6].Path, "C:\\Tools");
    EXPECT_EQ(items[7].Sequence, 8);
    EXPECT_EQ(items[7].Path, "/opt/my tools");
}

TEST_F(ScriptTemplatesTest, ACancelledPromptEndsTheCopyAfterTheItemInHand) {
    const auto task = addTask();
    addDetail(7, 1, "Comment", "[?Name]");
    addDetail(7, 2, "Comment", "[?TEXT Other] then [?]", "[?TEXT First]");
    addDetail(7, 3, "Comment", "never");
    // Prompts run Name, then the keystrokes' First before the command's Other; the third ask finds
    // the queue empty and cancels.
    m_prompts.answers = {"ann", "typed"};
    const auto copy = CopyScriptTemplateToScript(store(), 7, task, m_values, m_prompts, m_dialogs);
    EXPECT_TRUE(copy.cancelled);
    // Item 2 is still written with its keystrokes resolved and its command as it stood, and detail
    // 3 is never copied.
    EXPECT_EQ(layout(task), (std::vector<std::string>{"1:ann", "2:[?TEXT Other] then [?]"}));
    EXPECT_EQ(ScriptItems(store()).itemsOf(task)[1].Keystrokes, "typed");
}

TEST_F(ScriptTemplatesTest, NothingIsWrittenOrShownAsProgressWhileAPromptIsOpen) {
    const auto task = addTask();
    addDetail(7, 1, "Comment", "[?TEXT Ask]");
    // Runs check at every prompt before answering, to inspect the store and the progress reports
    // while the prompt is open.
    struct Checking : QueuedPrompts {
        std::function<void()> check;
        std::optional<std::string> ask(TokenPromptKind kind, const std::string& prompt,
                                       const std::string& prefill) override {
            check();
            return QueuedPrompts::ask(kind, prompt, prefill);
        }
    } prompts;
    prompts.answers = {"x"};
    std::vector<int> percents;
    prompts.check = [&] {
        EXPECT_TRUE(layout(task).empty());
        EXPECT_TRUE(percents.empty()) << "no progress window behind a prompt";
    };
    CopyScriptTemplateToScript(store(), 7, task, m_values, prompts, m_dialogs,
                               [&](int percent) { percents.push_back(percent); });
    EXPECT_EQ(layout(task), (std::vector<std::string>{"1:x"}));
    // Progress is reported only after the prompt was answered, as 0 and then 100, and the item is
    // written only then.
    EXPECT_EQ(percents, (std::vector<int>{0, 100}));
}

TEST_F(ScriptTemplatesTest, CopiedDetailsMovePastTakenNumbers) {
    addDetail(1, 1, "Comment", "a");
    addDetail(1, 2, "Comment", "b");
    addDetail(1, 3, "Comment", "c");
    addDetail(2, 1, "Comment", "x");
    addDetail(2, 2, "Comment", "y");
    // Template 1's three details are appended after template 2's highest sequence, 2, so they
    // become 3, 4 and 5; the return is the number copied.
    EXPECT_EQ(CopyScriptTemplateDetails(store(), 1, 2, m_dialogs), 3);
    EXPECT_EQ(detailLayout(2), (std::vector<std::string>{"1:x", "2:y", "3:a", "4:b", "5:c"}));
    // Source id 0 copies nothing and returns 0.
    EXPECT_EQ(CopyScriptTemplateDetails(store(), 0, 2, m_dialogs), 0);
    // Deleting returns how many of template 2's rows went (2 own plus 3 copied), and template 1's
    // rows are untouched.
    EXPECT_EQ(DeleteScriptTemplateDetails(store(), 2), 5);
    EXPECT_TRUE(detailLayout(2).empty());
    EXPECT_EQ(detailLayout(1).size(), 3u);
}

TEST(ProgramFolderTest, IsTheFolderOfTheProgramWord) {
    // Only the first word counts: later arguments are ignored, a program at the root keeps "/",
    // and a bare program name or empty text gives no folder.
    EXPECT_EQ(ProgramFolder("C:\\Tools\\run.exe"), "C:\\Tools");
    EXPECT_EQ(ProgramFolder("/usr/bin/xterm -e /tmp/x"), "/usr/bin");
    EXPECT_EQ(ProgramFolder("/xterm"), "/");
    EXPECT_EQ(ProgramFolder("gedit notes.txt"), "");
    EXPECT_EQ(ProgramFolder(""), "");
}

} // namespace
} // namespace vt
