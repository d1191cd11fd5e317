/*
 * Implements vtctl occurrences. It parses its own option pairs and loads the task either from JSON
 * (a file or standard input) or from the user's database by ID, then prints the moments the
 * preview produces. The user's database is only read: the preview runs in an in-memory store,
 * which receives the holidays copied from that database. Each error becomes one line on err, with
 * exit code 2 for bad input and 1 for store or other failures.
 */
#include "occurrences_command.hpp"

#include "schedule/occurrence_preview.hpp"
#include "schedule/recurrence_texts.hpp"
#include "store/holiday_record.hpp"
#include "store/program_schema.hpp"
#include "store/store_error.hpp"
#include "store/table.hpp"
#include "task_json.hpp"

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

namespace vt {
namespace {

constexpr int kDefaultCount = 10;
constexpr int kMaxCount = 100000;

// Filled in by parseOptions. Exactly one of taskFile and taskId is set, and dataFolder is always
// set when taskId is.
struct Options {
    std::optional<std::string> taskFile;
    std::optional<std::int32_t> taskId;
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::string> after;
    int count = kDefaultCount;
};

// Returns a value only when from_chars reads the whole text as a signed 64-bit number. Empty text,
// "12x" and numbers beyond the int64 range give nullopt. A leading minus is accepted, so callers
// check the range themselves.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    // Every argument is taken as a name followed by a value, so a lone trailing word is an error
    // whether or not it is an option. A repeated option silently replaces its earlier value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            throw InputError(name.starts_with("--") ? name + " needs a value"
                                                    : "unexpected argument \"" + name + "\"");
        }
        const std::string& value = arguments[++i];
        if (name == "--task") {
            options.taskFile = value;
        } else if (name == "--id") {
            const auto id = wholeNumber(value);
            if (!id || *id < 1 || *id > INT32_MAX) {
                throw InputError("--id needs a task number, not \"" + value + "\"");
            }
            options.taskId = static_cast<std::int32_t>(*id);
        } else if (name == "--data") {
            options.dataFolder = value;
        } else if (name == "--after") {
            options.after = value;
        } else if (name == "--count") {
            const auto count = wholeNumber(value);
            if (!count || *count < 1 || *count > kMaxCount) {
                throw InputError("--count needs a number from 1 to " + std::to_string(kMaxCount) +
                                 ", not \"" + value + "\"");
            }
            options.count = static_cast<int>(*count);
        } else {
            throw InputError("unknown option \"" + name + "\"");
        }
    }
    // Equal has_value results mean that both options were given, or neither was.
    if (options.taskFile.has_value() == options.taskId.has_value()) {
        throw InputError("give either --task FILE or --id N");
    }
    if (options.taskId && !options.dataFolder) {
        throw InputError("--id needs --data DIR");
    }
    return options;
}

// Splits the text at the first blank into a date part and a time part. Without a blank the time
// stays empty, so a date alone is rejected, as is anything either parser refuses.
Moment parseAfter(const std::string& text) {
    const auto blank = text.find(' ');
    const auto date = ParseIsoDate(text.substr(0, blank));
    const auto time = blank == std::string::npos ? std::optional<TimeOfDay>{}
                                                 : ParseIsoTime(text.substr(blank + 1));
    if (!date || !time) {
        throw InputError("--after needs \"YYYY-MM-DD HH:MM\", not \"" + text + "\"");
    }
    return {*date, *time};
}

std::string readTaskText(const std::string& file, std::istream& in) {
    if (file == "-") {
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw InputError("cannot read the task file \"" + file + "\"");
    }
    return {std::istreambuf_iterator<char>(stream), {}};
}

// The user's data, opened only to be read.
std::unique_ptr<RecordStore> openData(const std::filesystem::path& folder) {
    // A missing database file is reported as bad input, giving exit code 2, before any attempt to
    // open it.
    const auto file = folder / kDatabaseFileName;
    if (!std::filesystem::is_regular_file(file)) {
        throw InputError("no " + std::string(kDatabaseFileName) + " in \"" + folder.string() +
                         "\"");
    }
    return RecordStore::open(file, programSchema());
}

