// Reading bracketed tokens as key codes, and the mouse tokens.

#include "script/key_lookup.hpp"
#include "script/key_names.hpp"
#include "script/mouse_token.hpp"

#include <gtest/gtest.h>
#include <set>

namespace vt {
namespace {

// Modifier bits are ORed onto a base key code, so a combined token is expected as, for example,
// kCtrl | kAlt | 46, and a modifier word alone gives just its bit.
constexpr KeyCode kShift = key_code_bits::kShift;
constexpr KeyCode kCtrl = key_code_bits::kCtrl;
constexpr KeyCode kAlt = key_code_bits::kAlt;

// The cases cover case and trailing blanks ("enter  " is still 13), aliases such as caps and
// CAPSLOCK, and modifiers spelled as words or as "+", "^" and "%", with or without "-". They also
// cover the KEY prefix or suffix, and tokens that must give kNoKey: F13, a cut-short name, an
// empty token, or a modifier followed by nothing or by letters that are no key.
TEST(Lookup, KeyNamesModifiersAndSeparators) {
    const struct {
        const char* token;
        KeyCode code;
    } cases[] = {
        {"ENTER", 13},
        {"enter  ", 13},
        {"a", 65},
        {"7", 55},
        {"PAD7", 103},
        {"F1", 112},
        {"f12", 123},
        {"caps", 20},
        {"CAPSLOCK", 20},
        {"MOUSE", 1},
        {"MOUSECENTER2", 7},
        {"CtrlV", kCtrl | 86},
        {"Ctrl-v", kCtrl | 86},
        {"^v", kCtrl | 86},
        {"ctrlalt-delete", kCtrl | kAlt | 46},
        {"AltF4", kAlt | 115},
        {"ShiftTAB", kShift | 9},
        {"+^%-home", kShift | kCtrl | kAlt | 36},
        {"KEYA", 65},
        {"AKEY", 65},
        {"CtrlKEYC", kCtrl | 67},
        {"Ctrl", kCtrl},
        {"Shift", kShift},
        {"NoSuchKey", kNoKey},
        {"F13", kNoKey},
        {"ENTE", kNoKey},
        {"", kNoKey},
        // Modifier words in front of something that is no key: a value name, not Ctrl alone.
        {"Control", kNoKey},
        {"Alternative", kNoKey},
        {"Shipping", kNoKey},
        {"Ctrl-", kNoKey},
    };
    // The token is printed between brackets with each failure so trailing blanks stay visible.
    for (const auto& c : cases) {
        EXPECT_EQ(Lookup(c.token), c.code) << "[" << c.token << "]";
    }
}

// Each table entry must be unique by name and must map back through KeyNameCode to its own code;
// the two checks after the loop pin names written in other cases or short forms ("mouseleft2",
// "PGDN").
TEST(KeyNameTable, HoldsEveryNameOnce) {
    std::set<std::string> names;
    for (const KeyName& key : KeyNameTable()) {
        EXPECT_TRUE(names.insert(key.name).second) << key.name;
        EXPECT_EQ(KeyNameCode(key.name), key.code) << key.name;
    }
    EXPECT_EQ(KeyNameCode("mouseleft2"), 5);
    EXPECT_EQ(KeyNameCode("PGDN"), 34);
}

// X is cut to its first five digits (1234567 gives 12345), a blank after "=" is skipped, and "+="
// makes the move relative. A token without both coordinates is kept whole as a window title, so
// "MOUSE X=10" yields the title "X=10".
TEST(ParseMouseToken, PositionsDistancesAndTitles) {
    using Kind = MouseToken::Kind;
    const struct {
        const char* token;
        Kind kind;
        ScreenPoint point;
        const char* title;
    } cases[] = {
        {"MOUSE X=100 Y=200", Kind::Absolute, {100, 200}, ""},
        {"mouse x=5 y=0", Kind::Absolute, {5, 0}, ""},
        {"MOUSE X=1234567 Y=2", Kind::Absolute, {12345, 2}, ""},
        {"MOUSE X= 40 Y=-3", Kind::Absolute, {40, -3}, ""},
        {"MOUSE X+=10 Y+=-5", Kind::Relative, {10, -5}, ""},
        {"MOUSE Untitled - Notepad", Kind::Window, {}, "Untitled - Notepad"},
        {"MOUSE X=10", Kind::Window, {}, "X=10"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseMouseToken(c.token);
        ASSERT_TRUE(parsed.has_value()) << c.token;
        EXPECT_EQ(parsed->kind, c.kind) << c.token;
        EXPECT_EQ(parsed->point, c.point) << c.token;
        EXPECT_EQ(parsed->title, c.title) << c.token;
    }
    // A button token and a bare "MOUSE" are both no mouse token, so the parse yields no value.
    EXPECT_FALSE(ParseMouseToken("MOUSELEFT").has_value());
    EXPECT_FALSE(ParseMouseToken("MOUSE").has_value());
}

} // namespace
} // namespace vt
