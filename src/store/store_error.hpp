#pragma once
// The one error type of the record store: what went wrong (the SQLite result code and its text)
// and in which file, in the form the file messages show ("error text (number)").

#include <stdexcept>
#include <string>

namespace vt {

// Why a store operation failed, where the SQLite code alone does not tell.
enum class StoreErrorKind {
    Sqlite,        // the SQLite library reported the error
    UnknownLayout, // the file's schema version or tables are not the ones this program knows
    DamagedKeys,   // an index is missing, defined differently or unreadable
    NotFound,      // no record at the given position
    TooLong,       // a text is longer than its field holds
};

class StoreError : public std::runtime_error {
public:
    // An error with SQLite result `code`, its `text`, in the file `fileName`.
    StoreError(int code, std::string text, std::string fileName,
               StoreErrorKind kind = StoreErrorKind::Sqlite);

    // The SQLite (extended) result code.
    int code() const { return m_code; }
    // The SQLite primary result code (the low byte of code()).
    int primaryCode() const { return m_code & 0xFF; }
    // The error text, without the number.
    const std::string& text() const { return m_text; }
    // The name of the file the error happened in.
    const std::string& fileName() const { return m_fileName; }
    StoreErrorKind kind() const { return m_kind; }
    // The error text, a blank and the number in parentheses: "database is locked (5)".
    std::string errorPart() const;
    // Whether another connection or process holds a lock that stopped the operation.
    bool isLocked() const;

private:
    int m_code;
    std::string m_text;
    std::string m_fileName;
    StoreErrorKind m_kind;
};

} // namespace vt
