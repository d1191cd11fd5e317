#pragma once
// One record of a script exchange file: a script item as its action name and up to six values
// (which of the item's fields they hold depends on the action).

#include <array>
#include <cstddef>
#include <string>

namespace vt {

inline constexpr std::size_t kExchangeActionWidth = 20;
inline constexpr std::size_t kExchangeValueWidth = 255;
inline constexpr std::size_t kExchangeValueCount = 6;
// The action and the values.
inline constexpr std::size_t kExchangeFieldCount = 1 + kExchangeValueCount;

struct ExchangeRecord {
    std::string action;                                  // at most 20 bytes
    std::array<std::string, kExchangeValueCount> values; // each at most 255 bytes

    bool operator==(const ExchangeRecord&) const = default;
};

} // namespace vt
