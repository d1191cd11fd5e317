/*
 * Manages a throw-away database. The constructor claims a new, randomly named folder under the
 * system temporary directory, then creates the program database in it and opens it. The destructor
 * closes the store first and then deletes the folder with everything in it. If creating the
 * database fails, the folder is removed before the exception is rethrown.
 */
#include "scratch_store.hpp"

#include "store/program_schema.hpp"

#include <random>
#include <string>
#include <system_error>

namespace vt {
namespace {

constexpr int kNameAttempts = 100;

// A folder of our own: create_directory fails for a name that is already taken.
std::filesystem::path freshFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // Up to 100 random 64-bit names are tried, because create_directory returns false when the
        // name already exists.
        const auto folder = base / ("vtctl-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) {
            return folder;
        }
    }
    throw std::filesystem::filesystem_error("cannot create a temporary folder", base,
                                            std::make_error_code(std::errc::file_exists));
}

} // namespace

ScratchStore::ScratchStore()
    : m_folder(freshFolder()) {
    try {
        const auto file = m_folder / kDatabaseFileName;
        RecordStore::createFile(file, programSchema());
        m_store = RecordStore::open(file, programSchema());
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        throw;
    }
}

ScratchStore::~ScratchStore() {
    m_store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

} // namespace vt
