// The complementary tabs and the annex-register grids: binding, totals,
// the register buttons and their hand-over, deletions; both forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/form_contracts.h"
#include "general_data_fixture.h"

namespace {

using frm938test::AcceptingFrm938;
using frm938test::GeneralDataFixture;

// The taxpayer every test opens; rows of kOtherRuc must stay out of its lists, totals and
// deletions.
constexpr const char* kRuc = "20100070970";
constexpr const char* kOtherRuc = "20100047218";

// A register dialog that writes what the test tells it when shown.
class RegisterDouble : public core::RegisterContract {
public:
    explicit RegisterDouble(std::function<void()> action) : action_(std::move(action)) {}
    // Runs the test's action at once, as if the user filled in and closed the dialog; an empty
    // action does nothing.
    void openModal() override {
        if (action_) action_();
    }

private:
    std::function<void()> action_;
};

class AnnexGrids : public GeneralDataFixture {
protected:
    void SetUp() override {
        GeneralDataFixture::SetUp();
        // Years out of order; another taxpayer's row of the same year.
        loss(kRuc, "1998", 3000);
        loss(kRuc, "1996", 1000);
        loss(kRuc, "1997", 2000);
        loss(kOtherRuc, "1997", 9000);
        // The week-0 rows of kRuc give the expected totals: No_retencion 1000 + 300 + 5 = 1305 and
        // retencion 2500 + 700 + 0 = 3200.
        expense(kRuc, 0, "06", "20512345678", "ZETA SA", "9589", "1000", "2500");
        expense(kRuc, 0, "01", "12345678", "ALFA INC", "9249", "300", "700");
        // A country missing from list 976: counted, not listed.
        expense(kRuc, 0, "01", "87654321", "OMEGA LTD", "1111", "5", "0");
        // Another week and another taxpayer: neither listed nor counted.
        expense(kRuc, 1, "01", "12345678", "ALFA INC", "9249", "40000", "40000");
        expense(kOtherRuc, 0, "01", "11111111", "BETA", "9589", "70000", "70000");
        // Records each register the form asks for. The dialog copies onOpen when it is requested,
        // so a test must set onOpen before it clicks.
        state().formFactories.registration = [this](core::Register r) {
            openRecords.push_back(r);
            return std::make_unique<RegisterDouble>(onOpen);
        };
    }

    // Adds a loss for period 2000 of form 0938, with an empty cNumero.
    void loss(const std::string& ruc, const std::string& year, double importe) {
        base().execute(
            "INSERT INTO F938PTCEA (doc_id_d, Tip_doc_d, periodo, Formulario, Anho, Importe, "
            "cNumero) VALUES (?, 6, '2000', '0938', ?, ?, '')",
            {ruc, year, importe});
    }
    // direccion and mto_retenido are fixed at 'CALLE 1' and '10', which the hand-over test reads
    // back.
    void expense(const std::string& ruc, int semana, const std::string& typeCode,
               const std::string& numberValue, const std::string& beneficiario,
               const std::string& country, const std::string& noRet, const std::string& ret) {
        base().execute(
            "INSERT INTO F938NODOMIC (doc_id_d, Tip_doc_d, periodo, Formulario, Semana, "
            "Tipo_doc, nro_doc, beneficiario, cod_pais, direccion, No_retencion, retencion, "
            "mto_retenido, cNumero) VALUES (?, 6, '2000', '0938', ?, ?, ?, ?, ?, 'CALLE 1', ?, "
            "?, '10', '')",
            {ruc, static_cast<double>(semana), typeCode, numberValue, beneficiario, country, noRet, ret});
    }
    // Counts rows across all taxpayers, so a deletion of the wrong taxpayer's row would show.
    int countOf(const std::string& table) {
        return static_cast<int>(base().query("SELECT count(*) FROM " + table)[0].number());
    }

