/*
 * Renders script item bodies as script text lines, the reverse of the reader. ScriptItemLine picks
 * the keyword from the trimmed Action and builds the line with Line, which writes each field
 * through WriteArgument and drops empty arguments at the end; START, FILE and WAIT have helpers.
 * ScriptTextWriter::add appends each line and indents the lines between an IF-type line and its
 * END. An item whose action has no keyword is skipped.
 */
#include "scripttext/script_text_writer.hpp"

#include "core/fixed_text.hpp"
#include "script/ftp_credentials.hpp"
#include "script/script_actions.hpp"
#include "scripttext/script_text_arguments.hpp"
#include "scripttext/script_text_keywords.hpp"

#include <algorithm>
#include <vector>

namespace vt {
namespace {

namespace a = script_actions;
namespace c = script_choices;
namespace k = script_keywords;

// A line being built: the keyword, then written arguments.
class Line {
public:
    explicit Line(std::string_view keyword)
        : m_words{std::string(keyword)} {}

    Line& value(std::string_view value) {
        // Every field goes through WriteArgument, so its place is kept: an empty field in the
        // middle is written as two double quotes.
        m_words.push_back(WriteArgument(value));
        return *this;
    }
    Line& number(std::int32_t number) {
        m_words.push_back(std::to_string(number));
        return *this;
    }
    // A word written as it is (the START options).
    Line& word(std::string word) {
        m_words.push_back(std::move(word));
        return *this;
    }

