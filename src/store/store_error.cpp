/*
 * Builds the store's error, whose what() text reads "file: text (code)"; errorPart leaves the file
 * name out.
 */
#include "store/store_error.hpp"

#include <sqlite3.h>

namespace vt {

StoreError::StoreError(int code, std::string text, std::string fileName, StoreErrorKind kind)
    : std::runtime_error(fileName + ": " + text + " (" + std::to_string(code) + ")")
    , m_code(code)
    , m_text(std::move(text))
    , m_fileName(std::move(fileName))
    , m_kind(kind) {}

std::string StoreError::errorPart() const {
    return m_text + " (" + std::to_string(m_code) + ")";
}

bool StoreError::isLocked() const {
    // Masking to the primary code makes extended codes such as SQLITE_BUSY_SNAPSHOT count as
    // locked too.
    return primaryCode() == SQLITE_BUSY || primaryCode() == SQLITE_LOCKED;
}

} // namespace vt
