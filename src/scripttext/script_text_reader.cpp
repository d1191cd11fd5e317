/*
 * Turns script text into script item bodies, one per non-blank line. ParseScriptText splits the
 * text with SplitScriptLines, takes the keyword up to the first space, and passes the rest to
 * readLine. readLine splits that rest once into Arguments and sets the action and the fields the
 * keyword uses; START, DISPLAY, FILE, SCRIPT and WAIT have their own helpers. A line whose keyword
 * is unknown is collected with its number instead of stopping the parse.
 */
#include "scripttext/script_text_reader.hpp"

#include "core/fixed_text.hpp"
#include "script/ftp_credentials.hpp"
#include "script/script_actions.hpp"
#include "scripttext/script_text_arguments.hpp"
#include "scripttext/script_text_keywords.hpp"

#include <array>
#include <optional>

namespace vt {
namespace {

namespace a = script_actions;
namespace c = script_choices;
namespace k = script_keywords;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    return text.substr(i);
}

// The values of a line's arguments; a missing argument reads as empty.
class Arguments {
public:
    explicit Arguments(std::string_view rest) {
        for (const auto& written : SplitArguments(rest)) {
            m_values.push_back(ReadArgument(written));
        }
    }
    // Argument `n`, counted from 1.
    const std::string& operator[](std::size_t n) const {
        // A missing argument, or index 0, reads as this shared empty string, so a short line
        // leaves the later fields empty instead of failing.
        static const std::string kMissing;
        return n >= 1 && n <= m_values.size() ? m_values[n - 1] : kMissing;
    }

private:
    std::vector<std::string> m_values;
};

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The text after the first `option` in `upperRest`, or nullopt when it is not there.
std::optional<std::string_view> afterOption(std::string_view upperRest, std::string_view option) {
    const auto at = upperRest.find(option);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return upperRest.substr(at + option.size());
}

struct VerbAbbreviation {
    std::string_view letters;
    std::string_view verb;
};

constexpr std::array kVerbs{
    VerbAbbreviation{"OP", "Open"},    VerbAbbreviation{"VI", "View"},
    VerbAbbreviation{"PR", "Print"},   VerbAbbreviation{"PL", "Play"},
    VerbAbbreviation{"EX", "Explore"}, VerbAbbreviation{"FI", "Find"},
    VerbAbbreviation{"ED", "Edit"},
};

// Only the first five characters after "WAIT=" are read as seconds: "WAIT=123456" gives 12345.
constexpr std::size_t kWaitDigits = 5;
// A verb that matches no abbreviation keeps at most seven characters, up to its first space.
constexpr std::size_t kVerbWidth = 7;
// The options of a Start Program item read from a START line that names none: no waiting,
// normal priority, normal window, no translation (what the item form writes).
constexpr std::string_view kPlainStartOptions = "0210";

std::string startVerb(std::string_view afterAction) {
    for (const auto& verb : kVerbs) {
        if (afterAction.starts_with(verb.letters)) {
            return std::string(verb.verb);
        }
    }
    // The text is upper-cased here, so "ACTION=PRINTTO" matches "PR" and reads as Print, while
    // "ACTION=RUNAS X" matches nothing and keeps "RUNAS". With no space in the text, npos against
    // 7 picks 7.
    return std::string(afterAction.substr(0, std::min(afterAction.find(' '), kVerbWidth)));
}

void readStart(ScriptItemBody& item, const Arguments& arguments, std::string_view rest) {
    namespace o = start_options;
    item.Command = arguments[1];
    item.Path = arguments[2];
    const auto upper = UpperCased(rest);
    // The four characters are, in order, the wait flag, the priority, the window mode and the
    // translate flag; each option that is found overwrites its default. Priority and mode take the
    // character right after their option as it is, and an option with nothing after it keeps its
    // default.
    std::string options(kPlainStartOptions);
    if (const auto after = afterOption(upper, o::kWait)) {
        item.TimeElapsed = LeadingWholeNumber(after->substr(0, kWaitDigits));
        options[0] = '1';
    }
    if (const auto after = afterOption(upper, o::kPriority); after && !after->empty()) {
        options[1] = after->front();
    }
    if (const auto after = afterOption(upper, o::kMode); after && !after->empty()) {
        options[2] = after->front();
    }
    if (const auto after = afterOption(upper, o::kAction)) {
        item.DDEApplicationTopic = startVerb(*after);
    }
    if (afterOption(upper, o::kTranslate)) {
        options[3] = '1';
    }
    item.DDEApplicationName = options;
}

void readDisplay(ScriptItemBody& item, const Arguments& arguments, std::string_view rest) {
    const auto modeWord = [](const std::string& argument) {
        const auto upper = UpperCased(argument);
        // A /MODAL or /WAIT typed in the topic or focus place, in any case, leaves that field
        // empty instead of being taken as text.
        return upper == kDisplayModalWord || upper == kDisplayWaitWord ? std::string() : argument;
    };
    item.DDEApplicationName = arguments[1];
    item.DDEApplicationTopic = modeWord(arguments[2]);
    item.FocusOnWindow = modeWord(arguments[3]);
    // The flag is set when /WAIT appears anywhere in the rest, not only as its own argument. The
    // writer puts it after the focus argument, quoted because it holds a slash.
    if (contains(UpperCased(rest), kDisplayWaitWord)) {
        item.SecondsToWait = 1;
    }
}

void readFile(ScriptItemBody& item, const Arguments& arguments) {
    const auto kindWord = UpperCased(arguments[1]);
    item.Command = arguments[2];
    item.Path = arguments[3];
    // Every FTP and HTTP spelling in the table contains "TP". Those lines carry a host in argument
    // 4 and a user and password in arguments 5 and 6, which are joined into DDEApplicationTopic.
    if (contains(kindWord, "TP")) {
        item.DDEApplicationName = arguments[4];
        item.DDEApplicationTopic = JoinFtpCredentials({arguments[5], arguments[6]});
    }
    item.DDEType = FileActionKindOfWord(kindWord);
}

void readScript(ScriptItemBody& item, const Arguments& arguments) {
    item.Command = arguments[1];
    item.Path = arguments[2];
    // Only the first letter of the mode decides, in any case: "jump" or "J" becomes c::kJumpTo. A
    // mode starting with a letter other than I, J or A stays as typed.
    switch (item.Path.empty() ? ' ' : UpperCased(item.Path.substr(0, 1)).front()) {
    case 'I':
        item.Path = c::kInsert;
        break;
    case 'J':
        item.Path = c::kJumpTo;
        break;
    case 'A':
        item.Path = c::kAppend;
        break;
    default:
        break;
    }
}

void readWait(ScriptItemBody& item, const Arguments& arguments) {
    const auto first = UpperCased(arguments[1]);
    // A combining word first means the order waitLine writes for seconds with a window: word,
    // seconds, window, focus.
    if (first == "AND" || first == "OR" || first == "EITHER" || first == "BOTH") {
        item.DDEApplicationName = arguments[1];
        item.SecondsToWait = LeadingWholeNumber(arguments[2]);
        item.WaitForWindow = arguments[3];
        item.FocusOnWindow = arguments[4];
        return;
    }
    // A first argument of digits is always seconds: "WAIT 0" is a wait of no seconds, not a
    // wait for a window titled "0".
    if (LeadingWholeNumber(arguments[1]) < 1 && !IsDigits(arguments[1])) {
        item.WaitForWindow = arguments[1];
        item.FocusOnWindow = arguments[2];
        item.SecondsToWait = LeadingWholeNumber(arguments[3]);
    } else {
        item.SecondsToWait = LeadingWholeNumber(arguments[1]);
        item.WaitForWindow = arguments[2];
        item.FocusOnWindow = arguments[3];
    }
    // Seconds together with a window, written without a combining word, read as Both.
    if (item.SecondsToWait > 0 && !item.WaitForWindow.empty()) {
        item.DDEApplicationName = c::kBoth;
    }
}

// Fills `item` from a line with keyword `upperKeyword`; false when the keyword is unknown.
bool readLine(ScriptItemBody& item, std::string_view upperKeyword, std::string_view rest) {
    const Arguments arguments(rest);
    const auto is = [&](std::string_view keyword) { return upperKeyword == keyword; };
    if (is(k::kDisplay)) {
        item.Action = a::kDisplayMessage;
        readDisplay(item, arguments, rest);
    } else if (is(k::kExit)) {
        item.Action = a::kExitScript;
    } else if (is(k::kClose)) {
        item.Action = a::kCloseProgram;
        item.Command = arguments[1];
        item.Path = arguments[2];
    } else if (is(k::kStart)) {
        item.Action = a::kStartProgram;
        readStart(item, arguments, rest);
    } else if (is(k::kKeys)) {
        item.Action = a::kSendKeys;
        // The keystrokes are the raw rest, with no splitting or unescaping, so commas, quotes and
        // blanks reach the item unchanged; the writer likewise puts Keystrokes after the keyword
        // as they are.
        item.Keystrokes = rest;
    } else if (is(k::kDde)) {
        item.Action = a::kDdeLong;
        item.DDEApplicationName = arguments[1];
        item.DDEApplicationTopic = arguments[2];
        item.DDECommand = arguments[3];
    } else if (is(k::kFocus)) {
        item.Action = a::kSetFocus;
        item.FocusOnWindow = arguments[1];
        item.WaitForWindow = arguments[2];
    } else if (is(k::kFile)) {
        item.Action = a::kFileActions;
        readFile(item, arguments);
    } else if (is(k::kEmail)) {
        item.Action = a::kSendEmail;
        item.EmailID = LeadingWholeNumber(arguments[1]);
    } else if (is(k::kSet) || is(k::kGetIni) || is(k::kSetIni)) {
        item.Action = a::kSetValue;
        item.Path = arguments[1];
        item.Command = arguments[2];
        // The three keywords share the Set Value action and differ only in DDEType; the two INI
        // forms also carry arguments 3 and 4.
        item.DDEType = is(k::kSet)      ? c::kSetPlainValue
                       : is(k::kGetIni) ? c::kSetValueFromIni
                                        : c::kSetIniFromValue;
        if (!is(k::kSet)) {
            item.DDEApplicationName = arguments[3];
            item.DDEApplicationTopic = arguments[4];
        }
    } else if (is(k::kIf)) {
        item.Action = a::kIfValue;
        item.Command = arguments[1];
        item.WindowTitleToCheckFor = arguments[2];
        item.WaitForWindow = arguments[3];
    } else if (is(k::kScript)) {
        item.Action = a::kStartScript;
        readScript(item, arguments);
    } else if (is(k::kWait)) {
        item.Action = a::kWait;
        readWait(item, arguments);
    } else if (is(k::kIfWindow) || is(k::kIfNotWindow)) {
        item.Action = a::kIfWindow;
        item.WindowExistance = is(k::kIfWindow) ? c::kExists : c::kDoesNotExist;
        item.WindowTitleToCheckFor = arguments[1];
        item.FocusOnWindow = arguments[2];
    } else if (is(k::kIfTime) || is(k::kIfTimeLess)) {
        item.Action = a::kIfTimeElapsed;
        item.IfTimeElapsed = is(k::kIfTime) ? c::kGreaterThan : c::kLessThan;
        item.TimeElapsed = LeadingWholeNumber(arguments[1]);
    } else if (is(k::kEnd)) {
        item.Action = a::kEndIf;
    } else if (is(k::kComment) || is(k::kCommentMark)) {
        item.Action = a::kComment;
        item.Command = arguments[1];
    } else {
        return false;
    }
    return true;
}

} // namespace

std::vector<std::string_view> SplitScriptLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // Example: "A\r\n\r\nB" gives "A", "" and "B". The CR LF pair counts as one break, so it
        // adds no extra empty line.
        const auto end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            lines.push_back(withoutLeadingBlanks(text.substr(at)));
            break;
        }
        lines.push_back(withoutLeadingBlanks(text.substr(at, end - at)));
        at = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    }
    return lines;
}

ParsedScriptText ParseScriptText(std::string_view text) {
    ParsedScriptText parsed;
    int lineNumber = 0;
    for (const auto line : SplitScriptLines(text)) {
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        // Only a space ends the keyword: a keyword followed by a tab is read as one longer,
        // unknown keyword.
        const auto space = line.find(' ');
        const auto keyword = line.substr(0, space);
        const auto rest =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        ScriptItemBody item;
        item.Sequence = lineNumber;
        if (!readLine(item, UpperCased(keyword), rest)) {
            // The bad line is kept and parsing goes on, so one pass gathers every unknown line;
            // TextToScript then saves nothing.
            parsed.unknownLines.push_back({lineNumber, std::string(keyword), std::string(rest)});
            continue;
        }
        parsed.items.push_back(std::move(item));
    }
    return parsed;
}

} // namespace vt
