#pragma once
// Opening the data file with its recovery rules: a locked file is tried once more, a missing one
// is created when the caller allows it, damaged keys are rebuilt when the user agrees (after a
// copy of the file is kept beside it), a file of an unknown layout takes the "Upgrade Error"
// path and any other failure the "File Access Error" one. Nothing stored is lost or overwritten
// on any path. The caller stops the program when told to; this never ends the process.

#include "platform/clipboard.hpp"
#include "platform/dialogs.hpp"
#include "store/file_messages.hpp"
#include "store/record_store.hpp"
#include "store/sqlite_connection.hpp"
#include "store/store_schema.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace vt {

enum class OpenStatus { Opened, Stop };

struct OpenResult {
    OpenStatus status = OpenStatus::Stop;
    // The open store when status is Opened.
    std::unique_ptr<RecordStore> store;
    // When status is Stop: the text the program stops with ("Cannot proceed.", "Disk Error"),
    // empty when the message already shown says the application ends.
    std::string finalText;
};

class OpenWithRecovery {
public:
    // How often a file locked by another process is tried again (the driver's "Recover=3").
    static constexpr int kLockRetries = 1;
    // What is appended to the file's name for the copy kept before keys are rebuilt.
    static constexpr std::string_view kBeforeRebuildSuffix = ".before-rebuild";

    // Asks and informs through `dialogs`; the "Upgrade Error" note goes to `clipboard`. Each
    // attempt to open waits up to `busyTimeout` for another process's lock.
    OpenWithRecovery(Dialogs& dialogs, Clipboard& clipboard,
                     std::chrono::milliseconds busyTimeout = RecordStore::kBusyTimeout);

    // Opens `file` with `schema`, following the recovery rules; `creation` says whether a
    // missing file may be created. Returns the open store, or that the program must stop.
    OpenResult open(const std::filesystem::path& file, FileCreation creation,
                    const StoreSchema& schema);
    // Opens `file` with the program's schema (every stored record type).
    OpenResult open(const std::filesystem::path& file, FileCreation creation);

private:
    // Opens and checks the keys, trying once more when another process holds a lock.
    std::pair<std::unique_ptr<RecordStore>, KeyCheck>
    openRetryingLocks(const std::filesystem::path& file, const StoreSchema& schema);
    std::unique_ptr<RecordStore> rebuildKeys(std::unique_ptr<RecordStore> store,
                                             const KeyCheck& check,
                                             const std::filesystem::path& file,
                                             const StoreSchema& schema);
    OpenResult openFailed(const std::filesystem::path& file, const StoreError& error);
    OpenResult stop(const FileMessage& message, std::string_view finalText = {});

    Dialogs& m_dialogs;
    Clipboard& m_clipboard;
    std::chrono::milliseconds m_busyTimeout;
};

} // namespace vt
