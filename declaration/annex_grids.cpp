// The complementary information's inner tabs and the two annex-register
// grids, on both forms; the declaration form's register buttons.
#include "declaration/annex_grids.h"

#include "core/open_forms.h"
#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/list_common.h"
#include "declaration/frm938_controls.h"
#include "platform/db/database.h"
#include "platform/forms/command_button.h"
#include "platform/forms/platform.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

constexpr const char* kLosses =
    "SELECT Tip_doc_d, Doc_id_d, Periodo, Formulario, Anho, Importe FROM F938PTCEA";
// The view lists the losses as the database returns them.
constexpr const char* kLossOrder = " ORDER BY ANHO";
// Only rows whose country is in list 976 are listed; the totals count all.
constexpr const char* kExpenses =
    "SELECT A.Beneficiario, A.cod_pais, A.direccion, A.tipo_doc, A.nro_doc,"
    " A.No_retencion, A.retencion, A.mto_retenido, substr(B.FUNCION,1,30) AS PAIS"
    " FROM F938NODOMIC AS A, PARAM AS B";
// This follows the key's WHERE clause, so it starts with AND. Its bound list number comes after
// the key's values, as withValues orders them.
constexpr const char* kExpensesFilter =
    " AND A.SEMANA=0 AND B.NUMERO=? AND B.ARGUMENTO = A.cod_pais ORDER BY A.Beneficiario";
constexpr const char* kTotals =
    "SELECT sum(No_retencion * 1) as NoRetencion, sum(Retencion * 1) as SiRetencion"
    " FROM F938NODOMIC";
// Week 0 limits the totals and the deletions to the same rows the expenses list shows.
constexpr const char* kWeekZero = " AND SEMANA=0";
constexpr const char* kDeleteLoss = "DELETE FROM F938PTCEA";
constexpr const char* kDeleteExpense = "DELETE FROM F938NODOMIC";
constexpr const char* kConfirmDelete = "¿Confirma que va a eliminar?";
constexpr const char* kTotalFormat = "###,###,###,##0";

// The key's values followed by the statement's own.
db::Params withValues(const core::DeclarationKey& key, std::initializer_list<db::Value> more) {
    db::Params params = key.values();
    params.insert(params.end(), more);
    return params;
}

}  // namespace

bool AnnexGrids::isFrm938() const { return f_.variant() == FormVariant::Frm938; }

std::string AnnexGrids::declarationRuc() const {
    // The RUC comes from the taxpayer list's first 11 characters only for a new declaration
    // (iAccion 0) on a form with that list; the view, without CmbRuc, reads TxtNumRuc.
    if (own_.CmbRuc && f_.iAccion == 0) return vb::Trim(vb::Left(own_.CmbRuc->text(), 11));
    return f_.TxtNumRuc.text();
}

void AnnexGrids::SSTab4_GotFocus() {
    // Counted first, so that SSTab4_Click can tell whether this handler ran while it fired
    // SSTab1's focus event.
    ++focusRuns_;
    forms::Platform& p = f_.platform();
    const std::string ruc = declarationRuc();
    // Both register buttons lose Default; only the tab now shown gives it back to its own button,
    // so Enter acts on the visible grid's register alone.
    if (own_.cmdPerdida) (*own_.cmdPerdida)[0].setDefault(false);
    if (own_.cmdNoDomic) (*own_.cmdNoDomic)[0].setDefault(false);
    switch (f_.SSTab4.tab()) {
        case 0:
            f_.iTabActual = 0;
            f_.TxtNombreA.setFocus();
            break;
        case 1:
            f_.iTabActual = 1;
            if (isFrm938()) f_.cboTipoSocio240.setFocus();
            else f_.TxtAccion[10].setFocus();
            break;
        case 2:
            f_.iTabActual = 2;
            bindLosses(ruc);
            p.doEvents();
            if (own_.cmdPerdida) (*own_.cmdPerdida)[0].setDefault(true);
            p.doEvents();
            break;
        case 3:
            // Arriving at the expenses tab from another tab first runs the main tab control's
            // focus handler; staying on tab 3 does not run it again.
            if (f_.iTabActual != 3) f_.SSTab1.fireGotFocus();
            f_.iTabActual = 3;
            bindExpenses(ruc);
            p.doEvents();
            if (own_.cmdNoDomic) (*own_.cmdNoDomic)[0].setDefault(true);
            p.doEvents();
            break;
        default: break;
    }
}

