#pragma once
// The product's name and version, as the title, the log and the settings show them.

#include <string>
#include <string_view>

namespace vt {

inline constexpr std::string_view kProductName = "Vantoric 2000";
inline constexpr std::string_view kProductVersion = "2.35";

// The frame's title: the product name, a blank and the version.
inline std::string ProductTitle() {
    return std::string(kProductName) + " " + std::string(kProductVersion);
}

} // namespace vt
