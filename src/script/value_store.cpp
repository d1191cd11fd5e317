/*
 * Keeps named values in a map keyed by KeyFor's form of the name. So set, find and text reach the
 * same entry whatever case or trailing blanks the caller uses. set stores the text cut to width
 * together with its numeric reading.
 */
#include "script/value_store.hpp"

#include "core/fixed_text.hpp"
#include "script/value_number.hpp"

namespace vt {

std::string ValueStore::KeyFor(std::string_view name) {
    // Names are fixed-width fields: trailing blanks do not tell two names apart.
    std::string key(clipTrailingBlanks(cutToWidth(name, kNameWidth)));
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

void ValueStore::set(std::string_view name, std::string_view text) {
    StoredValue value;
    value.name = KeyFor(name);
    // The text is cut but keeps its trailing blanks; text() clips them when reading.
    value.text = std::string(cutToWidth(text, kTextWidth));
    value.number = NumericReading(value.text);
    // The key is copied first because `value`, name included, is moved into the map.
    auto key = value.name;
    m_values.insert_or_assign(std::move(key), std::move(value));
}

const StoredValue* ValueStore::find(std::string_view name) const {
    const auto found = m_values.find(KeyFor(name));
    return found == m_values.end() ? nullptr : &found->second;
}

std::string ValueStore::text(std::string_view name) const {
    const StoredValue* value = find(name);
    return value ? std::string(clipTrailingBlanks(value->text)) : std::string();
}

} // namespace vt
