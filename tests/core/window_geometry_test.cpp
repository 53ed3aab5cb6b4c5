/*
 * Checks the window-geometry helpers on a test platform. FijaGeometria takes left, top, height and
 * width in that order, and it sets the window state back to 0 before it places the form.
 * CentrarForm halves the size differences against the main window and rounds down. It uses the
 * main window's size but not its position, and it raises only a form named exactly "Frm938" by 240
 * twips. CentrarEnMDI centres without that raise, and VisibleFrames sets frames 1, 2, 4 and 5 of
 * frame1.
 */
#include "core/window_geometry.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/app_state.h"
#include "core/mdi_frm.h"
#include "platform/forms/control_array.h"
#include "platform/forms/frame.h"
#include "tests/support/app_fixture.h"
#include "tests/support/test_platform.h"

namespace {

// Every form starts at 100, 100, so a test can tell whether a helper moved it.
class SimpleForm : public forms::Form {
public:
    SimpleForm(forms::Platform& p, const std::string& nameText, int widthValue, int textHeight)
        : Form(p, nameText) {
        move(100, 100, widthValue, textHeight);
    }
};

TEST(FijaGeometria, SetsLeftTopHeightAndWidth) {
    forms::TestPlatform p;
    SimpleForm f(p, "MDIFrm", 100, 100);
    // Starting from state 2 shows that FijaGeometria sets the state back to 0.
    f.setWindowState(2);
    core::FijaGeometria(f, -60, -60, 7320, 9720);
    EXPECT_EQ(f.windowState(), 0);
    EXPECT_EQ(f.left(), -60);
    EXPECT_EQ(f.top(), -60);
    EXPECT_EQ(f.height(), 7320);
    EXPECT_EQ(f.width(), 9720);
}

// Worked case for FrmContAbrir: left is (9720 - 7755) / 2 = 982.5, floored to 982, and top is
// (7320 - 4530) / 2 = 1395. The main window sits at 100, 100, yet that offset is not added.
TEST(CentrarForm, CentresOnTheMainWindowRoundingLeftDown) {
    struct TestCase {
        const char* nameText;
        int widthValue, textHeight, left, top;
    };
    // Main window 9720 x 7320.
    const TestCase testCases[] = {
        {"FrmContAbrir", 7755, 4530, 982, 1395},
        {"FrmConsultas", 5355, 4005, 2182, 1657},  // odd differences round down
        {"Frm938E", 9615, 6825, 52, 247},
        {"Frm938", 9615, 6825, 52, 7},            // 240 twips higher than centred
        {"FrmAlto", 9000, 9000, 360, -840},       // taller: negative Top, not clamped
        {"FrmAncho", 9721, 7321, -1, -1},         // -0.5 rounds down to -1
    };
    forms::TestPlatform p;
    SimpleForm principal(p, "MDIFrm", 9720, 7320);
    for (const auto& c : testCases) {
        SCOPED_TRACE(c.nameText);
        SimpleForm f(p, c.nameText, c.widthValue, c.textHeight);
        core::CentrarForm(f, principal);
        EXPECT_EQ(f.left(), c.left);
        EXPECT_EQ(f.top(), c.top);
        EXPECT_EQ(f.width(), c.widthValue);
        EXPECT_EQ(f.height(), c.textHeight);
    }
}

TEST(CentrarForm, TheDeclarationFormAloneSits240TwipsHigher) {
    forms::TestPlatform p;
    SimpleForm principal(p, "MDIFrm", 9720, 7320);
    SimpleForm declarationText(p, "Frm938", 9615, 6825);
    SimpleForm sent(p, "Frm938E", 9615, 6825);
    // The name match is case-sensitive: "frm938" gets plain centring, the same as "Frm938E".
    SimpleForm similar(p, "frm938", 9615, 6825);
    core::CentrarForm(declarationText, principal);
    core::CentrarForm(sent, principal);
    core::CentrarForm(similar, principal);
    EXPECT_EQ(sent.top() - declarationText.top(), 240);
    EXPECT_EQ(similar.top(), sent.top());
    // CentrarEnMDI never corrects.
    core::CentrarEnMDI(principal, declarationText);
    EXPECT_EQ(declarationText.top(), sent.top());
}

using MainWindowTest = test_support::AppFixture<>;

TEST_F(MainWindowTest, CentrarFormUsesTheProgramsMainWindow) {
    SimpleForm f(platform, "FrmConsultas", 5355, 4005);
    core::CentrarForm(f);  // no main window yet: the form stays put
    EXPECT_EQ(f.left(), 100);
    state().mdiFrm = std::make_unique<core::MDIFrm>(platform);
    core::FijaGeometria(*state().mdiFrm, -60, -60, 7320, 9720);
    core::CentrarForm(f);
    EXPECT_EQ(f.left(), 2182);
    EXPECT_EQ(f.top(), 1657);
    // Clears the shared state so that later tests start without a main window.
    state().mdiFrm.reset();
}

class FramedForm : public forms::Form {
public:
    explicit FramedForm(forms::Platform& p) : Form(p, "FrmMarcos") {
        for (int i = 1; i <= 8; ++i) frame1.add(i);
    }
    forms::ControlArray<forms::Frame> frame1{*this, "frame1"};
};

TEST(VisibleFrames, SetsFramesOneTwoFourAndFiveOnly) {
    forms::TestPlatform p;
    FramedForm f(p);
    f.frame1[3].setVisible(false);
    core::VisibleFrames(f, false, true, false, true);
    // Index 0 is unused so that indices match frame numbers. Frame 3 stays hidden and frames 6 to
    // 8 stay shown, because VisibleFrames does not set them.
    const bool expectedText[] = {false, false, true, false, false, true, true, true, true};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(f.frame1[i].visible(), expectedText[i]) << i;
    // Frame 3 stays hidden even though the four arguments flip, which shows it is outside the
    // frames the helper sets.
    core::VisibleFrames(f, true, false, true, false);
    EXPECT_TRUE(f.frame1[1].visible());
    EXPECT_FALSE(f.frame1[2].visible());
    EXPECT_FALSE(f.frame1[3].visible());
    EXPECT_TRUE(f.frame1[4].visible());
    EXPECT_FALSE(f.frame1[5].visible());
}

}  // namespace
