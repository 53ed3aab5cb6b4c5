// Tab navigation, the balance-sheet panels and the help lines, on both forms.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "declaration/frm938_help_lines.h"
#include "frm938_fixture.h"

namespace {

using declaration::Frm938;
using declaration::Frm938Controls;
using declaration::Frm938E;
using declaration::FormVariant;
using frm938test::Frm938Fixture;

// The declaration form with general data that pass, so that these tests see
// the navigation only (the checks themselves have their own tests).
class AcceptingForm : public Frm938 {
public:
    using Frm938::Frm938;
    // Always accepts the general data, so leaving the first tab is never blocked.
    bool ValidaContForm1() override { return true; }
};

// Returns the common base so one test body drives either form.
std::unique_ptr<Frm938Controls> create(FormVariant v, forms::Platform& p, core::AppState& s) {
    if (v == FormVariant::Frm938) return std::make_unique<AcceptingForm>(p, s);
    return std::make_unique<Frm938E>(p, s);
}

// Gives -1 when nothing has focus or the focus is not a box.
int focusedBox(const Frm938Controls& f) {
    const forms::Control* c = f.activeControl();
    return c && c->name() == "TxtValor" ? c->index() : -1;
}

// Entering a main tab: what it prepares, per form.
struct TabCase {
    const char* name;
    FormVariant variant;
    int tab;
    // Runs before the tab is entered, to set up panels or boxes; null skips it.
    std::function<void(Frm938Controls&)> before;
    int focus;         // the box that gets the focus, -1 none
    // Expected helpContextID of SSTab1 after entering.
    int help;
    // Extra checks after entering; null skips them.
    std::function<void(Frm938Controls&)> check = nullptr;
};

class Frm938Tabs : public Frm938Fixture, public testing::WithParamInterface<TabCase> {};

// The GotFocus handler is called directly after setTab, as no real focus change occurs without a
// display.
TEST_P(Frm938Tabs, EnteringATab) {
    const TabCase& c = GetParam();
    auto f = create(c.variant, platform_, state());
    if (c.before) c.before(*f);
    f->SSTab1.setTab(c.tab);
    f->SSTab1_GotFocus();
    EXPECT_EQ(focusedBox(*f), c.focus);
    EXPECT_EQ(f->SSTab1.helpContextID(), c.help);
    // Tab 5 gives SSTab4 the focus, whose handler marks the inner tab shown.
    EXPECT_EQ(f->iTabActual, c.tab == 5 ? f->SSTab4.tab() : c.tab);
    EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);
    // Frames 1, 2, 4 and 5 become visible only once the general data are accepted.
    for (int i : {1, 2, 4, 5}) EXPECT_TRUE(f->frame1[i].visible());
    if (c.check) c.check(*f);
}

// Box 137 holds "1" and is disabled, as is 140, with 141 enabled. On the form, entering tab 4 then
// focuses 141 and empties 137, while the view keeps 137's "1" and focuses nothing.
const auto disable137 = [](Frm938Controls& f) {
    f.TxtValor.setText(137, "1");
    f.TxtValor(137).setEnabled(false);
    f.TxtValor(140).setEnabled(false);
    f.TxtValor(141).setEnabled(true);
};

