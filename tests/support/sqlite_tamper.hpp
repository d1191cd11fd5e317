#pragma once
// Direct access to an SQLite file for store tests, below the store's own code: run SQL on it,
// hold a lock on it as another program would, overwrite a b-tree's page with garbage.

#include <filesystem>
#include <string>

struct sqlite3;

namespace vt::test {

// Runs `sql` on `file` through a connection of its own; fails the test on error.
void executeOn(const std::filesystem::path& file, const std::string& sql);

// Runs PRAGMA integrity_check on `file`, read-only; returns its first line ("ok" when sound), or
// SQLite's message when the file cannot be read.
std::string IntegrityCheck(const std::filesystem::path& file);

// The whole content of `file`.
std::string fileBytes(const std::filesystem::path& file);

// Overwrites the root page of the table or index `name` in the closed database `file` with
// garbage that is not a valid b-tree page.
void overwriteRootPage(const std::filesystem::path& file, const std::string& name);

// Another connection holding an exclusive lock on a database until release() or destruction:
// no other connection can read or write it meanwhile.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const std::filesystem::path& file);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    void release();

private:
    sqlite3* m_db = nullptr;
};

} // namespace vt::test
