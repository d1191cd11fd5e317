/*
 * Opens the data file and recovers from the failures it can. open first creates a missing file
 * when allowed, then opens and checks the keys through openRetryingLocks. On damaged keys it asks
 * the user before rebuildKeys copies the file and repairs it. Every failure ends in stop or
 * openFailed, which show a message and return a Stop result with no store. rebuildKeys closes the
 * store before any file rebuild and then reopens it, checking the keys once more.
 */
#include "store/open_with_recovery.hpp"

#include "store/database_file_rebuild.hpp"
#include "store/file_messages.hpp"
#include "store/program_schema.hpp"

#include <sqlite3.h>
#include <system_error>
#include <tuple>

namespace vt {

namespace {

bool isMissing(const std::filesystem::path& file) {
    std::error_code error;
    // A file whose state cannot be read is not "missing": opening it reports the real error.
    return std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found;
}

// When the absolute path cannot be formed, the parent of the path as given is used instead.
std::string dataFolderOf(const std::filesystem::path& file) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(file, error);
    return (error ? file : absolute).parent_path().string();
}

} // namespace

OpenWithRecovery::OpenWithRecovery(Dialogs& dialogs, Clipboard& clipboard,
                                   std::chrono::milliseconds busyTimeout)
    : m_dialogs(dialogs)
    , m_clipboard(clipboard)
    , m_busyTimeout(busyTimeout) {}

OpenResult OpenWithRecovery::open(const std::filesystem::path& file, FileCreation creation,
                                  const StoreSchema& schema) {
    const auto name = file.string();
    bool created = false;
    // A newly created file then goes through the same open and key check as any other.
    if (isMissing(file)) {
        if (creation == FileCreation::MustExist) {
            return stop(fileCreationErrorMessage(
                name, StoreError(SQLITE_CANTOPEN, "File not found", name)));
        }
        try {
            RecordStore::createFile(file, schema, m_busyTimeout);
            created = true;
        } catch (const StoreError& error) {
            return stop(fileCreationErrorMessage(name, error));
        }
    }

    std::unique_ptr<RecordStore> store;
    KeyCheck check;
    try {
        std::tie(store, check) = openRetryingLocks(file, schema);
    } catch (const StoreError& error) {
        // A failure to open a file just created never reaches openFailed, so it never takes the
        // Upgrade Error path.
        if (created) {
            return stop(createdFileOpenErrorMessage(name, error));
        }
        return openFailed(file, error);
    }
    // Both Misdefined and Unreadable keys lead to the question below.
    if (check.state == KeyState::Sound) {
        return OpenResult{OpenStatus::Opened, std::move(store), {}};
    }

    const auto question = invalidKeyMessage(name);
    // Yes is the default answer; any other answer stops with the problem found and leaves the file
    // unchanged.
    if (m_dialogs.ask(question.title, question.text, Choice::YesNo, Answer::Yes) != Answer::Yes) {
        return stop(invalidFileMessage(name, *check.problem));
    }
    try {
        // The store is moved into rebuildKeys and a fresh one comes back. If the rebuild throws,
        // the store passed in is already closed and the program stops.
        store = rebuildKeys(std::move(store), check, file, schema);
    } catch (const StoreError& error) {
        return stop(keyRebuildErrorMessage(name, error));
    }
    return OpenResult{OpenStatus::Opened, std::move(store), {}};
}

OpenResult OpenWithRecovery::open(const std::filesystem::path& file, FileCreation creation) {
    return open(file, creation, programSchema());
}

std::pair<std::unique_ptr<RecordStore>, KeyCheck>
OpenWithRecovery::openRetryingLocks(const std::filesystem::path& file, const StoreSchema& schema) {
    // With kLockRetries at 1 there are two attempts in all. After the last one, or on any error
    // other than a lock, the error goes to the caller. Each attempt also waits up to m_busyTimeout
    // on its own.
    for (int attempt = 0;; ++attempt) {
        try {
            auto store = RecordStore::open(file, schema, m_busyTimeout);
            // The key check is inside the retry, so a lock met while reading the indexes is tried
            // again too.
            auto check = store->checkKeys();
            return {std::move(store), std::move(check)};
        } catch (const StoreError& error) {
            if (!error.isLocked() || attempt >= kLockRetries) {
                throw;
            }
        }
    }
}

std::unique_ptr<RecordStore> OpenWithRecovery::rebuildKeys(std::unique_ptr<RecordStore> store,
                                                           const KeyCheck& check,
                                                           const std::filesystem::path& file,
                                                           const StoreSchema& schema) {
    // Whatever the rebuild does, the file as it was stays beside it.
    store->copyTo(freeSiblingPath(file, std::string(kBeforeRebuildSuffix)));

    // Unreadable keys skip the in-place rebuild and go straight to rebuilding the file. Misdefined
    // ones try REINDEX or recreation first and fall back to the file rebuild only when that meets
    // corruption.
    bool pagesDamaged = check.state == KeyState::Unreadable;
    if (!pagesDamaged) {
        try {
            store->rebuildKeys();
        } catch (const StoreError& error) {
            if (error.primaryCode() != SQLITE_CORRUPT) {
                throw;
            }
            pagesDamaged = true;
        }
    }
    // Closing checkpoints the write-ahead log into the file, so the rebuild sees every row.
    store.reset();
    if (pagesDamaged) {
        // Damaged index pages are never written to or freed: the file is rebuilt from the rows.
        rebuildDatabaseFile(file, schema);
    }

    KeyCheck again;
    std::tie(store, again) = openRetryingLocks(file, schema);
    // After any rebuild the keys must check Sound. Otherwise the remaining problem is thrown, and
    // open reports it as a key rebuild error.
    if (again.state != KeyState::Sound) {
        throw *again.problem;
    }
    return store;
}

OpenResult OpenWithRecovery::openFailed(const std::filesystem::path& file,
                                        const StoreError& error) {
    // Shows the upgrade error, puts a note with the error text and the data folder on the
    // clipboard, then shows the assistant message. It then stops with kCannotProceed.
    if (error.kind() == StoreErrorKind::UnknownLayout) {
        m_dialogs.message(std::string(file_messages::kUpgradeErrorTitle),
                          std::string(file_messages::kUpgradeErrorText), MessageIcon::Error);
        m_clipboard.setText(upgradeClipboardNote(error.text(), dataFolderOf(file)));
        m_dialogs.message(std::string(file_messages::kAssistantTitle),
                          std::string(file_messages::kAssistantText), MessageIcon::Information);
        return OpenResult{OpenStatus::Stop, nullptr, std::string(file_messages::kCannotProceed)};
    }
    // Every other open failure shows the file access error and stops with kDiskError.
    return stop(fileAccessErrorMessage(file.string(), error), file_messages::kDiskError);
}

// Shows one error message and returns Stop with no store; finalText is empty unless given.
OpenResult OpenWithRecovery::stop(const FileMessage& message, std::string_view finalText) {
    m_dialogs.message(message.title, message.text, MessageIcon::Error);
    return OpenResult{OpenStatus::Stop, nullptr, std::string(finalText)};
}

} // namespace vt
