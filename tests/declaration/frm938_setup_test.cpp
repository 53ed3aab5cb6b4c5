// The declaration form's set-up, activation, click and the opener.
#include <gtest/gtest.h>

#include "core/open_forms.h"
#include "frm938_fixture.h"
#include "platform/vb/strings.h"

namespace {

using declaration::Frm938;
using frm938test::Frm938Fixture;

// Adds nothing to the fixture; it only gives the plain set-up tests a suite name of their own.
class Frm938SetUp : public Frm938Fixture {};

// Each warning prompt must begin with this text; the check uses rfind from position 0, so a match
// later in the prompt does not count.
const char* const kWarningStart = "Ud. no ha actualizado el parámetro de números indice";

// The price index and the menu option decide the lock and the warning.
struct IndexCase {
    const char* name;
    // When null, decemberIndex is never called and the form opens without the row; "0" is a real
    // row whose value is zero, and it must not lock.
    const char* indexText;  // nullptr: no "200012" row
    int menuOption;
    // Zero opens a new declaration with an empty RUC and name; any other value opens the stored
    // one of EMPRESA UNO S.A.
    int action;
    bool locked;
    // What state().gIndiceDic2000 must hold after opening; for example, the text "  102.5 " must
    // read as 102.5 despite its surrounding spaces.
    double index;
};

class Frm938Index : public Frm938Fixture, public testing::WithParamInterface<IndexCase> {};

// Only NewWithoutIndex locks: action 0, menu option 0 and no row; the same missing row with menu
// option 1 or with action 1 leaves the form open.
TEST_P(Frm938Index, LocksAndWarnsOnlyANewDeclarationWithoutTheRow) {
    const IndexCase& c = GetParam();
    if (c.indexText) decemberIndex(c.indexText);
    state().gOpcionMenu = c.menuOption;
    auto f = openForm(c.action, c.action ? "20100070970" : "", c.action ? "EMPRESA UNO S.A." : "");
    // bIndiceDic2000 records whether the index was found, so it is always the negation of the
    // lock.
    EXPECT_EQ(f->bIndiceDic2000, !c.locked);
    EXPECT_EQ(f->SSTab1.enabled(), !c.locked);
    EXPECT_EQ(f->SSTab2.enabled(), !c.locked);
    EXPECT_EQ(f->CmdValidar.enabled(), !c.locked);
    EXPECT_EQ(f->CmdGrabar.enabled(), !c.locked);
    EXPECT_EQ(f->CmdCancelar.isDefault(), c.locked);
    EXPECT_DOUBLE_EQ(state().gIndiceDic2000.toDouble(), c.index);
    // Opening must neither count as a user change nor leave the loading flag set, in any case.
    EXPECT_FALSE(f->AlgunCambio);
    EXPECT_FALSE(f->bCargando);
    EXPECT_EQ(state().gEstadoProceso, 0);
    EXPECT_FALSE(state().gEnviada);

    // Messages raised while opening are dropped, so only the activations' warnings are counted.
    platform_.clearMessages();
    // Two activations check that the warning repeats each time rather than showing once.
    f->fireActivate();
    f->fireActivate();
    const auto warnings = platform_.messages();
    if (c.locked) {
        ASSERT_EQ(warnings.size(), 2u);  // at every activation
        for (const auto& m : warnings) {
            EXPECT_EQ(m.prompt.rfind(kWarningStart, 0), 0u);
            EXPECT_NE(m.prompt.find("consulte nuestra pagina web: " +
                                    std::string(Frm938::kWebAddress)),
                      std::string::npos);
            EXPECT_EQ(m.icon(), forms::vbExclamation);
            EXPECT_EQ(m.title, "938 Declaración Pago Anual Impuesto a la Renta");
        }
    } else {
        EXPECT_TRUE(warnings.empty());
    }
}

// The last lambda names each instance after its case, so a failure reads as
// Cases/Frm938Index.NewWithoutIndex.
INSTANTIATE_TEST_SUITE_P(
    Cases, Frm938Index,
    testing::Values(IndexCase{"NewWithIndex", "  102.5 ", 0, 0, false, 102.5},
                    IndexCase{"NewWithoutIndex", nullptr, 0, 0, true, 0},
                    IndexCase{"NewWithIndexZero", "0", 0, 0, false, 0},
                    IndexCase{"StoredWithoutIndex", nullptr, 1, 1, false, 0},
                    IndexCase{"NewFromAnotherMenuWithoutIndex", nullptr, 1, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frm938SetUp, NewDeclarationListsTaxpayersAndZones) {
    decemberIndex("100");
    // Set before opening so the test can show that the form clears a location code left over by
    // another window.
    state().gUbigeo = "150101";
    auto f = openForm(0);
    ASSERT_EQ(f->CmbRuc.listCount(), 2);
    // The RUC is padded to 18 characters, 11 digits plus 7 spaces, so the name starts at the 19th.
    EXPECT_EQ(f->CmbRuc.list(0), "20100047218       EMPRESA DOS S.A.");
    EXPECT_TRUE(f->CmbRuc.visible());
    EXPECT_FALSE(f->TxtNumRuc.visible());
    EXPECT_FALSE(f->TxtRazon.enabled());
    EXPECT_EQ(f->CmbRuc.left(), 900);
    EXPECT_EQ(f->CmbRuc.top(), 310);
    // Zones by key, no blank item, the code pushed out of sight at the end.
    ASSERT_EQ(f->CmbZona.listCount(), 3);
    // Each zone item is the name, 100 spaces, then the two-digit key, so vb::Right(item, 2)
    // recovers the key; the third item's key is "07".
    EXPECT_EQ(f->CmbZona.list(0), "AREQUIPA" + std::string(100, ' ') + "01");
    EXPECT_EQ(vb::Right(f->CmbZona.list(2), 2), "07");
    // Partner lists start with the blank item.
    EXPECT_EQ(f->cboTipoSocio240.list(0), std::string(75, ' '));
    EXPECT_EQ(f->cboPais264.listCount(), 3);
    EXPECT_EQ(f->CmbTipDoc245.listCount(), 3);
    EXPECT_FALSE(f->frame1[1].visible());
    EXPECT_FALSE(f->frame1[5].visible());
    EXPECT_FALSE(f->Label1[9].enabled());
    EXPECT_FALSE(f->MkePeriodo.enabled());
    EXPECT_EQ(f->FormaDePagoVXD1.formapago(), "X");
    EXPECT_FALSE(f->SSTab4.tabVisible(2));
    EXPECT_EQ(f->VScroll1.max(), 15);
    EXPECT_EQ(f->VScroll2.largeChange(), 15);
    // A location code another window left behind never reaches this form.
    EXPECT_EQ(state().gUbigeo, "");
    f->fireActivate();
    EXPECT_EQ(f->TxtUbigeo.text(), "");
    // A new declaration focuses the taxpayer combo; a stored one focuses TxtTelefono instead.
    EXPECT_EQ(f->activeControl(), &f->CmbRuc);
}

TEST_F(Frm938SetUp, StoredDeclarationSelectsWhatTheLoadLeft) {
    decemberIndex("100");
    bool loadingOnLoad = false;
    // The fixture runs fakeLoad while the form loads; capturing bCargando proves the loading flag
    // is on during it.
    fakeLoad = [&](Frm938& f) {
        loadingOnLoad = f.bCargando;
        // Box 209's zone key "07" must select item 2 of the zone combo; boxes 241 and 260 likewise
        // select partner type "02" and country "9249".
        f.TxtValor.setText(209, "07");
        f.TxtValor.setText(241, "02");
        f.TxtValor.setText(260, "9249");
        f.TxtValor.setText(113, "1500");
        f.sValor113 = "1500";
        // A stability agreement leaves box 113 to the user: its stored text
        // stands whatever the rate would give.
        f.sResp804 = "1";
        f.sResp803 = "0";
        f.sResp811 = " 0 ";
        f.sResp805 = "0";
        // Neither agrarian answer stands, as after "No Domiciliado".
        f.OptAgraria[0].setValue(false);
        f.MkePeriodo.setEnabled(true);
        // Set during the load, this location code survives into TxtUbigeo on activation, unlike
        // one set before a new declaration opens.
        state().gUbigeo = "160101";
    };
    auto f = openForm(1, "20100070970", "EMPRESA UNO S.A.");
    EXPECT_TRUE(loadingOnLoad);
    EXPECT_EQ(f->TxtNumRuc.text(), "20100070970");
    EXPECT_FALSE(f->CmbRuc.visible());
    EXPECT_TRUE(f->frame1[1].visible());
    EXPECT_EQ(vb::Right(f->CmbZona.text(), 2), "07");
    EXPECT_EQ(f->CmbZona.listIndex(), 2);
    EXPECT_EQ(vb::Left(f->cboTipoSocio241.text(), 2), "02");
    EXPECT_EQ(vb::Left(f->cboPais260.text(), 4), "9249");
    EXPECT_EQ(f->cboPais261.listIndex(), -1);  // an empty box selects nothing
    EXPECT_EQ(vb::Left(f->cboTipoSocio240.text(), 2), "");
    EXPECT_TRUE(f->OptTipoCont[0].value());
    EXPECT_TRUE(f->OptConvEstab[1].value());
    EXPECT_TRUE(f->OptZona[0].value());
    EXPECT_TRUE(f->CmdZona1.enabled());
    EXPECT_TRUE(f->OptRectifica[0].value());
    EXPECT_FALSE(f->MkePeriodo.enabled());
    // Disabled and painted light grey (0xC0C0C0).
    EXPECT_EQ(f->MkePeriodo.backColor(), 0xC0C0C0u);
    EXPECT_FALSE(f->Label1[9].enabled());
    EXPECT_EQ(f->TxtValor.text(113), "1500");
    EXPECT_FALSE(f->AlgunCambio);
    // Opening a stored declaration puts its RUC in the status bar.
    EXPECT_EQ(statusBar().numdoc(), "20100070970");
    f->fireActivate();
    EXPECT_EQ(f->activeControl(), &f->TxtTelefono);
    EXPECT_EQ(f->TxtUbigeo.text(), "160101");
}

TEST_F(Frm938SetUp, StoredAnswerEqualToTheDesignStillRunsItsHandling) {
    decemberIndex("100");
    // The stored answer "0" matches the option already selected; its Click handling must still run
    // exactly once, with index 0.
    fakeLoad = [](Frm938& f) { f.sResp804 = "0"; };
    std::vector<int> clicks;
    // Built by hand rather than through openForm, so the Click handler can be hooked before load
    // runs.
    auto f = std::make_unique<Frm938>(platform_, state());
    f->iAccion = 1;
    f->sRuc = "20100070970";
    f->sRazon = "EMPRESA UNO S.A.";
    // The stored answers are applied from TxtRazon's Change handler, so they arrive while load
    // fills in the name.
    f->TxtRazon.Change = [&] { fakeLoad(*f); };
    f->OptConvEstab.Click = [&](int i) { clicks.push_back(i); };
    f->load();
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(Frm938SetUp, EmptyNameStillLoads) {
    decemberIndex("100");
    int loads = 0;
    fakeLoad = [&](Frm938&) { ++loads; };
    // Even with an empty name, the stored boxes load exactly once.
    auto f = openForm(1, "20100070970", "");
    EXPECT_EQ(loads, 1);
}

TEST_F(Frm938SetUp, ClickOnANewDeclarationBlanksTheStatusBar) {
    decemberIndex("100");
    auto f = openForm(0);
    f->sRuc = "20100070970";
    f->sRazon = "EMPRESA UNO S.A.";
    // The bar already shows a taxpayer, so the click on a new declaration must actively blank it.
    core::ActualizaBarraEstado("20100070970", "EMPRESA UNO S.A.", "2000", "0938");
    f->userClick();
    EXPECT_EQ(statusBar().numdoc(), "");
    EXPECT_EQ(statusBar().razonsocial(), "");

    auto g = openForm(1, "20100047218", "EMPRESA DOS S.A.");
    // On a stored declaration, the click refills the RUC from the form even after the bar was
    // cleared.
    core::ActualizaBarraEstado("", "", "2000", "0938");
    g->userClick();
    EXPECT_EQ(statusBar().numdoc(), "20100047218");
}

TEST_F(Frm938SetUp, OpenerShowsTheFormModally) {
    decemberIndex("100");
    // The opener builds the form through this factory, so this lambda decides which form instance
    // is shown.
    state().formFactories.Frm938 = [this]() -> std::unique_ptr<core::Frm938Contract> {
        return std::make_unique<Frm938>(platform_, state());
    };
    std::string wasSeen;
    // Runs while the form is modal; capturing the RUC and name there proves they were filled
    // before it was shown.
    platform_.onModalAs<Frm938>("Frm938", [&](Frm938& f) {
        wasSeen = f.TxtNumRuc.text() + "|" + f.TxtRazon.text();
    });
    // Action 1 opens the stored declaration for this RUC and name.
    core::AbrirDeclaracion(1, {"20100070970", "EMPRESA UNO S.A."});
    EXPECT_EQ(wasSeen, "20100070970|EMPRESA UNO S.A.");
}

}  // namespace