    // The stored declaration of kRuc with its complementary tab shown.
    std::unique_ptr<declaration::Frm938> openAt(int tab4, const std::string& ruc = kRuc) {
        // The fields are set before load, which reads them.
        auto f = std::make_unique<AcceptingFrm938>(platform_, state());
        f->iAccion = 1;
        f->sRuc = ruc;
        f->sRazon = "EMPRESA UNO S.A.";
        f->load();
        enter(*f, tab4);
        return f;
    }
    static void enter(declaration::Frm938Controls& f, int tab4) {
        // The complementary tabs sit on main tab 5.
        f.SSTab1.setTab(5);
        // The losses' tab shows with box 108.
        f.SSTab4.setTabVisible(2, true);
        f.SSTab4.setTab(tab4);
        // GotFocus is fired by hand as entering the tab would; setTab alone does not fire it.
        f.SSTab4.fireGotFocus();
    }
    // Reads column c top to bottom, as the grid shows it.
    static std::vector<std::string> columnName(const forms::DataGrid& g, int c) {
        std::vector<std::string> out;
        for (int r = 0; r < g.rowCount(); ++r) out.push_back(g.cellValue(r, c));
        return out;
    }

    // The registers the form asked for, in order.
    std::vector<core::Register> openRecords;
    // The action the next register dialog runs; empty unless a test sets it.
    std::function<void()> onOpen;
};

using Strings = std::vector<std::string>;

TEST_F(AnnexGrids, TheLossesAreListedByYear) {
    auto f = openAt(2);
    // Inserted as 1998, 1996, 1997 but listed in order, and kOtherRuc's 1997 is absent.
    EXPECT_EQ(columnName(f->grdPerdidaTributaria, 4), (Strings{"1996", "1997", "1998"}));
    EXPECT_EQ(columnName(f->grdPerdidaTributaria, 1), (Strings{kRuc, kRuc, kRuc}));
    EXPECT_EQ(f->iTabActual, 2);
    EXPECT_TRUE(f->cmdPerdida[0].isDefault());
}

TEST_F(AnnexGrids, TheViewListsTheLossesWithoutOrder) {
    auto v = viewForm();
    v->TxtNumRuc.setText(kRuc);
    enter(*v, 2);
    // The view binds without ORDER BY, so the years are sorted before comparing.
    EXPECT_EQ(v->dtaPerdidaTributaria.recordSource().find("ORDER BY"), std::string::npos);
    Strings years = columnName(v->grdPerdidaTributaria, 4);
    std::sort(years.begin(), years.end());
    EXPECT_EQ(years, (Strings{"1996", "1997", "1998"}));
}

TEST_F(AnnexGrids, TheExpensesListTheirCountryAndTotalEveryRow) {
    auto f = openAt(3);
    const forms::DataGrid& g = f->grdGastos;
    // ALFA comes before ZETA even though ZETA was inserted first. The week-1 row, kOtherRuc's row
    // and OMEGA LTD are not listed.
    EXPECT_EQ(columnName(g, 0), (Strings{"ALFA INC", "ZETA SA"}));
    EXPECT_EQ(columnName(g, 1), (Strings{"ESTADOS UNIDOS", "PERU"}));
    // Column 8 holds the country code and stays hidden.
    EXPECT_EQ(columnName(g, 8), (Strings{"9249", "9589"}));
    EXPECT_FALSE(g.column(8).visible);
    // The hidden country's row is counted.
    EXPECT_EQ(f->txtTotalNoSujeto.text(), "1,305");
    EXPECT_EQ(f->txtTotalSujeto.text(), "3,200");
    EXPECT_TRUE(f->cmdNoDomic[0].isDefault());
    EXPECT_FALSE(f->cmdPerdida[0].isDefault());
    EXPECT_EQ(f->iTabActual, 3);
}

// Reading the list computes the totals once; a row the user moves to reads
// them again.
TEST_F(AnnexGrids, EveryRowChangeOfTheUserReadsTheTotals) {
    auto f = openAt(3);
    expense(kRuc, 0, "01", "55555555", "NUEVO", "1111", "1", "2");
    // The new row (1 and 2) is not counted until the user moves to a row.
    EXPECT_EQ(f->txtTotalSujeto.text(), "3,200");
    forms::selectRow(f->grdGastos, 1);
    // 3200 + 2 and 1305 + 1.
    EXPECT_EQ(f->txtTotalSujeto.text(), "3,202");
    EXPECT_EQ(f->txtTotalNoSujeto.text(), "1,306");
}

TEST_F(AnnexGrids, WithoutExpensesTheTotalsAreEmpty) {
    base().execute("DELETE FROM F938NODOMIC");
    auto f = openAt(3);
    // Stale text that an empty list must clear instead of leaving.
    f->txtTotalSujeto.setText("x");
    enter(*f, 3);
    EXPECT_EQ(f->grdGastos.rowCount(), 0);
    EXPECT_EQ(f->txtTotalSujeto.text(), "");
    EXPECT_EQ(f->txtTotalNoSujeto.text(), "");
}

TEST_F(AnnexGrids, TotalsFollowAddingAndDeletingTheLastExpense) {
    base().execute("DELETE FROM F938NODOMIC WHERE doc_id_d=?", {kRuc});
    auto f = openAt(3);
    onOpen = [this] { expense(kRuc, 0, "01", "12345678", "ALFA INC", "9249", "1234", "5"); };
    // Add sets mode "0" and the RUC before it opens the dialog, then rebinds the list and totals
    // the one new row.
    forms::click(f->cmdNoDomic[0]);
    EXPECT_EQ(openRecords, (std::vector<core::Register>{core::Register::NoDomic}));
    EXPECT_EQ(state().gModoReg, "0");
    EXPECT_EQ(state().gRucReg, kRuc);
    EXPECT_EQ(f->grdGastos.rowCount(), 1);
    EXPECT_EQ(f->txtTotalNoSujeto.text(), "1,234");
    EXPECT_EQ(f->txtTotalSujeto.text(), "5");

    // Yes to the deletion prompt removes the only row, and both totals go back to empty text.
    platform_.answerNext(forms::vbYes);
    forms::click(f->cmdNoDomic[2]);
    EXPECT_EQ(f->grdGastos.rowCount(), 0);
    EXPECT_EQ(f->txtTotalNoSujeto.text(), "");
    EXPECT_EQ(f->txtTotalSujeto.text(), "");
}

TEST_F(AnnexGrids, ModifyHandsTheCurrentRowOver) {
    auto f = openAt(3);
    // Row 1 is ZETA SA. Its fields are copied into the state before the dialog opens, which onOpen
    // checks through the mode.
    forms::selectRow(f->grdGastos, 1);
    onOpen = [this] { EXPECT_EQ(state().gModoReg, "1"); };
    forms::click(f->cmdNoDomic[1]);
    const core::AppState& s = state();
    EXPECT_EQ(s.gRucReg, kRuc);
    EXPECT_EQ(s.gCampo1Reg, "06");
    EXPECT_EQ(s.gCampo2Reg, "20512345678");
    EXPECT_EQ(s.gBeneficiarioReg, "ZETA SA");
    EXPECT_EQ(s.gPaisReg, "9589");
    EXPECT_EQ(s.gDireccionReg, "CALLE 1");
    EXPECT_EQ(s.gNoRetencionReg, "1000");
    EXPECT_EQ(s.gRetencionReg, "2500");
    EXPECT_EQ(s.gMtoRetenidoReg, "10");

    enter(*f, 2);
    // Row 2 of the losses, sorted by year, is 1998 with 3000.
    forms::selectRow(f->grdPerdidaTributaria, 2);
    forms::click(f->cmdPerdida[1]);
    EXPECT_EQ(openRecords, (std::vector<core::Register>{core::Register::NoDomic,
                                                              core::Register::PerdidaEjercAnt}));
    EXPECT_EQ(s.gModoReg, "1");
    EXPECT_EQ(s.gCampo1Reg, "1998");
    EXPECT_EQ(s.gCampo2Reg, "3000");
}

TEST_F(AnnexGrids, AddingALossBindsTheListAgain) {
    auto f = openAt(2);
    // 1995 must come first after the dialog closes, which shows the list was bound again.
    onOpen = [this] { loss(kRuc, "1995", 50); };
    forms::click(f->cmdPerdida[0]);
    EXPECT_EQ(state().gModoReg, "0");
    EXPECT_EQ(columnName(f->grdPerdidaTributaria, 4), (Strings{"1995", "1996", "1997", "1998"}));
}

TEST_F(AnnexGrids, AnEmptyListModifiesAndDeletesNothing) {
    base().execute("DELETE FROM F938PTCEA");
    base().execute("DELETE FROM F938NODOMIC");
    auto f = openAt(2);
    state().gModoReg = "x";
    // On an empty list, modify and delete must restore the default pointer, open no register and
    // ask nothing.
    for (forms::CommandButton* b : {&f->cmdPerdida[1], &f->cmdPerdida[2]}) {
        platform_.setMousePointer(forms::vbHourglass);
        b->fireClick();
        EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);
    }
    enter(*f, 3);
    for (forms::CommandButton* b : {&f->cmdNoDomic[1], &f->cmdNoDomic[2]}) {
        platform_.setMousePointer(forms::vbHourglass);
        b->fireClick();
        EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);
    }
    EXPECT_TRUE(openRecords.empty());
    EXPECT_TRUE(platform_.messages().empty());
    EXPECT_EQ(state().gModoReg, "x");
}

