// The two declaration forms as their design builds them, without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "declaration/frm938.h"
#include "declaration/frm938e.h"
#include "declaration/box_catalogue.h"
#include "platform/forms/design.h"
#include "platform/forms/label.h"
#include "tests/support/app_fixture.h"

namespace {

using declaration::Frm938;
using declaration::Frm938E;
using Frm938Design = test_support::AppFixture<>;

// Where a control stands: its container ("" the form) and the tab of a tab
// control container.
struct Place {
    // Control name as findControl takes it.
    const char* name;
    // Array index, or -1 for a control that is not in an array.
    int index;
    // Expected container text as containerOf builds it; "" is the form itself.
    const char* container;
    // Expected tab of a tab-control container; -1 skips the tab check.
    int tab;
};

// Gives "name(index)" for an array container and the bare name otherwise, so frame1 at index 1
// gives "frame1(1)". A control with no container gives "".
std::string containerOf(const forms::Control& c) {
    const forms::Control* k = c.container();
    if (!k) return "";
    return k->index() >= 0 ? k->name() + "(" + std::to_string(k->index()) + ")" : k->name();
}

// A missing control stops the test at the ASSERT, because the later checks would dereference it.
void expectPlaces(const forms::Form& form, const std::vector<Place>& places) {
    for (const Place& p : places) {
        const forms::Control* c = form.findControl(p.name, p.index);
        ASSERT_NE(c, nullptr) << p.name << "(" << p.index << ")";
        EXPECT_EQ(containerOf(*c), p.container) << p.name << "(" << p.index << ")";
        if (p.tab >= 0) {
            EXPECT_EQ(c->containerTab(), p.tab) << p.name << "(" << p.index << ")";
        }
    }
}

// The tree both forms share.
const std::vector<Place> kSharedPlaces = {
    {"SSTab1", -1, "", -1},
    {"SSTab2", -1, "SSTab1", 0},
    {"Frame11", -1, "SSTab2", 0},
    {"Frame17", -1, "SSTab2", 0},
    {"TxtNumRuc", -1, "Frame11", -1},
    {"TxtTelefono", -1, "Frame11", -1},
    {"Frame15", -1, "SSTab2", 1},
    {"Frame8", -1, "SSTab2", 1},
    {"Frame12", -1, "SSTab2", 1},
    {"Frame14", -1, "SSTab2", 1},
    {"Frame19", -1, "SSTab2", 2},
    {"Frame21", -1, "SSTab2", 2},
    {"Frame20", -1, "SSTab2", 2},
    {"Frame23", -1, "Frame20", -1},
    {"Frame22", -1, "Frame20", -1},
    {"Frame28", -1, "Frame20", -1},
    {"Frame29", -1, "Frame28", -1},
    {"OptZona", 1, "Frame29", -1},
    {"CmdZona1", -1, "Frame29", -1},
    {"TxtUbigeo", -1, "Frame29", -1},
    {"Label1", 9, "Frame15", -1},
    {"Label1", 13, "Frame28", -1},
    {"SSTab3", -1, "SSTab1", 1},
    {"frame1", 1, "SSTab3", 0},
    {"frame1", 6, "SSTab3", 1},
    {"frame1", 7, "SSTab3", 2},
    {"Frame26", -1, "frame1(1)", -1},
    {"Frame34", -1, "frame1(1)", -1},
    {"VScroll1", -1, "frame1(1)", -1},
    {"Frame35", -1, "frame1(6)", -1},
    {"Frame36", -1, "frame1(6)", -1},
    {"VScroll2", -1, "frame1(6)", -1},
    {"frame1", 2, "SSTab1", 2},
    {"frame1", 3, "SSTab1", 3},
    {"frame1", 4, "SSTab1", 4},
    {"FormaDePagoVXD1", -1, "frame1(4)", -1},
    {"SSTab4", -1, "SSTab1", 5},
    {"frame1", 5, "SSTab4", 0},
    {"frame1", 8, "SSTab4", 1},
    {"Frame2", -1, "SSTab4", 2},
    {"Frame3", -1, "SSTab4", 3},
    {"FraSoc00", -1, "frame1(8)", -1},
    {"fraSoc01", -1, "FraSoc00", -1},
    {"fraSoc05", -1, "FraSoc00", -1},
    {"HScrollSocios", -1, "frame1(8)", -1},
    {"grdPerdidaTributaria", -1, "Frame2", -1},
    {"grdGastos", -1, "Frame3", -1},
    {"txtTotalSujeto", -1, "Frame3", -1},
    {"TxtAyuda", -1, "", -1},
    {"TxtAyuda1", -1, "", -1},
    {"CmdGrabar", -1, "", -1},
    {"CmdCancelar", -1, "", -1},
};

// Boxes and the container each stands in.
struct BoxPlace {
    // Inclusive range of box numbers.
    int first, last;
    // Container name as containerOf builds it; "" here means the range is not checked, not that it
    // stands on the form.
    const char* container;
};
// Box ranges and their containers. The 255-259 range is left unchecked through its empty
// container. Numbers inside a range that are not in TxtValor are skipped, so ranges may span gaps.
const BoxPlace kBoxPlaces[] = {
    {300, 315, "Frame26"},  {400, 415, "Frame26"},  {316, 330, "Frame34"},
    {416, 430, "Frame34"},  {331, 342, "Frame35"},  {431, 442, "Frame35"},
    {344, 358, "Frame36"},  {444, 458, "Frame36"},  {461, 493, "frame1(7)"},
    {100, 113, "frame1(2)"}, {150, 150, "frame1(2)"}, {114, 136, "frame1(3)"},
    {500, 501, "frame1(3)"}, {504, 504, "frame1(3)"}, {137, 146, "frame1(4)"},
    {180, 180, "frame1(4)"}, {505, 505, "frame1(4)"}, {0, 4, "frame1(8)"},
    {240, 244, "frame1(8)"}, {245, 254, "fraSoc01"}, {255, 259, ""},
    {260, 264, "fraSoc03"},  {265, 269, "fraSoc04"},
};

// A template so that both Frm938 and Frm938E, each with its own TxtValor array, can be checked
// with the same table.
template <class F>
void expectBoxPlaces(F& form) {
    for (const BoxPlace& p : kBoxPlaces)
        for (int n = p.first; n <= p.last; ++n) {
            if (!form.TxtValor.exists(n) || !*p.container) continue;
            EXPECT_EQ(containerOf(form.TxtValor(n)), p.container) << "box " << n;
        }
}

TEST_F(Frm938Design, ControlsStandInTheirContainersAndTabs) {
    // The form's own controls beyond the shared tree are the RUC combo, the validate button and
    // the two grid buttons.
    Frm938 form(platform, state());
    expectPlaces(form, kSharedPlaces);
    expectPlaces(form, {{"CmbRuc", -1, "Frame11", -1},
                        {"CmdValidar", -1, "", -1},
                        {"cmdPerdida", 2, "Frame2", -1},
                        {"cmdNoDomic", 0, "Frame3", -1}});
    expectBoxPlaces(form);
}

// The view shares the whole tree and adds Frame18 with the two order-number boxes and the control
// number. The form's own controls must be absent both as single controls (-1) and as index 0 of an
// array.
TEST_F(Frm938Design, ViewStandsAsTheFormWithoutItsOwnControls) {
    Frm938E view(platform, state());
    expectPlaces(view, kSharedPlaces);
    expectPlaces(view, {{"Frame18", -1, "SSTab2", 0},
                        {"TxtNumOrdenE", 0, "Frame18", -1},
                        {"TxtNumOrdenE", 1, "Frame18", -1},
                        {"TxtControl", -1, "Frame11", -1}});
    expectBoxPlaces(view);
    for (const char* absent : {"CmbRuc", "CmdValidar", "cmdPerdida", "cmdNoDomic"})
        for (int i : {-1, 0})
            EXPECT_EQ(view.findControl(absent, i), nullptr) << absent;
}

// Only the view has a close box: the form is left through "&Salir".
TEST_F(Frm938Design, OnlyTheViewHasACloseBox) {
    Frm938 form(platform, state());
    Frm938E view(platform, state());
    // Only controlBox() is compared; how the form is closed is not exercised here.
    EXPECT_FALSE(form.controlBox());
    EXPECT_TRUE(view.controlBox());
}

// The captions of the labels standing in a container, in row order.
std::vector<std::string> labelsIn(const forms::Form& f, const char* container) {
    // Matches containers by name only, so all frame1(i) count as "frame1". Captions come in the
    // order controls() yields them.
    std::vector<std::string> out;
    for (const forms::Control* c : f.controls())
        if (c->kind() == forms::ControlKind::Label && c->container() &&
            c->container()->name() == container)
            out.push_back(static_cast<const forms::Label*>(c)->caption());
    return out;
}

TEST_F(Frm938Design, ViewKeepsTheSharedCaptionsBesideItsOwn) {
    Frm938 form(platform, state());
    Frm938E view(platform, state());
    using Captions = std::vector<std::string>;
    // The fourth caption is the box number shown beside the phone.
    const Captions taxpayer = {"RUC :", "Razón Social :", "Teléfono :", "028"};
    EXPECT_EQ(labelsIn(form, "Frame11"), taxpayer);
    // The view shows the same four captions followed by its own control-number caption.
    Captions viewTaxpayer = taxpayer;
    viewTaxpayer.push_back("Nro. Control :");
    EXPECT_EQ(labelsIn(view, "Frame11"), viewTaxpayer);
    EXPECT_EQ(labelsIn(view, "Frame18"), (Captions{"004", "-"}));
    for (const forms::Form* f : {static_cast<const forms::Form*>(&form),
                                 static_cast<const forms::Form*>(&view)}) {
        // The streamed list.front() is evaluated only when the expectation fails, which happens
        // only when the list is non-empty.
        const auto list = forms::design::problems(*f);
        EXPECT_TRUE(list.empty()) << f->name() << ": " << list.front();
    }
}

// The design states of a new form and of the view.
TEST_F(Frm938Design, StartStates) {
    Frm938 form(platform, state());
    // Gives 0 or 1 for the selected option and -1 when neither is set; if both were set it reports
    // 0.
    const auto selected = [](forms::ControlArray<forms::OptionButton>& a) {
        return a[0].value() ? 0 : a[1].value() ? 1 : -1;
    };
    EXPECT_EQ(selected(form.OptRectifica), 0);
    EXPECT_EQ(selected(form.OptAgraria), 0);
    EXPECT_EQ(selected(form.OptTipoCont), 0);
    EXPECT_EQ(selected(form.OptConvEstab), 0);
    EXPECT_EQ(selected(form.OptDomiciliado), 1);
    EXPECT_EQ(selected(form.OptLeyAmazonia), -1);
    EXPECT_EQ(selected(form.OptUbicAmazonia), -1);
    EXPECT_EQ(selected(form.OptDomFiscal), -1);
    EXPECT_EQ(selected(form.OptZona), -1);
    EXPECT_TRUE(form.SSTab2.tabVisible(2));
    // These four start disabled with the grey back colour 0xC0C0C0, while TxtOfReg starts enabled
    // and white.
    for (forms::TextBox* t : {&form.TxtBaseLegal, &form.TxtNumOrdenF2847, &form.TxtNumOrdenF2561,
                              &form.TxtUbigeo}) {
        EXPECT_FALSE(t->enabled()) << t->name();
        EXPECT_EQ(t->backColor(), 0xC0C0C0u) << t->name();
    }
    EXPECT_EQ(form.MkePeriodo.backColor(), 0xC0C0C0u);
    EXPECT_EQ(form.MkePeriodo.mask(), "##/##/####");
    EXPECT_EQ(form.TxtOfReg.backColor(), 0xFFFFFFu);
    EXPECT_TRUE(form.TxtOfReg.enabled());
    EXPECT_FALSE(form.CmdZona1.enabled());
    EXPECT_FALSE(form.TxtNumOrden.enabled());
    EXPECT_TRUE(form.TxtAyuda.locked());
    EXPECT_FALSE(form.TxtAyuda1.tabStop());
    EXPECT_EQ(form.VScroll1.min(), 1);
    EXPECT_EQ(form.VScroll1.value(), 1);
    EXPECT_EQ(form.VScroll2.value(), 1);
    // A maximum of 4 lets the scroll bar reach each of the five partners, 0 to 4, laid out in the
    // tab-order test.
    EXPECT_EQ(form.HScrollSocios.max(), 4);
    // Each balance panel pair starts on its first panel: Frame26 and Frame35 are shown, and
    // Frame34 and Frame36 are hidden.
    EXPECT_TRUE(form.Frame26.visible());
    EXPECT_FALSE(form.Frame34.visible());
    EXPECT_TRUE(form.Frame35.visible());
    EXPECT_FALSE(form.Frame36.visible());
    EXPECT_EQ(form.frame1[1].name(), "frame1");
}

TEST_F(Frm938Design, ViewIsReadOnlyByItsDesign) {
    Frm938E view(platform, state());
    // Text boxes are locked and grey rather than disabled, so their contents can still be read and
    // selected.
    for (forms::TextBox* t : {&view.TxtNumRuc, &view.TxtRazon, &view.TxtTelefono, &view.TxtControl,
                              &view.TxtNombreA, &view.TxtNombreN, &view.txtApellidoRL,
                              &view.txtNombreRL, &view.TxtActFijAmazonia, &view.TxtOfReg,
                              &view.TxtFicha, &view.TxtFolio, &view.TxtAsiento, &view.TxtAccion[10],
                              &view.TxtAccion[14]}) {
        EXPECT_TRUE(t->locked()) << t->name();
        EXPECT_EQ(t->backColor(), 0xC0C0C0u) << t->name();
    }
    for (forms::TextBox* t : {&view.TxtBaseLegal, &view.TxtNumOrdenF2847, &view.TxtNumOrdenF2561,
                              &view.TxtUbigeo})
        EXPECT_FALSE(t->enabled()) << t->name();
    for (forms::ComboBox* c : {&view.cboTipoSocio240, &view.CmbTipDoc249, &view.cboPais262,
                               &view.cboTipDocRepLegal, &view.CmbZona})
        EXPECT_TRUE(c->locked()) << c->name();
    // Both buttons of every option array are disabled on the view; the stored answers are set by
    // code, not by the user.
    for (auto* a : {&view.OptAgraria, &view.OptTipoCont, &view.OptConvEstab, &view.OptDomiciliado,
                    &view.OptLeyAmazonia, &view.OptUbicAmazonia, &view.OptDomFiscal, &view.OptZona,
                    &view.OptRectifica})
        for (int i = 0; i < 2; ++i) EXPECT_FALSE((*a)[i].enabled()) << (*a)[i].name();
    EXPECT_TRUE(view.OptConvEstab[0].value());
    EXPECT_TRUE(view.OptRectifica[0].value());
    EXPECT_FALSE(view.OptAgraria[0].value());
    EXPECT_FALSE(view.OptDomiciliado[1].value());
    for (forms::MaskedEdit* m : {&view.MkePeriodo, &view.MaskEdBox1, &view.MaskEdBox10})
        EXPECT_FALSE(m->enabled()) << m->name();
    // The view's order-number pair takes 8 and 2 characters and stays white.
    EXPECT_EQ(view.TxtNumOrdenE[0].maxLength(), 8);
    EXPECT_EQ(view.TxtNumOrdenE[1].maxLength(), 2);
    EXPECT_EQ(view.TxtNumOrdenE[0].backColor(), 0xFFFFFFu);
    EXPECT_EQ(view.TxtControl.maxLength(), 8);
}

// Every box the user sees has its number beside it and, on the amount
// tabs, a caption; the hidden code holders have none.
TEST_F(Frm938Design, VisibleBoxesCarryTheirNumbers) {
    Frm938 form(platform, state());
    // Boxes 0 to 4 have no number label and are skipped after the lookup. Hidden boxes need no
    // labels.
    for (int n : declaration::boxIndexes()) {
        const bool hidden = !form.TxtValor(n).visible();
        const forms::Control* number = form.findControl("lblCas" + std::to_string(n));
        if (n < 5) continue;
        if (hidden) {
            EXPECT_FALSE(form.TxtValor(n).visible()) << n;
            continue;
        }
        EXPECT_NE(number, nullptr) << "box " << n;
        // 501 shares the line of 116.
        const bool amounts = (n >= 100 && n <= 180) || (n >= 300 && n <= 358) ||
                             (n >= 461 && n <= 505 && n != 501);
        if (amounts) {
            EXPECT_NE(form.findControl("lblCap" + std::to_string(n)), nullptr) << n;
        }
    }
}

TEST_F(Frm938Design, BoxListIsExactlyTheBoxesOfTheArray) {
    const std::vector<int16_t>& list = declaration::boxList();
    // No box twice.
    std::set<int> listControl(list.begin(), list.end());
    EXPECT_EQ(listControl.size(), list.size());
    std::set<int> boxes;
    // Boxes 0 to 4 are kept out, as they are not in boxList.
    for (int n : declaration::boxIndexes())
        if (n > 4) boxes.insert(n);
    EXPECT_EQ(listControl, boxes);
    // The list opens with the first balance boxes; 303 does not exist.
    const std::vector<int> expectedStart = {300, 301, 302, 304};
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(),
                           declaration::boxList().begin()));
    // The unsorted parts the save relies on.
    const auto pos = [](int n) {
        return std::find(declaration::boxList().begin(), declaration::boxList().end(),
                         n) -
               declaration::boxList().begin();
    };
    // The save depends on exact positions: box 100 at 123 and box 201 at 157. It also depends on
    // the relative orders checked below, such as 215 right after 226.
    EXPECT_EQ(pos(100), 123);
    EXPECT_EQ(pos(201), 157);
    EXPECT_LT(pos(150), pos(110));
    EXPECT_LT(pos(505), pos(141));
    EXPECT_LT(pos(205), pos(204));
    EXPECT_EQ(pos(215), pos(226) + 1);
    EXPECT_EQ(declaration::boxList().back(), 269);
}