void AnnexGrids::bindLosses(const std::string& ruc) {
    core::AppState& s = f_.state();
    const auto key = core::DeclarationKey::current(s, ruc);
    // Only the declaration form orders the losses by year; the view keeps the database's order.
    s.gSQL = kLosses + key.where() + (isFrm938() ? kLossOrder : "");
    f_.dtaPerdidaTributaria.setRecordSource(s.gSQL, key.values());
    core::BindBase(f_.dtaPerdidaTributaria);
    core::ReloadList(f_.dtaPerdidaTributaria, f_.grdPerdidaTributaria, false);
}

void AnnexGrids::bindExpenses(const std::string& ruc) {
    core::AppState& s = f_.state();
    const auto key = core::DeclarationKey::current(s, ruc);
    s.gSQL = kExpenses + key.where("A.") + kExpensesFilter;
    // The bound values are the key's, then "976", the list whose FUNCION gives the PAIS column.
    f_.dtaNoDomiciliados.setRecordSource(s.gSQL, withValues(key, {"976"}));
    core::BindBase(f_.dtaNoDomiciliados);
    // Reloading the grid moves its row, and each move would recompute the totals; rereadExpenses
    // has them computed once.
    rereadExpenses([this] { core::ReloadList(f_.dtaNoDomiciliados, f_.grdGastos, false); });
}

template <class ReadRows>
void AnnexGrids::rereadExpenses(ReadRows&& readRows) {
    // The guard clears rereading_ even when readRows throws, so later row moves compute the totals
    // again.
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } guard{rereading_};
    rereading_ = true;
    // Reset so that the first row move during the reread computes the totals; if no row moves,
    // they are computed after reading.
    totalsToDate_ = false;
    readRows();
    rereading_ = false;
    if (!totalsToDate_) totals();
}

void AnnexGrids::totals() {
    // Marked up to date before the query; this is what lets later row moves in the same reread
    // skip the computation.
    totalsToDate_ = true;
    core::AppState& s = f_.state();
    const auto key = core::DeclarationKey::current(s, declarationRuc());
    s.gSQL = kTotals + key.where() + kWeekZero;
    db::Recordset rs = s.gDB->query(s.gSQL, key.values());
    // An empty result or a NULL sum (no week-0 rows) leaves the box blank rather than 0; 1234567
    // shows as 1,234,567.
    const auto total = [&rs](const char* column) {
        if (rs.empty() || rs[column].isNull()) return std::string();
        return vb::Format(rs[column].number(), kTotalFormat);
    };
    f_.txtTotalNoSujeto.setText(total("NoRetencion"));
    f_.txtTotalSujeto.setText(total("SiRetencion"));
}

void AnnexGrids::grdGastos_RowColChange() {
    forms::Platform& p = f_.platform();
    // Outside a reread every move recomputes the totals; inside one, only the first move does.
    if (!rereading_ || !totalsToDate_) totals();
    p.doEvents();
    if (isFrm938()) {
        // On the declaration form only the user's moves mark the declaration changed; the view
        // instead refreshes the grid.
        if (f_.grdGastos.movingByUser()) f_.setChanged();
    } else {
        f_.grdGastos.refresh();
        p.doEvents();
    }
}

// Only the user's moves mark: binding, refreshing or re-reading a list
// moves its row as well.
void AnnexGrids::grdPerdidaTributaria_RowColChange() {
    if (f_.grdPerdidaTributaria.movingByUser()) f_.setChanged();
}

// Only the user's choice of a tab runs the main tab's handler: a tab chosen
// by code brings a field to the front for a message, and the first tab's
// checks must not interrupt it with theirs.
void AnnexGrids::SSTab4_Click() {
    if (!f_.SSTab4.selectingByUser()) return;
    const int focusRunsBefore = focusRuns_;
    forms::Platform& p = f_.platform();
    p.doEvents();
    f_.SSTab1.fireGotFocus();
    // Going from one tab to the next while the headers keep the focus (a
    // click, an arrow key, Ctrl+Tab) brings no focus event, and the list of
    // the tab now shown is bound all the same.
    if (focusRuns_ == focusRunsBefore && f_.SSTab4.hasFocus()) SSTab4_GotFocus();
    if (!isFrm938()) {
        // The view brings the grid of the register shown back to the front.
        const int tab = f_.SSTab4.tab();
        if (tab == 2 || tab == 3) {
            forms::DataGrid& grid = tab == 2 ? f_.grdPerdidaTributaria : f_.grdGastos;
            p.doEvents();
            f_.SSTab1.setTab(5);
            f_.SSTab4.setTab(tab);
            grid.refresh();
            grid.setFocus();
            p.doEvents();
        }
    }
    p.doEvents();
}