TEST_F(AnnexGrids, DeletingALossRemovesThatYearOfThisTaxpayerOnly) {
    auto f = openAt(2);
    forms::selectRow(f->grdPerdidaTributaria, 1);   // 1997
    // The first answer is No, so the table keeps its four rows.
    platform_.answerNext(forms::vbNo);
    forms::click(f->cmdPerdida[2]);
    EXPECT_EQ(countOf("F938PTCEA"), 4);
    const forms::MessageRecord& m = platform_.lastMessage();
    EXPECT_EQ(m.prompt, "¿Confirma que va a eliminar?");
    EXPECT_EQ(m.buttons(), forms::vbYesNo);
    EXPECT_EQ(m.icon(), forms::vbQuestion);
    EXPECT_EQ(m.defaultButton(), 2);   // No
    EXPECT_EQ(m.title, "938 Declaración Pago Anual Impuesto a la Renta");

    platform_.answerNext(forms::vbYes);
    // Then Yes deletes kRuc's 1997 only.
    forms::click(f->cmdPerdida[2]);
    EXPECT_EQ(columnName(f->grdPerdidaTributaria, 4), (Strings{"1996", "1998"}));
    EXPECT_EQ(countOf("F938PTCEA"), 3);   // the other taxpayer's 1997 stays
}

