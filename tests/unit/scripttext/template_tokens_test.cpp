/*
 * Tests for ResolveTemplateTokens, which replaces [?...] tokens in a field with values asked for
 * through a TemplateTokenPrompts object. A scripted prompt double records each question and
 * answers from a queue. The fixture keeps one TemplateTokenValues and one prompt double for the
 * whole test, so a test can see which named values are asked for once and then reused. The cases
 * cover the TEXT and FILE kinds, names matched without regard to case, prefill from the last
 * answer, cancelling, cutting to the field width and answers that contain a token.
 */
#include "scripttext/template_tokens.hpp"

#include <deque>
#include <gtest/gtest.h>

namespace vt {
namespace {

// Prompt windows for tests: records what was asked and answers from a queue (an empty queue
// cancels).
class ScriptedPrompts : public TemplateTokenPrompts {
public:
    struct Asked {
        TokenPromptKind kind;
        std::string prompt;
        std::string prefill;
    };

    // Every call is logged, even one that cancels, so asked.size() counts the prompts shown rather
    // than the answers given.
    std::optional<std::string> ask(TokenPromptKind kind, const std::string& prompt,
                                   const std::string& prefill) override {
        asked.push_back({kind, prompt, prefill});
        if (answers.empty()) {
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::string> answers;
    std::vector<Asked> asked;
};

class TemplateTokensTest : public ::testing::Test {
protected:
    // The field is taken by value, so each call works on a copy. A false return, meaning a cancel,
    // fails the current test. The width is 255 unless a case passes a smaller one.
    std::string resolve(std::string field, std::size_t width = 255) {
        EXPECT_TRUE(ResolveTemplateTokens(field, width, m_values, m_prompts)) << field;
        return field;
    }

    TemplateTokenValues m_values;
    ScriptedPrompts m_prompts;
};

TEST_F(TemplateTokensTest, EachKindOfTokenAsksForItsValue) {
    m_prompts.answers = {"Acme Ltd", "/var/log/app.log", "Editor", "reports"};
    EXPECT_EQ(resolve("Dear [?TEXT Customer], see [?file Pick the log]"),
              "Dear Acme Ltd, see /var/log/app.log");
    // Here 'Editor' and 'reports' answer the named values WINDOW and FILE, with the literal x
    // between them.
    EXPECT_EQ(resolve("[?WINDOW]x[?  FILE]"), "Editorxreports");
    ASSERT_EQ(m_prompts.asked.size(), 4u);
    EXPECT_EQ(m_prompts.asked[0].kind, TokenPromptKind::Text);
    EXPECT_EQ(m_prompts.asked[0].prompt, "Customer");
    EXPECT_EQ(m_prompts.asked[1].kind, TokenPromptKind::File);
    EXPECT_EQ(m_prompts.asked[1].prompt, "Pick the log");
    // [?WINDOW] and [?FILE] with nothing after the word are named values, asked as texts.
    EXPECT_EQ(m_prompts.asked[2].kind, TokenPromptKind::Text);
    EXPECT_EQ(m_prompts.asked[2].prompt, "WINDOW");
    EXPECT_EQ(m_prompts.asked[3].prompt, "FILE");
}

TEST_F(TemplateTokensTest, ANamedValueIsAskedOnceAndTheLastValueIsReused) {
    // The trailing blanks of the first answer are dropped, as 'cd /srv/data' shows. A bare [?]
    // later takes the last value given.
    m_prompts.answers = {"/srv/data  ", "Acme"};
    EXPECT_EQ(resolve("cd [?Folder]"), "cd /srv/data");
    EXPECT_EQ(resolve("ls [?folder] [?]"), "ls /srv/data /srv/data");
    EXPECT_EQ(m_prompts.asked.size(), 1u) << "asked once, case ignored";
    EXPECT_EQ(resolve("[?TEXT Customer] and [?]"), "Acme and Acme");
    m_values.clear();
    m_prompts.answers = {"/other"};
    EXPECT_EQ(resolve("[?Folder]"), "/other") << "asked again once the values are emptied";
}

TEST_F(TemplateTokensTest, APromptIsPrefilledWithItsLastAnswer) {
    m_prompts.answers = {"first", "second"};
    resolve("[?TEXT Name]");
    resolve("[?TEXT Name]");
    EXPECT_EQ(m_prompts.asked[1].prefill, "first");
    EXPECT_EQ(m_prompts.asked[0].prompt, "Name");
    m_prompts.answers = {"x"};
    resolve("[?TEXT ]");
    EXPECT_EQ(m_prompts.asked[2].prompt, "") << "no prompt: the window's own caption";
}

TEST_F(TemplateTokensTest, CancellingLeavesTheFieldUnchanged) {
    m_prompts.answers = {"one"};
    std::string field = "[?TEXT A] [?TEXT B]";
    EXPECT_FALSE(ResolveTemplateTokens(field, 255, m_values, m_prompts));
    EXPECT_EQ(field, "[?TEXT A] [?TEXT B]");
}

TEST_F(TemplateTokensTest, ResultsKeepTheFieldWidthAndSelfReferencesEnd) {
    m_prompts.answers = {"abcdefghij"};
    // With width 6, the literal '12' leaves four bytes, so the ten-letter answer keeps only
    // 'abcd'.
    EXPECT_EQ(resolve("12[?TEXT x]", 6), "12abcd");
    m_prompts.answers = {"[?]"};
    const auto looped = resolve("[?TEXT again]");
    EXPECT_EQ(looped, "[?]") << "an answer that names itself is not asked for without end";
    EXPECT_EQ(resolve("no tokens [here]"), "no tokens [here]");
}

} // namespace
} // namespace vt
