/*
 * Helpers shared by the declaration list forms. They bind a data control, reload a list on
 * activation, return to a remembered row, read the grid's current row and report errors.
 */
#include "core/list_common.h"

#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/platform.h"
#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"

namespace core {

void ShowListError(const vb::RuntimeError& e) {
    forms::Platform& p = *app().platform;
    p.msgBox(vb::DescribeError(e) + "\n" + vb::Str(e.number), forms::vbOKOnly, "Error");
    p.setMousePointer(forms::vbDefault);
}

void BindBase(forms::DataControl& dta) {
    AppState& s = app();
    // The connection is used only when it exists and is open; otherwise the control opens the file
    // by name.
    if (s.gDB && s.gDB->isOpen())
        dta.setDatabase(*s.gDB);
    else
        dta.setDatabaseName(s.gBaseDatos);
}

void ReloadList(forms::DataControl& dta, forms::DataGrid& grid, bool focus) {
    dta.refresh();
    // Only a list with rows walks to its end and back. An empty one goes straight to the enabled
    // check.
    if (dta.recordCount() > 0) {
        dta.moveLast();
        dta.moveFirst();
        dta.refresh();
        grid.refresh();
    }
    if (grid.enabled()) {
        dta.refresh();
        grid.refresh();
        if (focus) grid.setFocus();
    }
}

void GoToRememberedRow(forms::DataControl& dta, int position) {
    if (dta.recordCount() == 0) return;
    // Positions count from 0. For example, 4 with only 3 rows is not moved to.
    if (position < dta.recordCount()) dta.moveTo(position);
}

std::vector<std::string> CurrentRow(const forms::DataGrid& grid) {
    std::vector<std::string> cells;
    const int r = grid.row();
    // A negative row means the grid has no current row, so the result is an empty list.
    if (r < 0) return cells;
    for (int c = 0; c < grid.columnCount(); ++c) cells.push_back(grid.cellText(r, c));
    return cells;
}

}  // namespace core