TEST_F(AnnexGrids, DeletingAnExpenseRemovesItsDocumentInWeekZeroOnly) {
    auto f = openAt(3);
    forms::selectRow(f->grdGastos, 0);   // ALFA INC, "01" 12345678
    platform_.answerNext(forms::vbYes);
    forms::click(f->cmdNoDomic[2]);
    EXPECT_EQ(state().gRucReg, kRuc);
    EXPECT_EQ(columnName(f->grdGastos, 0), (Strings{"ZETA SA"}));
    // Five rows minus the week-0 ALFA row; the no-retention total drops to 1305 - 300 = 1005.
    EXPECT_EQ(countOf("F938NODOMIC"), 4);   // week 1 keeps its row
    EXPECT_EQ(f->txtTotalNoSujeto.text(), "1,005");
}

// The list row's RUC may carry the column's padding: the grids, the totals
// and the deletion take it without.
TEST_F(AnnexGrids, APaddedRucListsTotalsAndDeletesTheTaxpayersRows) {
    // The RUC carries two trailing spaces.
    auto f = openAt(2, std::string(kRuc) + "  ");
    EXPECT_EQ(columnName(f->grdPerdidaTributaria, 4), (Strings{"1996", "1997", "1998"}));
    enter(*f, 3);
    EXPECT_EQ(columnName(f->grdGastos, 0), (Strings{"ALFA INC", "ZETA SA"}));
    EXPECT_EQ(f->txtTotalNoSujeto.text(), "1,305");
    forms::selectRow(f->grdGastos, 0);
    platform_.answerNext(forms::vbYes);
    forms::click(f->cmdNoDomic[2]);
    // Only the selected week-0 row is gone, the same as with an unpadded RUC.
    EXPECT_EQ(countOf("F938NODOMIC"), 4);
}

