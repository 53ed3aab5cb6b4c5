/*
 * Functions the list forms call around their data controls and grids. They attach the database,
 * refresh and refocus a list, go back to a saved position, copy the current row's cells and show a
 * failure.
 */
#include "core/listas_comun.h"

#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/platform.h"
#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"

namespace core {

void MostrarErrorLista(const vb::RuntimeError& e) {
    forms::Platform& p = *app().platform;
    p.msgBox(vb::DescribeError(e) + "\n" + vb::Str(e.number), forms::vbOKOnly, "Error");
    p.setMousePointer(forms::vbDefault);
}

void EnlazarBase(forms::DataControl& dta) {
    AppState& s = app();
    // A closed or absent gDB makes the control open gBaseDatos itself.
    if (s.gDB && s.gDB->isOpen())
        dta.setDatabase(*s.gDB);
    else
        dta.setDatabaseName(s.gBaseDatos);
}

void RecargarLista(forms::DataControl& dta, forms::DataGrid& grid, bool enfocar) {
    dta.refresh();
    // The move to the last row and back happens only when there is at least one row.
    if (dta.recordCount() > 0) {
        dta.moveLast();
        dta.moveFirst();
        dta.refresh();
        grid.refresh();
    }
    if (grid.enabled()) {
        dta.refresh();
        grid.refresh();
        if (enfocar) grid.setFocus();
    }
}

void IrAFilaRecordada(forms::DataControl& dta, int posicion) {
    if (dta.recordCount() == 0) return;
    // For example, posicion 2 in a list of 5 rows makes the third row current. Posicion 5 in a
    // list of 5 rows is not moved to.
    if (posicion < dta.recordCount()) dta.moveTo(posicion);
}

std::vector<std::string> FilaActual(const forms::DataGrid& grid) {
    std::vector<std::string> fila;
    const int r = grid.row();
    // With no current row (row below 0) no cell is read.
    if (r < 0) return fila;
    for (int c = 0; c < grid.columnCount(); ++c) fila.push_back(grid.cellText(r, c));
    return fila;
}

}  // namespace core
