/*
 * Exercises the container-like controls of the forms layer: tab control, scroll bar, picture box,
 * toolbar and menu, each on a test platform. Each test hooks event handlers that append to a log,
 * drives the control by setter calls or by simulated user actions, and compares the log with the
 * expected events. The tab control decides focus: only controls on the shown tab can take it. User
 * actions and code calls differ in which events fire and in what order. Invalid indices and values
 * raise vb::RuntimeError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "platform/forms/toolbar.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace forms {
namespace {

// A form with a three-tab control. TxtTelefono sits on tab 0, and Box300 sits inside Frame26 on
// tab 1, so Box300 can take focus only while tab 1 shows. The handlers log Click with the new and
// previous tab, the tab control's GotFocus, and the text box's LostFocus.
struct Tabs : Form {
    explicit Tabs(Platform& p) : Form(p, "Tabs") {
        load();
        SSTab1.setTabs(3);
        SSTab1.Click = [this] {
            log.push_back("Click " + std::to_string(SSTab1.tab()) + " from " + std::to_string(SSTab1.previousTab()));
        };
        SSTab1.GotFocus = [this] { log.push_back("GotFocus " + std::to_string(SSTab1.tab())); };
        TxtTelefono.LostFocus = [this] { log.push_back("Telefono.LostFocus"); };
    }
    TabControl SSTab1{*this, "SSTab1", 3};
    TextBox TxtTelefono{SSTab1, 0, "TxtTelefono"};
    Frame Frame26{SSTab1, 1, "Frame26"};
    TextBox Box300{Frame26, "Box300"};
    std::vector<std::string> log;
};

TEST(TabControl, TabByCodeClicksWithoutGotFocusAndHidesTheOtherTabs) {
    TestPlatform p;
    Tabs f(p);
    EXPECT_TRUE(f.TxtTelefono.canFocus());
    EXPECT_FALSE(f.Box300.canFocus());  // its tab is not the shown one
    f.Box300.setFocus();
    // Focusing a control that cannot take focus raises no error and leaves no active control.
    EXPECT_EQ(f.activeControl(), nullptr);
    f.SSTab1.setTab(1);
    // A second set to the tab already shown fires no Click, so the log holds a single entry.
    f.SSTab1.setTab(1);
    EXPECT_EQ(f.log, std::vector<std::string>{"Click 1 from 0"});
    EXPECT_TRUE(f.Box300.canFocus());
    EXPECT_FALSE(f.TxtTelefono.canFocus());
    // Three tabs are numbered 0 to 2, so tab 3 is out of range.
    EXPECT_THROW(f.SSTab1.setTab(3), vb::RuntimeError);
}

TEST(TabControl, UserHeaderClickChangesTabThenTakesFocus) {
    TestPlatform p;
    Tabs f(p);
    focus(f.TxtTelefono);
    selectTab(f.SSTab1, 2);
    // A user's choice fires Click first. Only then does the old focus leave and the tab control
    // take focus.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Click 2 from 0", "Telefono.LostFocus", "GotFocus 2"}));
    f.log.clear();
    f.SSTab1.setTabEnabled(0, false);
    selectTab(f.SSTab1, 0);
    f.SSTab1.setTabVisible(1, false);
    selectTab(f.SSTab1, 1);
    // A user can't choose a disabled or hidden tab, and the attempt fires nothing.
    EXPECT_TRUE(f.log.empty());
}

// Click tells the user's choice of a tab from one made by code.
TEST(TabControl, ClickKnowsWhetherTheUserChose) {
    TestPlatform p;
    Tabs f(p);
    std::vector<bool> perUser;
    // selectingByUser is true only while a user's choice is being handled, and false again
    // afterwards.
    f.SSTab1.Click = [&] { perUser.push_back(f.SSTab1.selectingByUser()); };
    selectTab(f.SSTab1, 2);
    f.SSTab1.setTab(1);
    EXPECT_EQ(perUser, (std::vector<bool>{true, false}));
    EXPECT_FALSE(f.SSTab1.selectingByUser());
}

TEST(TabControl, HidingTheShownTabMovesToTheFirstVisible) {
    TestPlatform p;
    Tabs f(p);
    f.SSTab1.setTab(2);
    f.SSTab1.setTabVisible(0, false);
    f.SSTab1.setTabVisible(2, false);
    // With tab 2 shown, hiding tabs 0 and 2 leaves tab 1 as the first visible tab.
    EXPECT_EQ(f.SSTab1.tab(), 1);
    f.SSTab1.setTabCaption(1, "  Estados  &Financieros");
    // The caption is kept exactly as given, with its leading spaces, double space and ampersand.
    EXPECT_EQ(f.SSTab1.tabCaption(1), "  Estados  &Financieros");
}

TEST(ScrollBar, CodeAndUserMovesFireChangeDragFiresScroll) {
    TestPlatform p;
    Form f(p, "F");
    f.load();
    ScrollBar VScroll1(f, "VScroll1");
    std::vector<std::string> log;
    VScroll1.Change = [&] { log.push_back("Change " + std::to_string(VScroll1.value())); };
    VScroll1.Scroll = [&] { log.push_back("Scroll " + std::to_string(VScroll1.value())); };
    VScroll1.setMin(1);  // the value 0 moves into the range
    VScroll1.setMax(15);
    VScroll1.setSmallChange(15);
    VScroll1.setLargeChange(15);
    // Trace: setMin(1) lifts the value 0 to 1, giving Change 1. A line step of 15 from 1 reaches
    // 16 and is clamped to 15, giving Change 15. The next step is already at 15 and fires nothing.
    // A page step back reaches 0 and is clamped to 1. A drag fires only Scroll 7, and the release
    // fires Change 7.
    VScroll1.userLineStep(+1);
    VScroll1.userLineStep(+1);  // already at the end: nothing
    VScroll1.userPageStep(-1);
    VScroll1.userDragTo(7);
    VScroll1.userReleaseAt(7);
    VScroll1.setValue(15);
    EXPECT_EQ(log, (std::vector<std::string>{"Change 1", "Change 15", "Change 1", "Scroll 7", "Change 7",
                                             "Change 15"}));
    EXPECT_THROW(VScroll1.setValue(16), vb::RuntimeError);
    VScroll1.setMax(10);  // narrowing the range pulls the value in
    EXPECT_EQ(VScroll1.value(), 10);
}

TEST(PictureBox, KeepsItsDrawingAndTellsTheRenderer) {
    TestPlatform p;
    Form f(p, "frmVPrevia");
    PictureBox page(f, "picPrevia");
    // Counts only the Picture property notifications the form passes on from its controls.
    struct Count : ControlObserver {
        int pictures = 0;
        void propertyChanged(Control&, Property prop) override { pictures += prop == Property::Picture; }
    } count;
    f.addObserver(&count);
    page.surface().setFontName("Courier new");
    page.surface().setCurrentX(150);
    page.surface().setCurrentY(300);
    page.surface().print("RUC");
    // The drawing is a list of records: the font change, then the text at the current X and Y.
    EXPECT_EQ(page.drawing().dump(), "FontName \"Courier new\"\nText 150,300 \"RUC\"\n");
    page.cls();
    EXPECT_TRUE(page.drawing().empty());
    // The drawing calls and cls together are expected to report three Picture changes.
    EXPECT_EQ(count.pictures, 3);
    // count is destroyed before the form, so it is removed from the form's observers first.
    f.removeObserver(&count);
}

TEST(Toolbar, ButtonsByIndexSkipPlaceholdersAndDisabled) {
    TestPlatform p;
    Form f(p, "MDIFrm");
    f.load();
    Toolbar tlbMenu(f, "tlbMenu");
    tlbMenu.addButton(ToolButton(0, "", "", tbrPlaceholder));
    tlbMenu.addButton(ToolButton(1, "Nueva", "nueva"));
    tlbMenu.addButton(ToolButton(0, "", "", tbrSeparator));
    tlbMenu.addButton(ToolButton(2, "Salir", "salir"));
    std::vector<int> clicked;
    tlbMenu.ButtonClick = [&](int i) { clicked.push_back(i); };
    // Buttons are numbered from 1 in the order they were added: 1 is the placeholder, 2 Nueva, 3
    // the separator, 4 Salir. Clicking 0 to 5 therefore fires only for 2 and 4, and later the
    // disabled 4 fires nothing.
    for (int i = 0; i <= 5; ++i) clickButton(tlbMenu, i);
    tlbMenu.setButtonEnabled(4, false);
    clickButton(tlbMenu, 4);
    EXPECT_EQ(clicked, (std::vector<int>{2, 4}));
    EXPECT_EQ(tlbMenu.indexOf("salir"), 4);
    tlbMenu.setButtonWidth(1, 3000);
    // Widening button 1 to 3000 moves the left edge of button 4.
    EXPECT_EQ(tlbMenu.buttonLeft(4), 3000 + 345 + 120);
    EXPECT_THROW(tlbMenu.button(5), vb::RuntimeError);
}

TEST(Menu, NestedItemsSeparatorsAndDisabledBranches) {
    TestPlatform p;
    Form f(p, "MDIFrm");
    f.load();
    Menu mnuDeclara(f, "mnuDeclara", "&Declaraciones");
    Menu mnuNueva(mnuDeclara, "mnuNueva", "&Nueva");
    Menu sep(mnuDeclara, "mnuSep1", "-");
    Menu mnuSalir(mnuDeclara, "mnuSalir", "&Salir");
    Menu mnuAyuda(f, "mnuayuda", "&Ayuda");
    std::vector<std::string> log;
    for (Menu* m : {&mnuNueva, &sep, &mnuSalir})
        m->Click = [&log, m] { log.push_back(m->name()); };
    chooseMenu(mnuNueva);
    chooseMenu(sep);
    mnuDeclara.setEnabled(false);
    chooseMenu(mnuSalir);
    mnuDeclara.setEnabled(true);
    mnuSalir.setVisible(false);
    chooseMenu(mnuSalir);
    // Only mnuNueva fires. A separator, an item under a disabled parent and a hidden item ignore
    // the user's choice.
    EXPECT_EQ(log, std::vector<std::string>{"mnuNueva"});
    // The menu bar holds only the top-level menus, in creation order.
    EXPECT_EQ(menuBar(f), (std::vector<Menu*>{&mnuDeclara, &mnuAyuda}));
    EXPECT_EQ(mnuDeclara.items(), (std::vector<Menu*>{&mnuNueva, &sep, &mnuSalir}));
    EXPECT_TRUE(sep.isSeparator());
}

}  // namespace
}  // namespace forms
