// Finding the window a script names: the three title forms, the containing test over the
// controls, hidden windows, and the focus operations each kind of step makes.

#include "script/pointer_watch.hpp"
#include "script/title_match.hpp"
#include "script/window_finder.hpp"
#include "script/window_focus.hpp"
#include "support/fake_windows.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

struct TitleCase {
    const char* wanted;
    const char* title;
    bool matches;
};

// The cases cover three forms: a plain title must equal the whole window title ("Calc" misses
// "Calculator"); a * after some text needs only that text as a prefix, whatever follows the *
// ("Untitled*xyz"); a leading * needs the rest anywhere in the title ("*Notepad" in "Notepad
// Help"). Case and trailing blanks on either side are ignored.
TEST(TitleMatches, TheThreeFormsIgnoreCaseAndTrailingBlanks) {
    const TitleCase cases[] = {
        {"untitled - notepad", "Untitled - Notepad", true},
        {"Untitled - Notepad   ", "Untitled - Notepad", true},
        {"Untitled - Notepad", "Untitled - Notepad  ", true},
        {"Untitled - Notepad", "Untitled - Notepad2", false},
        {"Untitled*xyz", "Untitled - Notepad", true},
        {"Untitled - *", "untitled - Report.txt", true},
        {"Untitled*", "Untitle", false},
        {"Untitled*", "My Untitled", false},
        {"*Notepad", "Untitled - Notepad", true},
        {"*Notepad", "Notepad Help", true},
        {"*notepad", "NOTEPAD", true},
        {"*Notepad", "Note pad", false},
        {"Calc", "Calculator", false},
        {"*", "Anything", true},
        {"Grüße", "Grüße", true},
    };
    for (const TitleCase& c : cases) {
        EXPECT_EQ(TitleMatches(c.wanted, c.title), c.matches)
            << "\"" << c.wanted << "\" against \"" << c.title << "\"";
    }
}

class WindowFinderTest : public ::testing::Test {
protected:
    test::FakeWindows desktop;
    // The two finders over the same fake desktop differ only in whether hidden windows are
    // searched.
    WindowFinder finder{desktop, HiddenWindows::Include};
    WindowFinder excludingHidden{desktop, HiddenWindows::Exclude};
};

TEST_F(WindowFinderTest, TheFirstMatchingWindowInDesktopOrderIsFound) {
    desktop.addTopLevel("Calculator");
    const WindowHandle notepad = desktop.addTopLevel("Untitled - Notepad");
    desktop.addTopLevel("Notepad Help");

    // Of the two windows that would match, the one added first is returned.
    EXPECT_EQ(finder.FindWindow("*Notepad", ""), notepad);
    // A containing text of only blanks counts as none, so only the title is tested.
    EXPECT_EQ(finder.FindWindow("~untitled - notepad", "  "), notepad) << "a leading ~ is dropped";
    EXPECT_EQ(finder.FindWindowByTitle("Untitled*"), notepad);
    EXPECT_EQ(finder.FindWindow("Calc", ""), kNoWindow);
    EXPECT_EQ(finder.FindWindow("", ""), kNoWindow);
}

TEST_F(WindowFinderTest, TheContainingTestPassesOverAWindowWithoutSuchAControl) {
    const WindowHandle first = desktop.addTopLevel("Ledger - Editor");
    desktop.addControl(first, "Save", "push button");
    const WindowHandle second = desktop.addTopLevel("Ledger - Viewer");
    const WindowHandle panel = desktop.addControl(second, "", "panel");
    desktop.addControl(panel, "Total: 42.00", "label");

    EXPECT_EQ(finder.FindWindow("Ledger*", ""), first);
    // Ledger - Editor matches the title but has no such control, so the search moves on to Ledger
    // - Viewer, whose grandchild label holds "Total: 42.00".
    EXPECT_EQ(finder.FindWindow("Ledger*", "total:"), second)
        << "a grandchild's text counts, in any case";
    // "Total: 43" is not part of "Total: 42.00", so neither window qualifies.
    EXPECT_EQ(finder.FindWindow("Ledger*", "Total: 43"), kNoWindow);
}

