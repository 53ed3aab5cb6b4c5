/*
 * Holds two read-only list dialogs that share one layout and one fill routine. FrmConsultas asks
 * QueryList, keyed by gOpcionMenu, for the caption, the two column headers and the query.
 * FrmConsFac uses the factor query with fixed columns. Both bind the hidden data control Dta1 to
 * the base, set its record source, refresh it and then refresh the grid. &Salir closes Dta1 before
 * unloading. On activation the grid takes the focus only while it is enabled, that is, only when
 * the list returned rows.
 */
#include "core/frm_consultas.h"

#include "core/app_state.h"
#include "core/reference_queries.h"
#include "core/list_common.h"
#include "core/window_geometry.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"

namespace core {

namespace {

using forms::design::kSame;
using forms::design::Row;

const forms::design::Window kQueriesWindow{
    .caption = "Consultas", .width = 7065, .height = 4140,
    .borderStyle = forms::vbFixedDialog, .controlBox = false, .minButton = false,
    .maxButton = false, .showInTaskbar = false};

const Row kFrmConsultas[] = {
//   name         idx  container  tab  left   top  width height tabIx caption
    {"Dta1",       -1, "",         -1, kSame, kSame, kSame, kSame, 0, nullptr, {.visible = false}},
    {"grdBancos",  -1, "",         -1,  300,  225, 6315, 2910,   1},
    {"CmdSalir",   -1, "",         -1, 5310, 3240, 1305,  375,   2, "&Salir"},
};

const forms::design::Window kConsFacWindow{
    .caption = "Factores de Actualización", .width = 4890, .height = 4710,
    .borderStyle = forms::vbFixedDialog, .controlBox = false, .minButton = false,
    .maxButton = false, .showInTaskbar = false};

const Row kFrmConsFac[] = {
//   name         idx  container  tab  left   top  width height tabIx caption
    {"Dta1",       -1, "",         -1, kSame, kSame, kSame, kSame, 0, nullptr, {.visible = false}},
    {"grdBancos",  -1, "",         -1,  255,  120, 4260, 3475,   1},
    {"CmdSalir",   -1, "",         -1, 3180, 3730, 1305,  375,   2, "&Salir"},
};

// Runs the selection; an empty list disables the grid.
void fillList(forms::DataControl& dta, forms::DataGrid& grid, const SqlQuery& query) {
    if (query.sql.empty()) {  // no list for this menu option
        grid.setEnabled(false);
        return;
    }
    // The base is bound before the record source is set, so the query runs against the program's
    // database.
    BindBase(dta);
    dta.setRecordSource(query.sql, query.params);
    dta.refresh();
    // With no rows the grid is disabled, which also keeps Activate from giving it the focus.
    if (dta.recordCount() == 0) {
        grid.setEnabled(false);
    } else {
        // Visiting the last record and coming back leaves the first record current.
        dta.moveLast();
        dta.moveFirst();
    }
}

}  // namespace

FrmConsultas::FrmConsultas(forms::Platform& platform) : Form(platform, "FrmConsultas") {
    forms::design::apply(*this, kQueriesWindow, kFrmConsultas);
    // The grid reads from Dta1. Its columns are set at load, because the headers depend on the
    // chosen list.
    grdBancos.setDataSource(&Dta1);

    Load = [this] { Form_Load(); };
    Activate = [this] {
        if (grdBancos.enabled()) grdBancos.setFocus();
    };
    CmdSalir.Click = [this] {
        Dta1.close();
        unload();
    };
}

void FrmConsultas::Form_Load() {
    setHeight(4140);
    setWidth(7065);
    // Size is set back to the design values (4140 high, 7065 wide) before the form is centred.
    CentrarForm(*this);
    platform().setMousePointer(forms::vbHourglass);
    // gOpcionMenu must be set before the form loads. A list whose query is empty leaves the grid
    // disabled.
    const ReferenceList list = QueryList(app().gOpcionMenu);
    setCaption(list.caption);
    // The widths 870 and 4845 add up to 5715, which fits inside the grid's width of 6315.
    grdBancos.setColumns({{list.header0, "codigo", 870}, {list.header1, "descrip", 4845}});
    fillList(Dta1, grdBancos, list.sqlQuery);
    grdBancos.refresh();
    platform().setMousePointer(forms::vbDefault);
}

FrmConsFac::FrmConsFac(forms::Platform& platform) : Form(platform, "FrmConsFac") {
    forms::design::apply(*this, kConsFacWindow, kFrmConsFac);
    grdBancos.setDataSource(&Dta1);
    // Fixed columns with their own display formats: 1725 plus 1995 is 3720, inside the grid's
    // 4260.
    grdBancos.setColumns(
        {{"Mes", "peri", 1725, kMonthFormat}, {"Factor", "Factor", 1995, kFactorFormat}});

    Load = [this] { Form_Load(); };
    Activate = [this] {
        if (grdBancos.enabled()) grdBancos.setFocus();
    };
    CmdSalir.Click = [this] {
        Dta1.close();
        unload();
    };
}

void FrmConsFac::Form_Load() {
    setHeight(4710);
    setWidth(4890);
    CentrarForm(*this);
    platform().setMousePointer(forms::vbHourglass);
    setCaption("Factores de Actualización");
    fillList(Dta1, grdBancos, SqlFactors());
    // The grid is redrawn, then Dta1 re-runs its query and the grid is redrawn again. Pending
    // events are processed so the grid paints before the hourglass is cleared.
    grdBancos.refresh();
    Dta1.refresh();
    grdBancos.refresh();
    platform().doEvents();
    platform().setMousePointer(forms::vbDefault);
}

}  // namespace core
