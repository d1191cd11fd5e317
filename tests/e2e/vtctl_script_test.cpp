// The real `vtctl task` and `vtctl script` run as processes on a scratch data folder: a task added
// from JSON (stamped as the folder's settings say), given a script from text, shown back identical,
// exchanged through a file, and a wrong script refused without changing anything.

#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"
#include "store/scripting_record.hpp"
#include "store/table.hpp"
#include "support/temp_folder.hpp"

#include <QProcess>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace vt {
namespace {

// The tests compare out and err as whole strings, so both keep vtctl's trailing newlines exactly
// as printed.
struct VtctlRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class VtctlScriptTest : public ::testing::Test {
protected:
    // Every vtctl call below points --data at this folder, so the empty program database must
    // exist before any test runs.
    VtctlScriptTest() { RecordStore::createFile(m_folder / "VT97.TPS", programSchema()); }

    // The --data option is appended to every argument list, so each run works on the scratch
    // folder. The input is written and standard input closed, so a "-" argument reads to end of
    // file, and an empty input still gives end of file at once. A failed start or a timeout is
    // recorded as a non-fatal failure, so the run's codes and output are still returned to the
    // caller.
    VtctlRun vtctl(QStringList arguments, const std::string& input = {}) {
        arguments << "--data" << QString::fromStdString(m_folder.path().string());
        QProcess process;
        process.start(VTCTL_BINARY, arguments);
        EXPECT_TRUE(process.waitForStarted(10000));
        process.write(input.data(), static_cast<qint64>(input.size()));
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // Adds a task from JSON and returns its ID as vtctl printed it.
    QString addTask(const std::string& json) {
        // The "-" argument makes vtctl read the JSON from standard input.
        const auto run = vtctl({"task", "add", "-"}, json);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Trimming drops the newline after the printed ID. A failed add leaves an empty string,
        // which the callers check before using it.
        return QString::fromStdString(run.out).trimmed();
    }

    // Opens the database directly, not through vtctl, and counts the scripting rows of all tasks
    // together, so it shows whether a refused command wrote anything.
    int storedItems() {
        auto store = RecordStore::open(m_folder / "VT97.TPS", programSchema());
        return static_cast<int>(Table<ScriptingRecord>(*store).count());
    }

    test::TempFolder m_folder;
};

// Eight lines, one stored item each, which is why the export reports eight items. Since script
// show must give this text back byte for byte, the indentation under IFWINDOW and the quoting are
// part of what is checked.
const std::string kScript = "COMMENT \"Save the report\"\n"
                            "START \"/usr/bin/xterm\" \"/tmp\" WAIT=30 MODE=7 ACTION=Open\n"
                            "IFWINDOW \"Report - Editor\"\n"
                            "   KEYS [CTRL-S]\n"
                            "   WAIT Either 5 \"Save As\"\n"
                            "END\n"
                            "FILE \"Make Directory\" \"/tmp/reports\"\n"
                            "EXIT\n";

TEST_F(VtctlScriptTest, ATaskFromJsonTakesAScriptFromTextAndShowsItBackIdentical) {
    // The settings file is written before the add, so vtctl finds UserID=ann in the data folder
    // and stamps it as ChangedBy.
    std::ofstream(m_folder / "di98.INI") << "[Vantoric]\nUserID=ann\n";
    const auto id = addTask(R"({"ScheduleType": "Once", "Date": "2027-03-01", "Time": "09:00",
                               "Command": "N/A"})");
    ASSERT_FALSE(id.isEmpty());

    const auto shown = vtctl({"task", "show", "--id", id});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"Date\": \"2027-03-01\""), std::string::npos) << shown.out;
    // The JSON gives no Category; vtctl fills in General itself.
    EXPECT_NE(shown.out.find("\"Category\": \"General\""), std::string::npos)
        << "completed as the editor's OK does: " << shown.out;
    EXPECT_NE(shown.out.find("\"ChangedBy\": \"ann\""), std::string::npos)
        << "stamped with the user id of the data folder's settings: " << shown.out;
    // In the list output the ID appears as an unquoted JSON number.
    EXPECT_NE(vtctl({"task", "list"}).out.find("\"ID\": " + id.toStdString()), std::string::npos);

    const auto replaced = vtctl({"script", "replace", "--id", id, "-"}, kScript);
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    const auto script = vtctl({"script", "show", "--id", id});
    EXPECT_EQ(script.exitCode, 0) << script.err;
    EXPECT_EQ(script.out, kScript);
}

TEST_F(VtctlScriptTest, AWrongScriptIsRefusedLineByLineAndNothingChanges) {
    const auto id = addTask(R"({"ScheduleType": "Once", "Date": "2027-03-01", "Time": "09:00"})");
    ASSERT_EQ(vtctl({"script", "replace", "--id", id, "-"}, kScript).exitCode, 0);
    const int before = storedItems();

    const auto wrong = vtctl({"script", "replace", "--id", id, "-"},
                             "COMMENT fine\nJUMP somewhere\n\nTYPE hello\n");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.err, "vtctl: line 2: Unknown script action: JUMP\n"
                         "vtctl: line 4: Unknown script action: TYPE\n"
                         "vtctl: nothing was changed\n");
    EXPECT_EQ(storedItems(), before);
    EXPECT_EQ(vtctl({"script", "show", "--id", id}).out, kScript);

    // A file that cannot be read counts as bad input, exit code 2, unlike a refused script, which
    // gives 1.
    const auto unreadable = vtctl({"script", "replace", "--id", id,
                                   QString::fromStdString((m_folder / "missing.txt").string())});
    EXPECT_EQ(unreadable.exitCode, 2);
    // An unknown task ID is also bad input, exit code 2.
    EXPECT_EQ(vtctl({"script", "show", "--id", "999"}).exitCode, 2);
    EXPECT_EQ(storedItems(), before);
}

TEST_F(VtctlScriptTest, ScriptsMoveBetweenTasksThroughAnExchangeFile) {
    const auto from = addTask(R"({"ScheduleType": "Once", "Date": "2027-03-01", "Time": "09:00"})");
    const auto to = addTask(R"({"ScheduleType": "Once", "Date": "2027-03-02", "Time": "09:00"})");
    ASSERT_EQ(vtctl({"script", "replace", "--id", from, "-"}, kScript).exitCode, 0);
    const auto file = QString::fromStdString((m_folder / "report.vts").string());
    // The file is given as a path argument, not "-", so the export goes to the file and only the
    // count is printed.
    const auto exported = vtctl({"script", "export", "--id", from, file});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, "8 items exported\n");
    const auto imported = vtctl({"script", "import", "--id", to, file});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(vtctl({"script", "show", "--id", to}).out, kScript);

    EXPECT_EQ(vtctl({"task", "remove", "--id", from}).exitCode, 0);
    EXPECT_EQ(vtctl({"task", "show", "--id", from}).exitCode, 2);
    // After the import both tasks held the eight items, sixteen rows in all; removing the source
    // task leaves eight.
    EXPECT_EQ(storedItems(), 8) << "the removed task's items went with it";
}

} // namespace
} // namespace vt
