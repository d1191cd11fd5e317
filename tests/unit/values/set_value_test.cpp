/*
 * Tests SetValue and PerformSetValue against the value table, clipboard, log and folder that
 * ValueFixture provides. Texts are translated by replacing bracketed names, and a leading "=" is
 * evaluated as an expression. A stored text is cut to 255 characters. The name "clipboard" writes
 * the clipboard instead of a value, and a blank name sets nothing. PerformSetValue also dispatches
 * on the record's kind, which can read or write INI entries and logs a file it cannot write.
 */
#include "platform/ini_file.hpp"
#include "script/set_value.hpp"
#include "store/scripting_record.hpp"
#include "support/value_fixture.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace vt {
namespace {

class SetValueTest : public test::ValueFixture {
protected:
    // Builds a Set Value record. The kind goes in DDEType, the value name in Path, the text in
    // Command, the INI file in DDEApplicationName and the section in DDEApplicationTopic.
    ScriptingRecord item(std::string kind, std::string name, std::string command,
                         std::string iniFile = {}, std::string section = {}) {
        ScriptingRecord item;
        item.Action = "Set Value";
        item.DDEType = std::move(kind);
        item.Path = std::move(name);
        item.Command = std::move(command);
        item.DDEApplicationName = std::move(iniFile);
        item.DDEApplicationTopic = std::move(section);
        return item;
    }
};

TEST_F(SetValueTest, StoresTheTranslatedTextAndEvaluatesExpressions) {
    m_values.set("count", "4");
    // "[count]" translates to 4, and the leading "=" evaluates "4+1" to 5. The value keeps both
    // its text "5" and the number 5, and names are found regardless of case.
    SetValue(context(), "next", "=[count]+1");
    SetValue(context(), "label", "Item [count] of [=2*5]");
    // "=4+" does not evaluate, so the translated text itself is stored.
    SetValue(context(), "broken", "=[count]+");
    // The 400-character text is cut to 255 characters.
    SetValue(context(), "long", std::string(400, 'z'));
    EXPECT_EQ(m_values.text("NEXT"), "5");
    EXPECT_DOUBLE_EQ(m_values.find("next")->number, 5);
    EXPECT_EQ(m_values.text("label"), "Item 4 of 10");
    EXPECT_EQ(m_values.text("broken"), "=4+") << "a failed evaluation keeps the translated text";
    EXPECT_EQ(m_values.text("long").size(), 255u);
}

TEST_F(SetValueTest, TheClipboardIsSetAndNothingIsStored) {
    m_values.set("who", "Ada");
    // Trailing blanks are clipped, so the clipboard gets "Hello Ada". No CLIPBOARD value is
    // stored, leaving only "who".
    SetValue(context(), "clipboard", "Hello [who]   ");
    EXPECT_EQ(m_clipboard.text(), "Hello Ada");
    EXPECT_EQ(m_values.find("CLIPBOARD"), nullptr);
    EXPECT_EQ(m_values.size(), 1u);
}

TEST_F(SetValueTest, ABlankNameSetsNothing) {
    SetValue(context(), "   ", "x");
    EXPECT_EQ(m_values.size(), 0u);
}

TEST_F(SetValueTest, PerformsTheFourKindsWithIniFiles) {
    const auto ini = (m_folder / "values.ini").string();
    {
        IniFile file(ini);
        file.set("Section", "Greeting", "Hello [=1+1]");
        ASSERT_TRUE(file.save());
    }
    m_values.set("who", "Ada");

    EXPECT_TRUE(PerformSetValue(context(), item("Set value", "plain", "[who]")));
    EXPECT_TRUE(PerformSetValue(context(), item("Set reserved value", "clipboard", "clip [who]")));
    // The command text is not used. The value is read from the Greeting entry of Section and then
    // translated, so "[=1+1]" becomes 2.
    EXPECT_TRUE(PerformSetValue(context(),
                                item("Set value from INI", "Greeting", "ignored", ini, "Section")));
    EXPECT_TRUE(
        PerformSetValue(context(), item("Set INI from value", "Written", "by [who]", ini, "Out")));
    // An unrecognised kind sets the value from the command as a plain set does, but writes no INI
    // entry.
    EXPECT_TRUE(PerformSetValue(context(), item("Unknown kind", "other", "[who]!", ini, "Out")));

    EXPECT_EQ(m_values.text("plain"), "Ada");
    EXPECT_EQ(m_clipboard.text(), "clip Ada");
    EXPECT_EQ(m_values.text("greeting"), "Hello 2") << "the INI text is translated too";
    EXPECT_EQ(m_values.text("written"), "by Ada");
    EXPECT_EQ(m_values.text("other"), "Ada!");
    const IniFile reread(ini);
    EXPECT_EQ(reread.get("Out", "Written"), "by Ada");
    EXPECT_FALSE(reread.contains("Out", "other")) << "an unknown kind writes no INI file";
}

TEST_F(SetValueTest, AMissingIniEntryReadsEmptyAndAnUnwritableFileIsLogged) {
    // An entry absent from a file that does not exist gives an empty value, and the value is still
    // created.
    EXPECT_TRUE(PerformSetValue(context(), item("Set value from INI", "Absent", "x",
                                                (m_folder / "none.ini").string(), "S")));
    EXPECT_EQ(m_values.text("absent"), "");
    ASSERT_NE(m_values.find("absent"), nullptr);

    // The folder does not exist, so the INI file cannot be written. PerformSetValue returns false
    // after setting the value and logs exactly one "Script" line.
    const auto unwritable = (m_folder / "no such folder" / "file.ini").string();
    EXPECT_FALSE(
        PerformSetValue(context(), item("Set INI from value", "Key", "v", unwritable, "S")));
    EXPECT_EQ(m_values.text("key"), "v") << "the value is set even when the file is not";
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "Script");
    EXPECT_TRUE(lines[0].second.starts_with("Set INI from value failed: ")) << lines[0].second;
}

} // namespace
} // namespace vt