TEST_F(AnnexGrids, TheThirdTabRunsTheMainTabsHandlerOnlyWhenComingFromElsewhere) {
    auto f = openAt(0);
    // Counts runs of the main tab's focus handler.
    int times = 0;
    f->SSTab1.GotFocus = [&times] { ++times; };
    // The focus handler alone: choosing a tab by code also clicks it.
    f->SSTab4.Click = nullptr;
    f->SSTab4.setTab(3);
    f->SSTab4.fireGotFocus();
    // Entering tab 3 from tab 0 runs the handler once. Focusing tab 3 again does not, and passing
    // through tab 2 makes the next entry run it again.
    EXPECT_EQ(times, 1);
    f->SSTab4.fireGotFocus();
    EXPECT_EQ(times, 1);
    f->SSTab4.setTab(2);
    f->SSTab4.fireGotFocus();
    f->SSTab4.setTab(3);
    f->SSTab4.fireGotFocus();
    EXPECT_EQ(times, 2);
}

// The main tab's handler gives SSTab4 the focus; on the expenses' tab that
// runs the main tab's handler once more inside, and the list is bound.
TEST_F(AnnexGrids, EnteringTheComplementaryTabOnTheExpenses) {
    auto f = openAt(0);
    f->SSTab4.Click = nullptr;
    f->SSTab4.setTab(3);
    f->SSTab1.setTab(5);
    // Starts from iTabActual 0; afterward it must read 3.
    f->iTabActual = 0;
    ASSERT_NE(f->activeControl(), &f->SSTab4);
    f->SSTab1.fireGotFocus();
    EXPECT_EQ(f->activeControl(), &f->SSTab4);
    EXPECT_EQ(f->iTabActual, 3);
    EXPECT_EQ(f->grdGastos.rowCount(), 2);
    EXPECT_EQ(f->txtTotalSujeto.text(), "3,200");
    // After binding, the handler leaves the pointer at its default.
    EXPECT_EQ(platform_.mousePointer(), forms::vbDefault);
}

// A tab chosen by code (to show a field for a message) runs no handler.
TEST_F(AnnexGrids, OnlyTheUsersTabChoiceRunsTheMainTabsHandler) {
    auto f = openAt(0);
    int times = 0;
    f->SSTab1.GotFocus = [&times] { ++times; };
    f->SSTab4.setTab(1);
    EXPECT_EQ(times, 0);
    forms::selectTab(f->SSTab4, 0);
    // selectTab acts as the user would, so at least one run follows.
    EXPECT_GE(times, 1);
}

TEST_F(AnnexGrids, TheFirstTabsFocus) {
    auto f = openAt(1);
    // Tab 1 gives the focus to cboTipoSocio240 on the form and to TxtAccion[10] on the view.
    EXPECT_EQ(f->activeControl(), &f->cboTipoSocio240);
    EXPECT_EQ(f->iTabActual, 1);
    auto v = viewForm();
    v->TxtNumRuc.setText(kRuc);
    enter(*v, 1);
    EXPECT_EQ(v->activeControl(), &v->TxtAccion[10]);
}

TEST_F(AnnexGrids, MovingThroughTheListsMarksTheDeclaration) {
    auto f = openAt(2);
    // Cleared so that only the row move can set it.
    f->AlgunCambio = false;
    forms::selectRow(f->grdPerdidaTributaria, 2);
    EXPECT_TRUE(f->AlgunCambio);
    enter(*f, 3);
    f->AlgunCambio = false;
    forms::selectRow(f->grdGastos, 1);
    EXPECT_TRUE(f->AlgunCambio);
}