// Tab from box 300 walks the panel line by line, historical box first.
TEST_F(Frm938Design, TabWalksTheBalanceSheetLineByLine) {
    Frm938 form(platform, state());
    form.SSTab1.setTab(1);
    form.SSTab3.setTab(0);
    // 25 steps from box 300 cover 13 lines of two boxes each, 26 entries in all.
    form.TxtValor(300).setFocus();
    std::vector<int> walked = {300};
    for (int i = 0; i < 25; ++i) {
        form.focusNext();
        const forms::Control* c = form.activeControl();
        ASSERT_NE(c, nullptr);
        walked.push_back(c->name() == "TxtValor" ? c->index() : -1);
    }
    std::vector<int> expected;
    // Each line holds the current box n followed by its historical twin n+100. Numbers 303, 309
    // and 312 have no box on this panel.
    for (int n : {300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313, 314, 315}) {
        expected.push_back(n);
        expected.push_back(n + 100);
    }
    EXPECT_EQ(walked, expected);
}

// The partners in their order: type, name, document, number, birth date
// for each partner, then country, percentage and date since.
TEST_F(Frm938Design, PartnersInTheirTabOrder) {
    // Five partners with five controls each, then the same five partners with four controls each:
    // 45 controls whose tab indexes must rise strictly.
    Frm938 form(platform, state());
    std::vector<const forms::Control*> order;
    for (int k = 0; k < 5; ++k) {
        order.push_back(&form.cboTipoSocio(k));
        order.push_back(&form.TxtAccion[10 + k]);
        order.push_back(&form.CmbTipDoc(k));
        order.push_back(&form.TxtValor(250 + k));
        order.push_back(&form.MaskEdBox(1 + k));
    }
    for (int k = 0; k < 5; ++k) {
        order.push_back(&form.cboPais(k));
        order.push_back(&form.txtPais[k]);
        order.push_back(&form.TxtValor(265 + k));
        order.push_back(&form.MaskEdBox(6 + k));
    }
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1]->tabIndex(), order[i]->tabIndex())
            << order[i - 1]->name() << " before " << order[i]->name();
}

TEST_F(Frm938Design, EachOptionArrayAloneInItsContainer) {
    Frm938 form(platform, state());
    // Compares each option button with every other control, so any foreign option button sharing
    // its container fails with that container's name.
    for (const forms::Control* c : form.controls()) {
        // The payment control's cash and cheque are one choice of its own.
        if (c->kind() != forms::ControlKind::OptionButton || c->container() == &form.FormaDePagoVXD1)
            continue;
        for (const forms::Control* o : form.controls())
            if (o->kind() == forms::ControlKind::OptionButton &&
                o->container() == c->container()) {
                EXPECT_EQ(o->name(), c->name()) << "in " << containerOf(*c);
            }
    }
}

}  // namespace
