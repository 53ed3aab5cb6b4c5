/*
 * Checks core::cWindows::CorreApp against a FakeWindowList. A match needs a visible window whose
 * title equals the name exactly, with case and blanks significant, and it may come from any
 * position in the list.
 */
#include "core/cwindows.h"

#include <gtest/gtest.h>

namespace {

using desktop::FakeWindowList;
using desktop::TopLevelWindows;

struct TestCase {
    const char* nameText;
    TopLevelWindows windowList;
    bool running;
};

TEST(cWindows, CorreAppNeedsAVisibleWindowWithExactlyTheTitle) {
    const TestCase testCases[] = {
        {"exact and visible", {{"Velmora", true}}, true},
        {"other capitals", {{"velmora", true}, {"VELMORA", true}}, false},
        {"trailing blank", {{"Velmora ", true}}, false},
        {"leading blank", {{" Velmora", true}}, false},
        {"hidden", {{"Velmora", false}}, false},
        {"longer title", {{"Velmora - Zazezozide", true}}, false},
        {"no windows", {}, false},
        {"untitled windows first", {{"", true}, {"", false}, {"Velmora", true}}, true},
        {"hidden one then a visible one", {{"Velmora", false}, {"Velmora", true}}, true},
    };
    for (const auto& c : testCases) {
        FakeWindowList listControl(c.windowList);
        // A fresh list control and cWindows for each case keep the cases independent.
        EXPECT_EQ(core::cWindows(listControl).CorreApp("Velmora"), c.running) << c.nameText;
    }
}

TEST(cWindows, AnEmptyNameNeverMatchesAnUntitledWindow) {
    FakeWindowList listControl({{"", true}});
    EXPECT_FALSE(core::cWindows(listControl).CorreApp(""));
}

TEST(cWindows, ReadsTheDesktopAgainOnEveryCall) {
    FakeWindowList listControl;
    core::cWindows windowList(listControl);
    EXPECT_FALSE(windowList.CorreApp("Velmora"));
    // The window is added after the first call and the second call sees it, so nothing is kept
    // between calls.
    listControl.windows.push_back({"Velmora", true});
    EXPECT_TRUE(windowList.CorreApp("Velmora"));
}

}  // namespace