// Binding, refreshing and re-reading a list move its current row too; only
// the user's moves mark the declaration, so leaving asks nothing.
TEST_F(AnnexGrids, ListsMovedByCodeLeaveTheDeclarationUnmarked) {
    auto f = std::make_unique<AcceptingFrm938>(platform_, state());
    f->load();
    // A new declaration takes its RUC from the CmbRuc list, not from sRuc.
    f->CmbRuc.setListIndex(item(f->CmbRuc, kRuc));
    f->AlgunCambio = false;
    for (int tab : {2, 3, 2}) {
        enter(*f, tab);
        EXPECT_FALSE(f->AlgunCambio) << "entering tab " << tab;
    }
    ASSERT_EQ(f->grdPerdidaTributaria.rowCount(), 3);
    ASSERT_EQ(f->grdGastos.rowCount(), 2);
    // Refreshing both data controls and setting a row by code must leave the mark alone.
    f->dtaPerdidaTributaria.refresh();
    f->dtaNoDomiciliados.refresh();
    f->grdGastos.setRow(1);
    EXPECT_FALSE(f->AlgunCambio) << "refresh";
    // A register closing re-reads its list.
    forms::click(f->cmdPerdida[0]);
    enter(*f, 3);
    forms::click(f->cmdNoDomic[0]);
    EXPECT_EQ(openRecords.size(), 2u);
    EXPECT_FALSE(f->AlgunCambio) << "register closed";
}

TEST_F(AnnexGrids, ValidatingWithTheLossesShownLeavesTheDeclarationUnmarked) {
    auto f = openAt(2);
    EXPECT_FALSE(f->AlgunCambio);
    // The FrmConsist dialog is unloaded as soon as it opens.
    platform_.onModal("FrmConsist", [](forms::Form& consist) { consist.unload(); });
    forms::click(f->CmdValidar);
    EXPECT_FALSE(f->AlgunCambio);
    platform_.clearMessages();
    // Cancel must not ask about changes, since nothing was marked.
    forms::click(f->CmdCancelar);
    for (const std::string& prompt : platform_.prompts())
        EXPECT_EQ(prompt.find("ha sido modificada"), std::string::npos) << prompt;
}

TEST_F(AnnexGrids, ANewDeclarationTakesItsRucFromTheTaxpayerList) {
    auto f = std::make_unique<AcceptingFrm938>(platform_, state());
    f->load();
    f->CmbRuc.setListIndex(item(f->CmbRuc, kRuc));
    enter(*f, 2);
    // kRuc's three losses, bound through the RUC chosen in the list.
    EXPECT_EQ(f->grdPerdidaTributaria.rowCount(), 3);
}

TEST_F(AnnexGrids, TheViewReadsWithoutButtonsOrMark) {
    auto v = viewForm();
    v->TxtNumRuc.setText(kRuc);
    enter(*v, 3);
    // The view's expense grid has 8 columns, while the form's has at least 9, counting the hidden
    // code column.
    EXPECT_EQ(v->grdGastos.columnCount(), 8);
    EXPECT_EQ(v->grdGastos.column(1).caption, "País");
    EXPECT_EQ(v->txtTotalSujeto.text(), "3,200");
    v->bCambio = false;
    forms::selectRow(v->grdGastos, 1);
    // Row moves in the view leave bCambio alone, and its losses grid has no row-change handler.
    EXPECT_FALSE(v->bCambio);
    EXPECT_FALSE(v->grdPerdidaTributaria.RowColChange);
}

TEST_F(AnnexGrids, TheViewsClickBringsTheGridShownToTheFront) {
    auto v = viewForm();
    v->TxtNumRuc.setText(kRuc);
    enter(*v, 2);
    v->SSTab4.setTab(0);
    // The user's choice of the losses tab keeps the main tab on 5 and binds the list.
    forms::selectTab(v->SSTab4, 2);
    EXPECT_EQ(v->SSTab1.tab(), 5);
    EXPECT_EQ(v->SSTab4.tab(), 2);
    EXPECT_EQ(v->SSTab1.helpContextID(), 1043);   // the main tab's handler ran
    EXPECT_EQ(v->grdPerdidaTributaria.rowCount(), 3);
}

}  // namespace
