/*
 * Cuts the event log down to its newest records once it has reached its trigger size. TrimEventLog
 * checks the settings and works out the target and trigger sizes, takes the log file's lock, and
 * hands the file to trimLockedFile. trimLockedFile reads the records in order and keeps those that
 * start below the target size counted from the end. It writes them to a side file that is then
 * renamed over the log. Problems met under the lock go only to DEBUG.INI through note; the single
 * event, for nothing kept, is logged after the lock is released.
 */
#include "dispatch/event_log_trim.hpp"

#include "dispatch/dispatch_texts.hpp"
#include "platform/file_lock.hpp"
#include "platform/ini_file.hpp"
#include "store/data_folder_files.hpp"
#include "store/event_log_record.hpp"
#include "store/record_layout.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace vt {
namespace {

namespace t = dispatch_texts;

void note(const std::filesystem::path& dataFolder, std::string_view kind,
          const std::string& errorText) {
    IniFile ini(dataFolder / kDebugIniFile);
    ini.set(std::string(t::kDebugLogSection), std::string(t::kDebugErrorKey),
            std::string(kind) + errorText);
    // Nowhere else to report to: trimming never stops the program.
    ini.save();
}

std::string errnoText(int error) {
    // Streams need not set errno, so 0 means no cause was recorded; strerror(0) would give a
    // misleading text.
    return error == 0 ? std::string("unknown error") : std::string(std::strerror(error));
}

} // namespace

namespace {

// Replaces the records of `file` by its newest ones, below `target` bytes, when it has reached
// `trigger` bytes. Runs under the log's lock and never logs (that would wait for the lock).
TrimOutcome trimLockedFile(const std::filesystem::path& file, std::int64_t target,
                           std::int64_t trigger, const std::filesystem::path& dataFolder) {
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(file, sizeError);
    // A size that cannot be read for a file that does not exist means there is no log yet, which
    // is not a failure.
    if (sizeError) {
        if (std::filesystem::exists(file)) {
            note(dataFolder, t::kTrimOpenNote, sizeError.message());
            return TrimOutcome::Failed;
        }
        return TrimOutcome::NotNeeded;
    }
    if (static_cast<std::int64_t>(size) < trigger) {
        return TrimOutcome::NotNeeded;
    }

    // Cleared first, so a value left by an earlier call is not reported as the cause of this open
    // failing.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        note(dataFolder, t::kTrimOpenNote, errnoText(errno));
        return TrimOutcome::Failed;
    }
    const auto recordSize = static_cast<std::int64_t>(layoutOf<EventLogRecord>().size);
    std::int64_t remaining = static_cast<std::int64_t>(size);
    std::vector<char> kept;
    std::vector<char> record(static_cast<std::size_t>(recordSize));
    int readErrors = 0;
    // remaining counts the bytes from the read position to the end, so a trailing part shorter
    // than one record is never read. For example, with 100-byte records, 1000 bytes and a target
    // of 750, three records are dropped (remaining 1000, 900, 800), and seven are kept, 700 bytes,
    // below the target.
    while (remaining >= recordSize && readErrors < kTrimReadErrorLimit) {
        errno = 0;
        in.read(record.data(), recordSize);
        // A short read counts as an error and leaves remaining unchanged; clear() resets the
        // stream so the next read can try again. After kTrimReadErrorLimit errors the loop ends
        // with whatever was kept.
        if (in.gcount() != recordSize) {
            ++readErrors;
            note(dataFolder, t::kTrimReadNote, errnoText(errno));
            in.clear();
            continue;
        }
        // While at least the target size still lies ahead, the record is among the oldest and is
        // dropped.
        if (remaining >= target) {
            remaining -= recordSize;
            continue;
        }
        kept.insert(kept.end(), record.begin(), record.end());
        remaining -= recordSize;
    }
    in.close();
    // With nothing to keep the log is left as it is; the caller logs the corruption once the lock
    // is free.
    if (kept.empty()) {
        return TrimOutcome::NothingKept;
    }

    // The new content goes to a side file next to the log, so the log itself is untouched until
    // the rename.
    auto replacement = file;
    replacement += ".trim";
    {
        errno = 0;
        std::ofstream out(replacement, std::ios::binary | std::ios::trunc);
        if (!out) {
            note(dataFolder, t::kTrimCreateNote, errnoText(errno));
            return TrimOutcome::Failed;
        }
        out.write(kept.data(), static_cast<std::streamsize>(kept.size()));
        out.flush();
        // A failed write removes the partial side file and leaves the log unchanged.
        if (!out) {
            note(dataFolder, t::kTrimCreateNote, errnoText(errno));
            out.close();
            std::error_code ignored;
            std::filesystem::remove(replacement, ignored);
            return TrimOutcome::Failed;
        }
    }
    std::error_code renameError;
    // The rename is the single step that replaces the log; if it fails, the side file is removed.
    std::filesystem::rename(replacement, file, renameError);
    if (renameError) {
        note(dataFolder, t::kTrimRemoveNote, renameError.message());
        std::error_code ignored;
        std::filesystem::remove(replacement, ignored);
        return TrimOutcome::Failed;
    }
    return TrimOutcome::Trimmed;
}

} // namespace

TrimOutcome TrimEventLog(EventLog& eventLog, const Settings& settings,
                         const std::filesystem::path& dataFolder) {
    if (!settings.StartUpActive || !settings.LogEvents || settings.MaxLogSize <= 0 ||
        settings.UseNTEventLog) {
        return TrimOutcome::Off;
    }
    // The product is taken in 64 bits so a large MaxLogSize cannot overflow. For example,
    // MaxLogSize 100000 gives target 75000 and trigger 100000.
    const std::int64_t target = std::int64_t{settings.MaxLogSize} * kTrimTargetPercent / 100;
    const std::int64_t trigger = std::int64_t{settings.MaxLogSize} * kTrimTriggerPercent / 100;
    if (target < kTrimMinimumTarget) {
        return TrimOutcome::NotNeeded;
    }
    const auto file = eventLog.currentFile();
    TrimOutcome outcome = TrimOutcome::NotNeeded;
    {
        // Every instance appends under this lock: no line is appended between the reading and
        // the replacing, where it would be lost.
        const FileLock lock(file);
        // The lock covers the size check, the reading and the rename, so the size tested is the
        // size that gets trimmed.
        outcome = trimLockedFile(file, target, trigger, dataFolder);
    }
    if (outcome == TrimOutcome::NothingKept) {
        // Logged only after the lock's scope has ended, because LogEvent appends under the same
        // lock.
        eventLog.LogEvent(t::kFileCorruptionEvent, t::kCannotReduceLog);
    }
    return outcome;
}

} // namespace vt
