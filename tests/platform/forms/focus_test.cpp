#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace forms {
namespace {

struct ThreeBoxes : Form {
    explicit ThreeBoxes(Platform& p) : Form(p, "ThreeBoxes") {
        load();
        // Creation order differs from the tab order on purpose.
        A.setTabIndex(2);
        B.setTabIndex(0);
        C.setTabIndex(1);
        Lbl.setTabIndex(3);
        for (Control* c : std::vector<Control*>{&A, &B, &C})
            c->GotFocus = [this, c] { visits.push_back(c->name()); };
    }
    TextBox A{*this, "A"};
    TextBox B{*this, "B"};
    TextBox C{*this, "C"};
    Label Lbl{*this, "Lbl"};
    std::vector<std::string> visits;
};

TEST(FocusOrder, TabFollowsTabIndexAndWraps) {
    TestPlatform platform;
    ThreeBoxes f(platform);
    focus(f.B);
    for (int i = 0; i < 3; ++i) tabNext(f);
    EXPECT_EQ(f.visits, (std::vector<std::string>{"B", "C", "A", "B"}));
    tabPrevious(f);
    EXPECT_EQ(f.activeControl(), &f.A);
}

TEST(FocusOrder, SkipsNoTabStopDisabledAndHidden) {
    TestPlatform platform;
    ThreeBoxes f(platform);
    focus(f.B);
    f.C.setTabStop(false);
    tabNext(f);
    EXPECT_EQ(f.activeControl(), &f.A);
    f.C.setTabStop(true);
    f.C.setEnabled(false);
    f.B.setVisible(false);
    tabNext(f);
    EXPECT_EQ(f.activeControl(), &f.A);  // nothing else can take it
    // A control without TabStop still takes the focus by code and tabs on from its place.
    f.C.setEnabled(true);
    f.C.setTabStop(false);
    f.C.setFocus();
    EXPECT_EQ(f.activeControl(), &f.C);
    tabNext(f);
    EXPECT_EQ(f.activeControl(), &f.A);
}

TEST(FocusOrder, PostedFocusNextRunsAfterTheHandlerReturns) {
    TestPlatform platform;
    ThreeBoxes f(platform);
    std::vector<std::string> seen;
    f.B.KeyPress = [&](int& k) {
        if (k == 13) {
            platform.postFocusNext();  // Enter as Tab
            seen.push_back(f.activeControl()->name());
            k = 0;
        }
    };
    type(f.B, "1\r2");
    EXPECT_EQ(seen, std::vector<std::string>{"B"});  // still in B while the handler ran
    EXPECT_EQ(f.B.text(), "1");
    EXPECT_EQ(f.C.text(), "2");  // the keys after Enter go where the focus went
}

TEST(FocusOrder, DoEventsRunsPostedMovesAtOnce) {
    TestPlatform platform;
    ThreeBoxes f(platform);
    f.B.KeyPress = [&](int& k) {
        platform.postFocusNext();
        platform.doEvents();
        EXPECT_EQ(f.activeControl(), &f.C);
        f.B.setFocus();
        k = 0;
    };
    pressKey(f.B, 'x');
    EXPECT_EQ(f.activeControl(), &f.B);
}

TEST(FocusOrder, ControlsInHiddenOrDisabledContainersCannotTakeFocus) {
    TestPlatform platform;
    ThreeBoxes f(platform);
    TextBox inner(f.A, "Inner");  // a text box is no container, but the chain is what counts
    focus(f.B);
    f.A.setVisible(false);
    inner.setFocus();
    EXPECT_EQ(f.activeControl(), &f.B);
    f.A.setVisible(true);
    f.A.setEnabled(false);
    inner.setFocus();
    EXPECT_EQ(f.activeControl(), &f.B);
    f.A.setEnabled(true);
    inner.setFocus();
    EXPECT_EQ(f.activeControl(), &inner);
}

TEST(FocusOrder, LabelsNeverTakeFocus) {
    TestPlatform platform;
    ThreeBoxes f(platform);
    f.Lbl.setFocus();
    EXPECT_EQ(f.activeControl(), nullptr);
}

TEST(FocusOrder, DestroyedActiveControlLeavesNoDanglingFocus) {
    TestPlatform platform;
    ThreeBoxes f(platform);
    {
        TextBox temp(f, "Temp");
        temp.setFocus();
        EXPECT_EQ(f.activeControl(), &temp);
    }
    EXPECT_EQ(f.activeControl(), nullptr);
    tabNext(f);
    EXPECT_EQ(f.activeControl(), &f.B);
}

}  // namespace
}  // namespace forms