bool AnnexGrids::confirmDelete() {
    // No is the default button, so pressing Enter at the question deletes nothing.
    return f_.platform().msgBox(kConfirmDelete,
                                forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2,
                                f_.caption()) == forms::vbYes;
}

void AnnexGrids::cmdPerdida_Click(int index) {
    core::AppState& s = f_.state();
    forms::DataControl& dta = f_.dtaPerdidaTributaria;
    forms::DataGrid& grid = f_.grdPerdidaTributaria;
    // Edit (1) and delete (2) need a current row; on an empty list they only restore the mouse
    // pointer.
    if ((index == 1 || index == 2) && dta.eof()) {
        f_.platform().setMousePointer(forms::vbDefault);
        return;
    }
    if (index == 2) {
        if (!confirmDelete()) {
            f_.platform().setMousePointer(forms::vbDefault);
            return;
        }
        // The delete is keyed by the row's own RUC from grid column 1 (Doc_id_d), not the form's,
        // together with the year in column 4.
        const auto key = core::DeclarationKey::current(s, grid.columnValue(1));
        s.gSQL = kDeleteLoss + key.where() + " AND ANHO=?";
        s.gDB->execute(s.gSQL, withValues(key, {grid.columnValue(4)}));
        // After a delete, only the data control is refreshed; no register opens and the focus
        // handler does not run.
        dta.refresh();
        return;
    }
    // Index 0 opens the register with mode "0" and no row data; index 1 opens it with mode "1" and
    // the current row's year and amount (columns 4 and 5).
    core::RegisterRequest request{.ruc = declarationRuc(), .mode = index == 0 ? "0" : "1"};
    if (index == 1) {
        request.field1 = grid.columnValue(4);
        request.field2 = grid.columnValue(5);
    }
    core::OpenRegister(core::Register::PerdidaEjercAnt, request);
    // Re-runs the focus handler, which on tab 2 rebinds the losses list and gives the button back
    // its Default.
    SSTab4_GotFocus();
}

void AnnexGrids::cmdNoDomic_Click(int index) {
    core::AppState& s = f_.state();
    forms::DataControl& dta = f_.dtaNoDomiciliados;
    forms::DataGrid& grid = f_.grdGastos;
    if (index == 2) {
        // gRucReg is set before the empty-list and confirmation checks, so it holds the
        // declaration's RUC even when nothing is deleted.
        s.gRucReg = declarationRuc();
        if (dta.eof() || !confirmDelete()) {
            f_.platform().setMousePointer(forms::vbDefault);
            return;
        }
        const auto key = core::DeclarationKey::current(s, s.gRucReg);
        // The expense row is found by its document type and number, grid columns 3 and 4
        // (tipo_doc, nro_doc), within week 0.
        s.gSQL = kDeleteExpense + key.where() + kWeekZero + " AND TIPO_DOC=? AND NRO_DOC=?";
        s.gDB->execute(s.gSQL, withValues(key, {grid.columnValue(3), grid.columnValue(4)}));
        rereadExpenses([&] {
            dta.refresh();
            dta.refresh();
            grid.refresh();
        });
        return;
    }
    if (index == 1 && dta.eof()) {
        f_.platform().setMousePointer(forms::vbDefault);
        return;
    }
    core::RegisterRequest request{.ruc = declarationRuc(), .mode = index == 0 ? "0" : "1"};
    if (index == 1) {
        request.field1 = grid.columnValue(3);
        request.field2 = grid.columnValue(4);
        request.beneficiary = grid.columnValue(0);
        // Column 8 is the country name cut from PARAM list 976, not the code in column 1.
        request.country = grid.columnValue(8);
        request.address = grid.columnValue(2);
        request.noRetention = grid.columnValue(5);
        request.retention = grid.columnValue(6);
        request.amountWithheld = grid.columnValue(7);
    }
    core::OpenRegister(core::Register::NoDomic, request);
    // The list is read again after the register closes, whether it opened to add or to edit, and
    // the totals are recomputed once.
    rereadExpenses([&] {
        dta.refresh();
        grid.refresh();
    });
}

// Only the declaration form marks changes from the losses grid; the view leaves that grid's
// RowColChange unset.
void Frm938Controls::wireAnnexGrids() {
    SSTab4.GotFocus = [this] { records.SSTab4_GotFocus(); };
    SSTab4.Click = [this] { records.SSTab4_Click(); };
    grdGastos.RowColChange = [this](int, int) { records.grdGastos_RowColChange(); };
    if (variant() == FormVariant::Frm938)
        grdPerdidaTributaria.RowColChange = [this](int, int) {
            records.grdPerdidaTributaria_RowColChange();
        };
}

}  // namespace declaration
