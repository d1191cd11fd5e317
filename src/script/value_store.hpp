#pragma once
// The value store VARQ: named values that script steps set and texts refer to in square
// brackets. Kept in memory for the run; names are case-insensitive (stored in upper case).

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace vt {

struct StoredValue {
    std::string name;  // upper case, at most 32 bytes
    std::string text;  // at most 255 bytes
    double number = 0; // the numeric reading of the text (0 when not numeric), two decimals
};

class ValueStore {
public:
    static constexpr std::size_t kNameWidth = 32;
    static constexpr std::size_t kTextWidth = 255;

    // The key `name` is kept under: cut to 32 bytes, trailing blanks clipped, upper case.
    static std::string KeyFor(std::string_view name);

    // Creates or replaces the entry `name` with `text` (cut to 255 bytes) and its numeric
    // reading.
    void set(std::string_view name, std::string_view text);
    // The entry of `name` (any case), or nullptr when it is not stored.
    const StoredValue* find(std::string_view name) const;
    // The stored text of `name` with trailing blanks removed; empty when it is not stored.
    std::string text(std::string_view name) const;

    // How many entries are stored.
    std::size_t size() const { return m_values.size(); }
    // Forgets every entry.
    void clear() { m_values.clear(); }

private:
    std::map<std::string, StoredValue, std::less<>> m_values;
};

} // namespace vt