namespace forms {
namespace {

TEST(FocusOrder, TabbingIntoABoxSelectsTheTextItsGotFocusLeft) {
    TestPlatform platform;
    ThreeBoxes f(platform);
    f.C.setText("12,345");
    f.C.GotFocus = [&] { f.C.setText("12345"); };  // the edit form of an amount
    focus(f.B);
    tabNext(f);
    EXPECT_EQ(f.C.selStart(), 0);
    EXPECT_EQ(f.C.selLength(), 5);
    type(f.C, "7");  // typing replaces the whole amount
    EXPECT_EQ(f.C.text(), "7");
    // Focus by code keeps the caret where it was.
    f.A.setText("99");
    f.A.setFocus();
    EXPECT_EQ(f.A.selLength(), 0);
}

// A stop whose GotFocus hands the focus on (a tab control sending it to its
// page's first field), before three boxes.
struct HandingStop : Form {
    explicit HandingStop(Platform& p) : Form(p, "HandingStop") {
        load();
        int n = 0;
        for (Control* c : std::vector<Control*>{&P, &B, &C, &D}) c->setTabIndex(n++);
        P.GotFocus = [this] {
            if (handTo) handTo->setFocus();
        };
    }
    TextBox P{*this, "P"};
    TextBox B{*this, "B"};
    TextBox C{*this, "C"};
    TextBox D{*this, "D"};
    Control* handTo = nullptr;
};

TEST(FocusOrder, ShiftTabPassesAStopThatHandsTheFocusBackOn) {
    struct Case {
        const char* handTo;  // "" keeps the focus on the stop
        const char* from;
        const char* landsOn;
    };
    const Case cases[] = {
        {"B", "B", "D"},  // handed back where it came from: passed over
        {"C", "C", "B"},  // the stop lies before the box it came from
        {"C", "B", "C"},  // handed on past the box it came from: that is where it lands
        {"", "B", "P"},   // a plain stop
    };
    for (const Case& c : cases) {
        TestPlatform platform;
        HandingStop f(platform);
        f.handTo = *c.handTo ? f.findControl(c.handTo) : nullptr;
        focus(*f.findControl(c.from));
        tabPrevious(f);
        ASSERT_NE(f.activeControl(), nullptr);
        EXPECT_EQ(f.activeControl()->name(), c.landsOn) << "hand to " << c.handTo << ", from " << c.from;
    }
}

// Tab and Shift+Tab go round the same stops in opposite orders when the
// stop that hands the focus on hands it to the next one.
TEST(FocusOrder, TabAndShiftTabGoRoundTheSameStops) {
    TestPlatform platform;
    HandingStop f(platform);
    f.handTo = &f.B;
    focus(f.B);
    std::string forward, backward;
    for (int i = 0; i < 4; ++i) {
        tabNext(f);
        forward += f.activeControl()->name();
    }
    for (int i = 0; i < 4; ++i) {
        tabPrevious(f);
        backward += f.activeControl()->name();
    }
    EXPECT_EQ(forward, "CDBC");
    EXPECT_EQ(backward, "BDCB");
}

TEST(TextBox, CopyAndCutGoThroughTheClipboardLockedBoxesOnlyCopy) {
    TestPlatform platform;
    ThreeBoxes f(platform);
    f.A.setText("1234");
    f.A.setFocus();
    f.A.setSelStart(1);
    f.A.setSelLength(2);
    pressKey(f.A, vbKeyCtrlX);
    EXPECT_EQ(platform.clipboardGetText(), "23");
    EXPECT_EQ(f.A.text(), "14");
    f.B.setText("55");
    f.B.setLocked(true);
    f.B.setFocus();
    f.B.setSelLength(2);
    pressKey(f.B, vbKeyCtrlX);
    EXPECT_EQ(f.B.text(), "55");
    pressKey(f.B, vbKeyCtrlC);
    EXPECT_EQ(platform.clipboardGetText(), "55");
}

}  // namespace
}  // namespace forms

namespace forms {
namespace {

TEST(FocusOrder, AFailureInAPostedMoveReachesTheCaller) {
    TestPlatform platform;
    ThreeBoxes f(platform);
    f.C.GotFocus = [] { throw vb::RuntimeError(3021, "No current record."); };
    f.B.KeyPress = [&](int& k) {
        platform.postFocusNext();
        k = 0;
    };
    focus(f.B);
    EXPECT_THROW(pressKey(f.B, 13), vb::RuntimeError);
    EXPECT_FALSE(platform.hasPosted());
    EXPECT_EQ(platform.eventDepth(), 0);
}

}  // namespace
}  // namespace forms

namespace forms {
namespace {

TEST(FocusOrder, ClickWhileALostFocusKeepsTheFocusRunsEachHandlerOnce) {
    TestPlatform platform;
    ThreeBoxes f(platform);
    CommandButton save(f, "CmdGrabar");
    int lost = 0, clicks = 0;
    focus(f.A);
    f.A.LostFocus = [&] {
        ++lost;
        f.A.setFocus();  // an entry check that keeps the user in the box
    };
    save.Click = [&] { ++clicks; };
    click(save);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.activeControl(), &f.A);
}

}  // namespace
}  // namespace forms
