#include "core/frm_consultas.h"

#include "core/app_state.h"
#include "core/consultas_referencia.h"
#include "core/listas_comun.h"
#include "core/ventana_geometria.h"
#include "platform/forms/platform.h"

namespace core {

namespace {

// What both dialogs share: a fixed dialog border without boxes, the grid
// fed by Dta1 from the database file, "&Salir", and the focus on the grid
// at each activation.
void Preparar(forms::Form& frm, forms::DataControl& dta, forms::DataGrid& grid,
              forms::CommandButton& salir) {
    frm.setBorderStyle(3);
    frm.setControlBox(false);
    frm.setMinButton(false);
    frm.setMaxButton(false);
    dta.setVisible(false);
    grid.setDataSource(&dta);
    salir.setCaption("&Salir");
    salir.Click = [&frm, &dta] {
        dta.close();
        frm.unload();
    };
    frm.Activate = [&grid] {
        if (grid.enabled()) grid.setFocus();
    };
}

// Runs the selection; an empty list disables the grid.
void Llenar(forms::DataControl& dta, forms::DataGrid& grid, const ConsultaSql& consulta) {
    if (consulta.sql.empty()) {  // no list for this menu option
        grid.setEnabled(false);
        return;
    }
    EnlazarBase(dta);
    dta.setRecordSource(consulta.sql, consulta.params);
    dta.refresh();
    if (dta.recordCount() == 0) {
        grid.setEnabled(false);
    } else {
        dta.moveLast();
        dta.moveFirst();
    }
}

}  // namespace

FrmConsultas::FrmConsultas(forms::Platform& platform) : Form(platform, "FrmConsultas") {
    setCaption("Consultas");
    Preparar(*this, Dta1, grdBancos, CmdSalir);
    grdBancos.move(300, 225, 6315, 2910);
    CmdSalir.move(5310, 3240, 1305, 375);
    Load = [this] { Form_Load(); };
}

void FrmConsultas::Form_Load() {
    setHeight(4140);
    setWidth(7065);
    CentrarForm(*this);
    platform().setMousePointer(forms::vbHourglass);
    const ListaReferencia lista = ListaConsultas(app().gOpcionMenu);
    setCaption(lista.caption);
    grdBancos.setColumns({{lista.cabecera0, "codigo", 870}, {lista.cabecera1, "descrip", 4845}});
    Llenar(Dta1, grdBancos, lista.consulta);
    grdBancos.refresh();
    platform().setMousePointer(forms::vbDefault);
}

FrmConsFac::FrmConsFac(forms::Platform& platform) : Form(platform, "FrmConsFac") {
    setCaption("Factores de Actualización");
    Preparar(*this, Dta1, grdBancos, CmdSalir);
    grdBancos.move(255, 120, 4260, 3475);
    grdBancos.setColumns({{"Mes", "peri", 1725, kFormatoMes}, {"Factor", "Factor", 1995, kFormatoFactor}});
    CmdSalir.move(3180, 3730, 1305, 375);
    Load = [this] { Form_Load(); };
}

void FrmConsFac::Form_Load() {
    setHeight(4710);
    setWidth(4890);
    CentrarForm(*this);
    platform().setMousePointer(forms::vbHourglass);
    setCaption("Factores de Actualización");
    Llenar(Dta1, grdBancos, SqlFactores());
    grdBancos.refresh();
    Dta1.refresh();
    grdBancos.refresh();
    platform().doEvents();
    platform().setMousePointer(forms::vbDefault);
}

}  // namespace core