// Looks the task up through the KEYID key, using a probe record that has only its ID set; the
// result is nullopt when no row matches.
std::optional<ScheduleRecord> storedTask(RecordStore& data, std::int32_t id) {
    ScheduleRecord probe;
    probe.ID = id;
    return Table<ScheduleRecord>(data).getByKey("KEYID", probe);
}

void copyHolidays(RecordStore& from, RecordStore& to) {
    Table<HolidayRecord> target(to);
    auto cursor = Table<HolidayRecord>(from).cursor("KEYHOLIDAYDATE");
    while (auto holiday = cursor.next()) {
        // Each holiday is read in KEYHOLIDAYDATE order and added to the target store with its
        // RowId reset to 0.
        holiday->RowId = 0;
        target.add(*holiday);
    }
}

// Returns the text written after the moment: a leading blank followed by the mark's name, or
// nothing for None.
std::string_view markText(PreviewMark mark) {
    switch (mark) {
    case PreviewMark::Skip:
        return " skip";
    case PreviewMark::Once:
        return " once";
    case PreviewMark::None:
        break;
    }
    return {};
}

} // namespace

std::string OccurrencesUsage() {
    return "usage: vtctl occurrences (--task FILE.json | --task - | --id N) [--data DIR]\n"
           "                          [--after \"YYYY-MM-DD HH:MM\"] [--count N]\n";
}

int RunOccurrences(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, const Clock& clock) {
    try {
        const Options options = parseOptions(arguments);
        // Without --after, the preview starts from the clock's current date and time.
        const Moment after =
            options.after ? parseAfter(*options.after) : Moment{clock.today(), clock.now()};
        std::unique_ptr<RecordStore> data;
        if (options.dataFolder) {
            data = openData(*options.dataFolder);
        }
        ScheduleRecord task;
        std::optional<ScheduleRecord> pendingCopy;
        if (options.taskId) {
            // `data` is always set at this point, because parseOptions requires --data whenever
            // --id is given.
            const auto stored = storedTask(*data, *options.taskId);
            if (!stored) {
                throw InputError("no task " + std::to_string(*options.taskId) + " in \"" +
                                 options.dataFolder->string() + "\"");
            }
            task = *stored;
            // A nonzero ShiftedID names another stored task, which is passed to the preview as the
            // pending copy. If no task has that ID, pendingCopy stays empty.
            if (task.ShiftedID != 0) {
                pendingCopy = storedTask(*data, task.ShiftedID);
            }
        } else {
            task = TaskFromJson(readTaskText(*options.taskFile, in));
        }
        // The preview writes its task and copies in a store of its own, in memory: never into
        // the user's data, and nothing on disk.
        const auto scratch = RecordStore::createInMemory(programSchema());
        // Holidays come only from --data, so a --task file previewed without --data sees no
        // holidays.
        if (data) {
            copyHolidays(*data, *scratch);
        }
        const Preview preview =
            PreviewOccurrences(*scratch, task, after.date, after.time, options.count, pendingCopy);
        for (const auto& line : preview.lines) {
            out << FormatIsoMoment(line.date, line.time) << markText(line.mark) << '\n';
        }
        // This warning is written to err after all the lines have been printed, and the exit code
        // stays 0.
        if (preview.invalidUnits) {
            err << "vtctl: " << kInvalidUnitsTitle << ": " << kInvalidUnitsText << '\n';
        }
        out.flush();
        return kExitOk;
    } catch (const InputError& error) {
        err << "vtctl: " << error.what() << '\n';
        return kExitBadInput;
    } catch (const StoreError& error) {
        // A store error is reported with its failing part and its file name, and it counts as a
        // failure (exit 1), not as bad input.
        err << "vtctl: " << error.errorPart() << " in " << error.fileName() << '\n';
        return kExitFailure;
    } catch (const std::exception& error) {
        err << "vtctl: " << error.what() << '\n';
        return kExitFailure;
    }
}

} // namespace vt