INSTANTIATE_TEST_SUITE_P(
    Cases, Frm938Tabs,
    testing::Values(
        TabCase{"FormTab1", FormVariant::Frm938, 1, nullptr, 300, 1039, nullptr},
        TabCase{"FormTab1SecondPanel", FormVariant::Frm938, 1,
                [](Frm938Controls& f) { f.VScroll1.setValue(15); }, 316, 1039, nullptr},
        TabCase{"FormTab2", FormVariant::Frm938, 2, nullptr, 103, 1042, nullptr},
        TabCase{"FormTab3", FormVariant::Frm938, 3, nullptr, 114, 1036, nullptr},
        TabCase{"FormTab4Box137Off", FormVariant::Frm938, 4, disable137, 141, 1037,
                [](Frm938Controls& f) { EXPECT_EQ(f.TxtValor.text(137), ""); }},
        TabCase{"FormTab5", FormVariant::Frm938, 5, nullptr, -1, 1043,
                [](Frm938Controls& f) { EXPECT_EQ(f.activeControl(), &f.TxtNombreA); }},
        TabCase{"FormTab0", FormVariant::Frm938, 0, nullptr, -1, 1041,
                [](Frm938Controls& f) { EXPECT_EQ(f.activeControl(), &f.TxtTelefono); }},
        TabCase{"ViewTab1", FormVariant::Frm938E, 1, nullptr, -1, 1039, nullptr},
        TabCase{"ViewTab4KeepsBox137", FormVariant::Frm938E, 4, disable137, -1, 1037,
                [](Frm938Controls& f) { EXPECT_EQ(f.TxtValor.text(137), "1"); }},
        TabCase{"ViewTab5", FormVariant::Frm938E, 5, nullptr, -1, 1043,
                [](Frm938Controls& f) { EXPECT_EQ(f.activeControl(), &f.TxtNombreA); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused first tab keeps the content frames hidden.
class RefusingForm : public Frm938 {
public:
    using Frm938::Frm938;
    // Always refuses the general data.
    bool ValidaContForm1() override { return false; }
};

TEST_F(Frm938Fixture, LeavingIncompleteGeneralDataKeepsTheFramesHidden) {
    RefusingForm f(platform_, state());
    f.SSTab1.setTab(3);
    f.SSTab1_GotFocus();
    // With the data refused, the content frames stay hidden and no box gets the focus.
    for (int i : {1, 2, 4, 5}) EXPECT_FALSE(f.frame1[i].visible());
    EXPECT_EQ(focusedBox(f), -1);
}

TEST_F(Frm938Fixture, InnerTabsFocusTheirFirstBox) {
    for (FormVariant v : {FormVariant::Frm938, FormVariant::Frm938E}) {
        auto f = create(v, platform_, state());
        f->SSTab1.setTab(1);
        // Each inner balance tab focuses its first box: 0 goes to 300, 1 to 331 and 2 to 461. The
        // inner tab number is kept in iTabActual.
        const std::pair<int, int> cases[] = {{0, 300}, {1, 331}, {2, 461}};
        for (auto [tab, box] : cases) {
            f->SSTab3.setTab(tab);
            f->SSTab3_GotFocus();
            EXPECT_EQ(focusedBox(*f), box);
            EXPECT_EQ(f->iTabActual, tab);
        }
        // With VScroll2 at 15, tab 1 shows its second panel, whose first box is 344.
        f->VScroll2.setValue(15);
        f->SSTab3.setTab(1);
        f->SSTab3_GotFocus();
        EXPECT_EQ(focusedBox(*f), 344);
    }
}

TEST_F(Frm938Fixture, ScrollBarsSwitchThePanels) {
    for (FormVariant v : {FormVariant::Frm938, FormVariant::Frm938E}) {
        auto f = create(v, platform_, state());
        // A value of 15 swaps in the second panel at left 1080 and top 120; a value of 1 swaps
        // back. The second panel keeps its left position while hidden.
        f->VScroll2.setValue(15);
        EXPECT_FALSE(f->Frame35.visible());
        EXPECT_TRUE(f->Frame36.visible());
        EXPECT_EQ(f->Frame36.left(), 1080);
        EXPECT_EQ(f->Frame36.top(), 120);
        f->VScroll2.setValue(1);
        EXPECT_TRUE(f->Frame35.visible());
        EXPECT_FALSE(f->Frame36.visible());
        EXPECT_EQ(f->Frame36.left(), 1080);
        f->VScroll1.setValue(15);
        EXPECT_TRUE(f->Frame34.visible());
        EXPECT_EQ(f->Frame34.left(), 1080);
        EXPECT_FALSE(f->Frame26.visible());
    }
}

// The help lines: what a move over a box or the form leaves in them.
struct HelpCase {
    const char* name;
    FormVariant variant;
    int mainTab;
    int box;             // 0: the form itself
    // Expected first help line.
    const char* first;
    const char* second;  // what the second line shows afterwards
    // Expected fore colour of both lines: kBlue for formula boxes and 0 for plain text.
    unsigned color;
};

class Frm938Help : public Frm938Fixture, public testing::WithParamInterface<HelpCase> {};

TEST_P(Frm938Help, MouseOverShowsItsLines) {
    const HelpCase& c = GetParam();
    auto f = create(c.variant, platform_, state());
    f->SSTab1.setTab(c.mainTab);
    f->VScroll1.setValue(c.box == 330 ? 15 : 1);  // 330 stands on the second panel
    // The seed shows which cases leave the second line untouched.
    f->TxtAyuda1.setText("antes");
    if (c.box) f->TxtValor(c.box).userMouseMove(0, 0, 10, 10);
    else f->userMouseMove(0, 0, 10, 10);
    EXPECT_EQ(f->TxtAyuda.text(), c.first);
    EXPECT_EQ(f->TxtAyuda1.text(), c.second);
    EXPECT_EQ(f->TxtAyuda.foreColor(), c.color);
    EXPECT_EQ(f->TxtAyuda1.foreColor(), c.color);
}

constexpr unsigned kBlue = declaration::kFormulaColor;
constexpr const char* kAmounts = "Anotar los importes en nuevos soles sin considerar centimos.";

// Formula boxes show their formula in blue. Boxes 138 and 505 fill only the first line, so "antes"
// stays. Box 330's formula runs over two lines. On tab 5 the form shows an obligation note, while
// the view shows the general amounts instruction.
INSTANTIATE_TEST_SUITE_P(
    Cases, Frm938Help,
    testing::Values(
        HelpCase{"Box113", FormVariant::Frm938, 2, 113, "c113 = c110 x TASA%", "", kBlue},
        HelpCase{"Box106", FormVariant::Frm938, 2, 106, "c106 = c100 - c101 + c103 - c105",
                 "(Si es negativo \u20180\u2019)", kBlue},
        HelpCase{"Box138KeepsSecondLine", FormVariant::Frm938, 4, 138,
                 "c138 = c504 - c127 - c128 - c129       (Si es positivo \u20180\u2019)", "antes",
                 kBlue},
        HelpCase{"Box505TrailingBlank", FormVariant::Frm938E, 4, 505, "c505 = c139 + c140 ",
                 "antes", kBlue},
        HelpCase{"Box330TwoLines", FormVariant::Frm938E, 1, 330,
                 "c330=c300+c301+c302+c304+c305+c306+c307+c308+c310+c311+c313+",
                 "c314+c315+c316+c318+c319+c321+c322+c323+c324+c325+c327-c328+c329", kBlue},
        HelpCase{"OtherBox", FormVariant::Frm938, 1, 300, kAmounts, "", 0},
        HelpCase{"FormTab5", FormVariant::Frm938, 5, 215,
                 "El registro de esta información es de caracter obligatorio",
                 "en los conceptos que le correspondan.", 0},
        HelpCase{"ViewTab5", FormVariant::Frm938E, 5, 215, kAmounts, "", 0},
        HelpCase{"FormItself", FormVariant::Frm938, 0, 0, kAmounts, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frm938Fixture, FramesShowTheInstruction) {
    Frm938 f(platform_, state());
    f.SSTab1.setTab(2);
    // Moving over a frame after a formula box puts the plain amounts instruction back, both on tab
    // 2 and on the general data tab.
    f.TxtValor(113).userMouseMove(0, 0, 1, 1);
    f.frame1[2].userMouseMove(0, 0, 1, 1);
    EXPECT_EQ(f.TxtAyuda.text(), kAmounts);
    f.TxtValor(113).userMouseMove(0, 0, 1, 1);
    f.SSTab1.setTab(0);
    f.Frame17.userMouseMove(0, 0, 1, 1);
    EXPECT_EQ(f.TxtAyuda.text(), kAmounts);
}

}  // namespace

namespace {

// Enter walks the balance sheet line by line, historical box first, and
// the last line of a panel jumps to the next panel.
TEST_F(Frm938Fixture, EnterWalksTheBalanceSheet) {
    Frm938 f(platform_, state());
    f.SSTab1.setTab(1);
    f.SSTab3.setTab(0);
    f.TxtValor(300).setFocus();
    std::vector<int> walked = {focusedBox(f)};
    for (int i = 0; i < 5; ++i) {
        // Key code 13 is Enter. Five presses from 300 reach 402, following each line's current box
        // with its historical twin.
        f.TxtValor(walked.back()).userTypeKey(13);
        walked.push_back(focusedBox(f));
    }
    EXPECT_EQ(walked, (std::vector<int>{300, 400, 301, 401, 302, 402}));
}

}  // namespace
