/*
 * Tests the Alt+letter access keys and the Ctrl+Tab family of tab-turning keys on a form. KeysForm
 * gives each kind of control a caption with an ampersand and logs the events the tests care about.
 * Each test sets the focus, clears the log, sends keys through keyDown, and then checks the focus,
 * the control values, the chosen tabs and the logged events in their order. The AccessKeys fixture
 * builds a fresh platform and form for every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/access_keys.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace forms {
namespace {

// One control of each kind with a caption, and a tab control holding a
// frame with an inner tab control; every event logged.
struct KeysForm : Form {
    // The captions give these keys: N for the label, A for the button, X for the check box, Z for
    // the frame, S and O for the options, O for the hidden button, and U for the disabled one. The
    // tabs give G, P and B (B sits on a disabled tab), and the inner tabs give A and V. "A && B"
    // gives no key.
    explicit KeysForm(Platform& p) : Form(p, "KeysForm") {
        load();
        lblNombre.setCaption("&Nombre:");
        TxtNombre.setText("ALFA");
        cmdAceptar.setCaption("&Aceptar");
        chkAnexo.setCaption("Ane&xo");
        fraZona.setCaption("&Zona");
        OptSi.setCaption("&Si");
        OptNo.setCaption("N&o");
        cmdOculto.setCaption("&Oculto");
        cmdOculto.setVisible(false);
        cmdApagado.setCaption("&Uno");
        cmdApagado.setEnabled(false);
        lblAmpersand.setCaption("A && B");
        Tabs.setTabCaption(0, "&General");
        Tabs.setTabCaption(1, "&Pagos");
        Tabs.setTabCaption(2, "&Bloqueada");
        Tabs.setTabEnabled(2, false);
        Inner.setTabCaption(0, "&Activo");
        Inner.setTabCaption(1, "Pasi&vo");
        Inner.setTabCaption(2, "Resultados");
        // Each lambda captures its own copy of the name and the pointer, so the two handlers log
        // different controls. Each entry records the new tab index and whether the user or code
        // made the selection.
        for (TabControl* t : {&Tabs, &Inner}) {
            std::string n = t->name();
            t->Click = [this, n, t] {
                log.push_back(n + ".Click " + std::to_string(t->tab()) +
                              (t->selectingByUser() ? " user" : " code"));
            };
        }
        cmdAceptar.Click = [this] { log.push_back("cmdAceptar.Click"); };
        chkAnexo.Click = [this] { log.push_back("chkAnexo.Click " + std::to_string(chkAnexo.value())); };
        OptSi.Click = [this] { log.push_back("OptSi.Click"); };
        TxtNombre.GotFocus = [this] { log.push_back("TxtNombre.GotFocus"); };
        TxtPago.GotFocus = [this] { log.push_back("TxtPago.GotFocus"); };
    }
    Label lblNombre{*this, "lblNombre"};
    TextBox TxtNombre{*this, "TxtNombre"};
    CommandButton cmdAceptar{*this, "cmdAceptar"};
    CheckBox chkAnexo{*this, "chkAnexo"};
    Frame fraZona{*this, "fraZona"};
    OptionButton OptSi{fraZona, "OptSi"};
    OptionButton OptNo{fraZona, "OptNo"};
    CommandButton cmdOculto{*this, "cmdOculto"};
    CommandButton cmdApagado{*this, "cmdApagado"};
    Label lblAmpersand{*this, "lblAmpersand"};
    TabControl Tabs{*this, "Tabs", 3};
    TextBox TxtGeneral{Tabs, 0, "TxtGeneral"};
    TextBox TxtPago{Tabs, 1, "TxtPago"};
    TabControl Inner{Tabs, 1, "Inner", 3};
    TextBox TxtActivo{Inner, 0, "TxtActivo"};
    // The tests clear the log before the action they check, so events from setup never count.
    std::vector<std::string> log;
};

// A doubled ampersand stands for a literal character and carries no key. A trailing ampersand has
// no letter after it. The key comes back in upper case, so "&t" yields 'T'. Leading blanks don't
// matter.
TEST(AccessKeyOf, TheLetterAfterASingleAmpersand) {
    EXPECT_EQ(accessKeyOf("&Grabar"), 'G');
    EXPECT_EQ(accessKeyOf("De&terminación de la Deuda"), 'T');
    EXPECT_EQ(accessKeyOf("  Estados  &Financieros"), 'F');
    EXPECT_EQ(accessKeyOf("A && B"), 0);
    EXPECT_EQ(accessKeyOf("A && &B"), 'B');
    EXPECT_EQ(accessKeyOf("Salir&"), 0);
    EXPECT_EQ(accessKeyOf("Sin tecla"), 0);
}

class AccessKeys : public ::testing::Test {
protected:
    TestPlatform platform;
    // platform is declared before f, so it is built first; f's initializer takes a reference to
    // it.
    KeysForm f{platform};
};

// Each access key acts like a user's click: it fires the control's Click and moves the focus to
// it. The check box goes from unchecked to 1, and the option button is chosen.
TEST_F(AccessKeys, ButtonsAreClickedAsByTheUser) {
    f.TxtNombre.setFocus();
    f.log.clear();
    keyDown(f.TxtNombre, 'A', vbAltMask);
    EXPECT_EQ(f.log, std::vector<std::string>{"cmdAceptar.Click"});
    EXPECT_TRUE(f.cmdAceptar.hasFocus());
    f.log.clear();
    keyDown(f.cmdAceptar, 'X', vbAltMask);
    EXPECT_EQ(f.log, std::vector<std::string>{"chkAnexo.Click 1"});
    EXPECT_TRUE(f.chkAnexo.hasFocus());
    f.log.clear();
    keyDown(f.chkAnexo, 'S', vbAltMask);
    EXPECT_TRUE(f.OptSi.value());
    EXPECT_TRUE(f.OptSi.hasFocus());
}

// A label has no focus of its own, so Alt+N lands on the text box that follows it. Arriving there
// selects all four characters of "ALFA".
TEST_F(AccessKeys, LabelsAndFramesPassTheFocusOn) {
    f.cmdAceptar.setFocus();
    f.log.clear();
    keyDown(f.cmdAceptar, 'N', vbAltMask);
    EXPECT_TRUE(f.TxtNombre.hasFocus());
    EXPECT_EQ(f.TxtNombre.selLength(), 4);  // arriving by the keyboard selects the text
    keyDown(f.TxtNombre, 'Z', vbAltMask);
    EXPECT_TRUE(f.OptSi.hasFocus());
    EXPECT_FALSE(f.OptSi.value());  // the frame only passes the focus
}

// U belongs to a disabled button, B to a disabled tab, and Q to nothing. None of them moves the
// focus or the tab.
TEST_F(AccessKeys, HiddenDisabledAndUnmarkedCarryNoKey) {
    f.TxtNombre.setFocus();
    for (int key : {'U', 'B', 'Q'}) {
        EXPECT_FALSE(hasAccessKey(f, key)) << static_cast<char>(key);
        keyDown(f.TxtNombre, key, vbAltMask);
    }
    EXPECT_TRUE(f.TxtNombre.hasFocus());
    EXPECT_EQ(f.Tabs.tab(), 0);
    // "&Oculto" is hidden: Alt+O reaches "N&o", shown.
    keyDown(f.TxtNombre, 'O', vbAltMask);
    EXPECT_TRUE(f.OptNo.hasFocus());
    // A key without Alt types as before.
    f.TxtNombre.setFocus();
    keyDown(f.TxtNombre, 'A');
    EXPECT_TRUE(f.TxtNombre.hasFocus());
}

// P chooses outer tab 1, and the log marks that selection as the user's. V belongs to Inner, which
// sits on page 1, so V counts only while that page is showing.
TEST_F(AccessKeys, TabHeadersAreChosenAsByTheUsersClick) {
    f.TxtNombre.setFocus();
    f.log.clear();
    keyDown(f.TxtNombre, 'P', vbAltMask);
    EXPECT_EQ(f.Tabs.tab(), 1);
    EXPECT_TRUE(f.Tabs.hasFocus());
    EXPECT_EQ(f.log, std::vector<std::string>{"Tabs.Click 1 user"});
    // Inner headers are reached once their page shows.
    f.log.clear();
    keyDown(f.Tabs, 'V', vbAltMask);
    EXPECT_EQ(f.Inner.tab(), 1);
    EXPECT_EQ(f.log, std::vector<std::string>{"Inner.Click 1 user"});
    f.Tabs.setTab(0);
    EXPECT_FALSE(hasAccessKey(f, 'V'));
}

// keyCode and shift are the key sent; expectTab is Inner's tab afterwards, starting from tab 0 of
// 3.
struct TurnCase {
    const char* name;
    int keyCode;
    int shift;
    int expectTab;
};

class TurningTabs : public AccessKeys, public ::testing::WithParamInterface<TurnCase> {};

// From the pages' own control, the keys turn the innermost tab control;
// the disabled tab is skipped and the turn wraps around.
TEST_P(TurningTabs, TurnTheInnermostTabControl) {
    const TurnCase& c = GetParam();
    f.Tabs.setTab(1);
    f.Inner.setTab(0);
    f.TxtActivo.setFocus();
    ASSERT_TRUE(f.TxtActivo.hasFocus());
    f.log.clear();
    // Forward from Inner tab 0 gives 1. Backward from tab 0 wraps to tab 2, since all three inner
    // tabs are enabled. The outer tab stays at 1.
    keyDown(f.TxtActivo, c.keyCode, c.shift);
    EXPECT_EQ(f.Inner.tab(), c.expectTab);
    EXPECT_EQ(f.Tabs.tab(), 1);
    EXPECT_EQ(f.log, std::vector<std::string>{"Inner.Click " + std::to_string(c.expectTab) + " user"});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TurningTabs,
    ::testing::Values(TurnCase{"CtrlTab", vbKeyTab, vbCtrlMask, 1},
                      TurnCase{"CtrlShiftTab", vbKeyTab, vbCtrlMask | vbShiftMask, 2},
                      TurnCase{"CtrlPageDown", vbKeyPageDown, vbCtrlMask, 1},
                      TurnCase{"CtrlPageUp", vbKeyPageUp, vbCtrlMask, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessKeys, CtrlTabOnTheOuterPagesSkipsTheDisabledTab) {
    // TxtGeneral sits on outer page 0, so Ctrl+Tab turns the outer control from 0 to 1.
    f.TxtGeneral.setFocus();
    keyDown(f.TxtGeneral, vbKeyTab, vbCtrlMask);
    EXPECT_EQ(f.Tabs.tab(), 1);
    f.Tabs.setTab(1);
    f.TxtPago.setFocus();
    keyDown(f.TxtPago, vbKeyTab, vbCtrlMask);
    EXPECT_EQ(f.Tabs.tab(), 0);  // tab 2 is disabled: around to the first
    // Outside any tab control the key does nothing.
    f.TxtNombre.setFocus();
    keyDown(f.TxtNombre, vbKeyTab, vbCtrlMask);
    EXPECT_TRUE(f.TxtNombre.hasFocus());
    EXPECT_EQ(f.Tabs.tab(), 0);
}

}  // namespace
}  // namespace forms