TEST_F(WindowFinderTest, AControlIsAskedForItsTextWhenItHasNoneOfItsOwn) {
    const WindowHandle form = desktop.addTopLevel("Order form");
    const WindowHandle edit = desktop.addControl(form, "", "text");
    // The edit control has no text of its own; the fake gives this text only when the window is
    // asked for it.
    desktop.window(edit).requestedText = "Order number 7781";

    EXPECT_EQ(finder.FindWindow("Order form", "7781"), form);
    // The child list records the asked-for text as the title, together with the class name.
    const auto children = BuildChildList(desktop, form);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].title, "Order number 7781");
    EXPECT_EQ(children[0].className, "text");
}

TEST_F(WindowFinderTest, HiddenWindowsWithATitleAreLeftOutOnlyWhenExcluded) {
    const WindowHandle hidden = desktop.addTopLevel("Backup progress");
    desktop.window(hidden).visible = false;
    const WindowHandle untitled = desktop.addTopLevel("");
    desktop.window(untitled).visible = false;
    desktop.window(untitled).requestedText = "Tray helper";

    // With hidden windows included, the invisible titled window is found.
    EXPECT_EQ(finder.FindWindow("Backup progress", ""), hidden);
    EXPECT_EQ(excludingHidden.FindWindow("Backup progress", ""), kNoWindow);
    // A title that only came from asking the window is listed whether shown or not.
    EXPECT_EQ(excludingHidden.FindWindow("Tray helper", ""), untitled);
    // With hidden windows excluded, only the untitled window that was asked for its text stays in
    // the list.
    EXPECT_EQ(BuildWindowList(desktop, HiddenWindows::Exclude).size(), 1u);
}

struct FocusCase {
    FocusRequest request;
    bool refusesFocus;
    bool refusesActivation;
    std::vector<std::string> requests;
};

TEST(FocusWindow, EachStepMakesItsOwnRequests) {
    // 101 is the handle the fake gives its first window. SetFocus asks for foreground, activation
    // and focus in that order; WaitFound and MouseToken ask for focus first, and MouseToken adds
    // activation only when focus is refused and foreground only when activation is refused as
    // well.
    const FocusCase cases[] = {
        {FocusRequest::SetFocus, true, true, {"foreground 101", "activate 101", "focus 101"}},
        {FocusRequest::WaitFound, false, false, {"focus 101"}},
        {FocusRequest::MouseToken, false, false, {"focus 101"}},
        {FocusRequest::MouseToken, true, false, {"focus 101", "activate 101"}},
        {FocusRequest::MouseToken, true, true, {"focus 101", "activate 101", "foreground 101"}},
    };
    for (const FocusCase& c : cases) {
        test::FakeWindows desktop;
        const WindowHandle window = desktop.addTopLevel("Target");
        desktop.window(window).refusesFocus = c.refusesFocus;
        desktop.window(window).refusesActivation = c.refusesActivation;
        FocusWindow(desktop, window, c.request);
        EXPECT_EQ(desktop.requests(), c.requests) << static_cast<int>(c.request);
    }
}

TEST(PointerWatch, DescribesWhatIsUnderThePointerAndWritesTheClick) {
    test::FakeWindows desktop;
    const WindowHandle window = desktop.addTopLevel("Untitled - Notepad", "Notepad");
    const WindowHandle edit = desktop.addControl(window, "", "Edit");
    desktop.window(edit).requestedText = "Dear Sir";

    // The control line shows the text got by asking the edit, since it has none of its own, and
    // each name is followed by its class in brackets.
    EXPECT_EQ(DescribePointerTarget(desktop, {{100, 200}, window, edit}),
              "The mouse (X=100, Y=200) is currently over...\n"
              "Window: Untitled - Notepad [Notepad]\n"
              "Control: Dear Sir [Edit]");
    // With no window or control under the pointer, only the heading line is produced.
    EXPECT_EQ(DescribePointerTarget(desktop, {{5, 7}, kNoWindow, kNoWindow}),
              "The mouse (X=5, Y=7) is currently over...");
    // The pointer is moved to the point first, then the left button is clicked.
    EXPECT_EQ(ClickKeystrokes({640, 12}), "[MOUSE X=640 Y=12][MOUSELEFT]");
}

} // namespace
} // namespace vt