    // The line, without the empty arguments at its end.
    std::string text() const {
        auto end = m_words.end();
        // The loop stops before the keyword, so a line never loses it. Example: a DISPLAY with a
        // message but an empty topic and focus holds two trailing empty arguments, and both are
        // dropped.
        while (end - 1 != m_words.begin() && *(end - 1) == kEmptyArgument) {
            --end;
        }
        std::string line;
        for (auto word = m_words.begin(); word != end; ++word) {
            line += (line.empty() ? "" : " ") + *word;
        }
        return line;
    }

private:
    std::vector<std::string> m_words;
};

std::string_view clipped(const std::string& field) {
    return clipTrailingBlanks(field);
}

// The digit of option `index` (0-based) of the Start Program options; 0 when missing or not a
// digit.
int optionDigit(std::string_view options, std::size_t index) {
    if (index >= options.size() || options[index] < '0' || options[index] > '9') {
        return 0;
    }
    return options[index] - '0';
}

std::string startLine(const ScriptItemBody& item) {
    Line line(k::kStart);
    line.value(item.Command).value(item.Path);
    // The options string has the layout readStart builds: wait flag, priority, window mode,
    // translate flag.
    const std::string_view options = item.DDEApplicationName;
    namespace o = start_options;
    if (optionDigit(options, 0) > 0) {
        line.word(std::string(o::kWait) + std::to_string(item.TimeElapsed));
    }
    // Priority 2 is the reader's default, so only other nonzero digits are written: options "0310"
    // give PRIORITY=3.
    if (const int priority = optionDigit(options, 1); priority > 0 && priority != 2) {
        line.word(std::string(o::kPriority) + options[1]);
    }
    if (optionDigit(options, 2) > 1) {
        line.word(std::string(o::kMode) + options[2]);
    }
    const auto verb = clipped(item.DDEApplicationTopic);
    // A verb with a space is left out, since readStart would keep only the part before the first
    // space.
    if (!verb.empty() && verb.find(' ') == std::string_view::npos) {
        line.word(std::string(o::kAction) + std::string(verb));
    }
    if (optionDigit(options, 3) > 0) {
        line.word(std::string(o::kTranslate));
    }
    return line.text();
}

std::string fileLine(const ScriptItemBody& item) {
    Line line(k::kFile);
    const auto kind = clipped(item.DDEType);
    line.value(kind).value(item.Command);
    // Delete and Recycle write only the kind and the source; every other kind adds the Path as its
    // third argument.
    if (kind == c::kDelete || kind == c::kRecycle) {
        return line.text();
    }
    line.value(item.Path);
    if (kind == c::kFtpUpload || kind == c::kFtpDownload) {
        // The user and password both come from the single DDEApplicationTopic field and are
        // written as arguments 5 and 6, which readFile joins back.
        const auto credentials = SplitFtpCredentials(item.DDEApplicationTopic);
        line.value(item.DDEApplicationName).value(credentials.user).value(credentials.password);
    } else if (kind == c::kHttpDownload) {
        line.value(item.DDEApplicationName);
    }
    return line.text();
}

// The combining word of a Wait written with seconds and a window: one the reader takes as such,
// so the line cannot be misread; an empty or unknown word is written as "Either", which is how
// the item form shows it.
std::string_view waitCondition(const ScriptItemBody& item) {
    const auto word = UpperCased(clipped(item.DDEApplicationName));
    if (word == "AND" || word == "OR" || word == "EITHER" || word == "BOTH") {
        return clipped(item.DDEApplicationName);
    }
    return c::kEither;
}

std::string waitLine(const ScriptItemBody& item) {
    Line line(k::kWait);
    // There are three forms: seconds alone; window and focus with no seconds; or a combining word
    // first when both are set. readWait tells them apart by the first argument.
    if (clipped(item.WaitForWindow).empty()) {
        return line.number(item.SecondsToWait).text();
    }
    if (item.SecondsToWait == 0) {
        return line.value(item.WaitForWindow).value(item.FocusOnWindow).text();
    }
    return line.value(waitCondition(item))
        .number(item.SecondsToWait)
        .value(item.WaitForWindow)
        .value(item.FocusOnWindow)
        .text();
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

std::optional<std::string> ScriptItemLine(const ScriptItemBody& item) {
    const auto action = clipped(item.Action);
    if (action == a::kDisplayMessage) {
        Line line(k::kDisplay);
        line.value(item.DDEApplicationName)
            .value(item.DDEApplicationTopic)
            .value(item.FocusOnWindow);
        if (item.SecondsToWait != 0) {
            line.value(kDisplayWaitWord);
        }
        return line.text();
    }
    if (action == a::kExitScript) {
        return std::string(k::kExit);
    }
    if (action == a::kCloseProgram) {
        return Line(k::kClose).value(item.Command).value(item.Path).text();
    }
    if (action == a::kStartProgram) {
        return startLine(item);
    }
    // Both keystroke actions are written as KEYS, which the reader turns into kSendKeys; the two
    // DDE actions are likewise both written as DDE.
    if (action == a::kSendKeys || action == a::kSendKeystrokes) {
        const auto keys = clipped(item.Keystrokes);
        // The keystrokes are written raw after one space, not as arguments, because readLine takes
        // the whole rest of a KEYS line as the keystrokes.
        return keys.empty() ? std::string(k::kKeys)
                            : std::string(k::kKeys) + " " + std::string(keys);
    }
    if (action == a::kDde || action == a::kDdeLong) {
        return Line(k::kDde)
            .value(item.DDEApplicationName)
            .value(item.DDEApplicationTopic)
            .value(item.DDECommand)
            .text();
    }
    if (action == a::kSetFocus) {
        return Line(k::kFocus).value(item.FocusOnWindow).value(item.WaitForWindow).text();
    }
    if (action == a::kFileActions) {
        return fileLine(item);
    }
    if (action == a::kSendEmail) {
        return Line(k::kEmail).number(item.EmailID).text();
    }
    if (action == a::kSetValue) {
        const auto kind = clipped(item.DDEType);
        if (kind == c::kSetValueFromIni || kind == c::kSetIniFromValue) {
            return Line(kind == c::kSetValueFromIni ? k::kGetIni : k::kSetIni)
                .value(item.Path)
                .value(item.Command)
                .value(item.DDEApplicationName)
                .value(item.DDEApplicationTopic)
                .text();
        }
        return Line(k::kSet).value(item.Path).value(item.Command).text();
    }
    if (action == a::kIfValue) {
        return Line(k::kIf)
            .value(item.Command)
            .value(item.WindowTitleToCheckFor)
            .value(item.WaitForWindow)
            .text();
    }
    if (action == a::kStartScript) {
        return Line(k::kScript).value(item.Command).value(item.Path).text();
    }
    if (action == a::kWait) {
        return waitLine(item);
    }
    if (action == a::kIfWindow) {
        // The existence choice is matched by a case-insensitive search for "EXISTS"; any other
        // value writes IFNOTWINDOW.
        const bool exists = contains(UpperCased(item.WindowExistance), "EXISTS");
        return Line(exists ? k::kIfWindow : k::kIfNotWindow)
            .value(item.WindowTitleToCheckFor)
            .value(item.FocusOnWindow)
            .text();
    }
    if (action == a::kIfTimeElapsed) {
        const bool less = contains(UpperCased(item.IfTimeElapsed), "LESS");
        return Line(less ? k::kIfTimeLess : k::kIfTime).number(item.TimeElapsed).text();
    }
    if (action == a::kEndIf) {
        return std::string(k::kEnd);
    }
    if (action == a::kComment) {
        return Line(k::kComment).value(item.Command).text();
    }
    return std::nullopt;
}

void ScriptTextWriter::add(const ScriptItemBody& item) {
    auto line = ScriptItemLine(item);
    if (!line) {
        return;
    }
    const auto keyword = std::string_view(*line).substr(0, line->find(' '));
    // END is dedented before it is written so it lines up with its IF line; the indent never goes
    // below 0.
    if (keyword == k::kEnd) {
        m_indent = std::max(0, m_indent - kIndentStep);
    }
    // The written indent is capped at kMaxIndent while m_indent keeps counting, so deep nesting
    // comes back out to the right levels. SplitScriptLines drops leading blanks, so indenting
    // never changes how the text reads back.
    m_text.append(static_cast<std::size_t>(std::min(m_indent, kMaxIndent)), ' ');
    m_text += *line;
    m_text += kScriptLineBreak;
    // Example: IFWINDOW, KEYS, END give IFWINDOW with no indent, KEYS at kIndentStep blanks, and
    // END back at none.
    if (keyword == k::kIfWindow || keyword == k::kIfNotWindow || keyword == k::kIfTime ||
        keyword == k::kIfTimeLess) {
        m_indent += kIndentStep;
    }
}

} // namespace vt
