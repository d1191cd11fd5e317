/*
 * Implements vtctl script. The first argument picks show, replace, export or import; the rest must
 * be the --data and --id options, plus the one file word that replace, export and import need. The
 * task must exist in the opened user data before any action runs. Each action returns its own exit
 * code, and thrown errors become one line on err, with code 2 for bad input and 1 otherwise.
 */
#include "script_command.hpp"

#include "command_arguments.hpp"
#include "occurrences_command.hpp"
#include "scripttext/script_exchange.hpp"
#include "scripttext/script_text.hpp"
#include "store/store_error.hpp"
#include "stream_dialogs.hpp"
#include "task_json.hpp"
#include "user_data.hpp"

#include <iostream>

namespace vt {
namespace {

// The rendered text with LF line ends, as text files on this system have them.
std::string withLineFeeds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops each CR that is directly followed by LF, so "a\r\nb" becomes "a\nb". A lone CR, or
        // a CR at the very end, is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        result += text[i];
    }
    return result;
}

int showScript(RecordStore& data, std::int32_t taskId, std::ostream& out, std::ostream& err) {
    StreamDialogs dialogs(err);
    // An empty optional gives exit code 1, and nothing is written to out.
    const auto text = ScriptToText(data, ScriptOwner::Task, taskId, dialogs);
    if (!text) {
        return kExitFailure;
    }
    out << withLineFeeds(*text);
    return kExitOk;
}

int replaceScript(RecordStore& data, std::int32_t taskId, const std::string& text,
                  std::ostream& err) {
    // Empty input is refused before parsing, so an empty file cannot clear the stored script.
    if (text.empty()) {
        err << "vtctl: " << script_text_texts::kNothingToSave << '\n';
        return kExitFailure;
    }
    const auto parsed = ParseScriptText(text);
    // Every unknown line is reported before the command refuses, and ReplaceOwnedItems runs only
    // when there are none, so a single bad keyword leaves the stored script untouched.
    for (const auto& line : parsed.unknownLines) {
        err << "vtctl: line " << line.lineNumber << ": " << script_text_texts::kUnknownAction << " "
            << line.keyword << '\n';
    }
    if (!parsed.unknownLines.empty()) {
        err << "vtctl: nothing was changed\n";
        return kExitFailure;
    }
    ReplaceOwnedItems(data, ScriptOwner::Task, taskId, parsed.items);
    return kExitOk;
}

int exchange(RecordStore& data, std::int32_t taskId, const std::string& action,
             const std::string& file, std::ostream& out, std::ostream& err) {
    StreamDialogs dialogs(err);
    // Every action other than export is treated as import here, because RunScript has already
    // limited the action names to these four.
    const auto outcome = action == "export"
                             ? ExportScriptItems(data, ScriptOwner::Task, taskId, file, dialogs)
                             : ImportScriptItems(data, ScriptOwner::Task, taskId, file, dialogs);
    if (!outcome.done) {
        return kExitFailure;
    }
    // outcome.items is printed as a count, for example "3 items exported".
    out << outcome.items << (action == "export" ? " items exported\n" : " items imported\n");
    return kExitOk;
}

} // namespace

std::string ScriptUsage() {
    return "usage: vtctl script show --data DIR --id N\n"
           "       vtctl script replace --data DIR --id N (FILE | -)\n"
           "       vtctl script export --data DIR --id N FILE.vts\n"
           "       vtctl script import --data DIR --id N FILE.vts\n";
}

int RunScript(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
              std::ostream& err) {
    try {
        if (arguments.empty()) {
            throw InputError("script needs show, replace, export or import");
        }
        const auto& action = arguments.front();
        // The action is checked before the options, so an unknown action is reported even when
        // --data or --id is also wrong.
        if (action != "show" && action != "replace" && action != "export" && action != "import") {
            throw InputError("unknown script command \"" + action + "\"");
        }
        const auto rest =
            SplitCommandArguments({arguments.begin() + 1, arguments.end()}, {"--data", "--id"});
        const auto taskId = RequiredTaskId(rest);
        const auto data = OpenUserData(RequiredDataFolder(rest));
        // This runs for every action, before any script is read or changed.
        RequiredTask(*data, taskId);
        int code = kExitOk;
        if (action == "show") {
            code = showScript(*data, taskId, out, err);
        } else if (action == "replace") {
            const auto file = RequiredWord(rest, "a script text file or -");
            code = replaceScript(*data, taskId, ReadInputText(file, in), err);
        } else {
            code =
                exchange(*data, taskId, action, RequiredWord(rest, "an exchange file"), out, err);
        }
        out.flush();
        return code;
    } catch (const InputError& error) {
        err << "vtctl: " << error.what() << '\n';
        return kExitBadInput;
    } catch (const StoreError& error) {
        err << "vtctl: " << error.errorPart() << " in " << error.fileName() << '\n';
        return kExitFailure;
    } catch (const std::exception& error) {
        err << "vtctl: " << error.what() << '\n';
        return kExitFailure;
    }
}

} // namespace vt
