/*
 * Decides an If Value test in three steps. It reads the named value, cut to the store's text
 * width, and the comparison text. It then chooses a numeric or a text ordering and maps the
 * resulting -1, 0 or 1 through the operator. The numeric path compares both sides as hundredths,
 * and the text path pads the shorter side with blanks.
 */
#include "script/compare_value.hpp"

#include "core/fixed_text.hpp"
#include "script/translate.hpp"
#include "script/value_number.hpp"
#include "script/value_store.hpp"

#include <algorithm>
#include <array>

namespace vt {

namespace {

// These are matched against the ValueStore key of the name, so such names always compare as
// numbers, even when both sides read as zero.
constexpr std::array<std::string_view, 6> kNumericNames{"FILEEXISTS", "FILESIZE", "FILEDATE",
                                                        "DATE",       "FILETIME", "TIME"};

// -1, 0 or 1 as `left` sorts before, with or after `right` when the shorter is padded with
// blanks.
int compareBlankPadded(std::string_view left, std::string_view right) {
    // Bytes are compared unsigned. Example: "AB" and "AB " are equal, while "AB" against "AB!"
    // compares a blank (32) with "!" (33) and gives -1.
    const std::size_t length = std::max(left.size(), right.size());
    for (std::size_t i = 0; i < length; ++i) {
        const auto l = static_cast<unsigned char>(i < left.size() ? left[i] : ' ');
        const auto r = static_cast<unsigned char>(i < right.size() ? right[i] : ' ');
        if (l != r) {
            return l < r ? -1 : 1;
        }
    }
    return 0;
}

} // namespace

bool CompareValue(const ValueContext& context, std::string_view name, std::string_view op,
                  std::string_view compareTo) {
    const std::string key = ValueStore::KeyFor(name);
    bool numeric = name.find('#') != std::string_view::npos;
    for (const auto numericName : kNumericNames) {
        numeric = numeric || key == numericName;
    }

    const std::string left(cutToWidth(TranslateVariable(context, name), ValueStore::kTextWidth));
    // Only a text beginning with "[" is translated; anything else is compared exactly as written.
    const std::string right =
        compareTo.starts_with('[') ? Translate(context, compareTo) : std::string(compareTo);
    const double leftNumber = NumericReading(left);
    const double rightNumber = NumericReading(right);

    int order = 0;
    // A non-zero reading on either side forces the numeric order, so "5" against "abc" compares 5
    // with whatever "abc" reads as. Texts that both read as zero fall to the text order unless the
    // name is numeric.
    if (leftNumber != 0 || rightNumber != 0 || numeric) {
        const auto l = Hundredths(leftNumber);
        const auto r = Hundredths(rightNumber);
        order = l < r ? -1 : (l > r ? 1 : 0);
    } else {
        order = compareBlankPadded(left, right);
    }

    // Only trailing blanks are clipped. ">=" is not among these operators and gives false, unlike
    // in the expression language.
    const std::string_view written = clipTrailingBlanks(op);
    if (written == "=") {
        return order == 0;
    }
    if (written == "<") {
        return order < 0;
    }
    if (written == "<=") {
        return order <= 0;
    }
    if (written == "=>") {
        return order >= 0;
    }
    if (written == ">") {
        return order > 0;
    }
    if (written == "<>") {
        return order != 0;
    }
    return false;
}

} // namespace vt
