#pragma once
// Text between the engine (UTF-8 std::string) and Qt (QString).

#include "core/fixed_text.hpp"

#include <QString>
#include <string>
#include <string_view>

namespace vt {

// `text` (UTF-8) as a QString.
inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A QString as UTF-8.
inline std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// A fixed-width field's value with its trailing blanks clipped, as a QString.
inline QString clippedText(std::string_view text) {
    return qtText(clipTrailingBlanks(text));
}

} // namespace vt
