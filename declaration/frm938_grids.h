#pragma once
#include "declaration/box_catalogue.h"

namespace forms { class DataGrid; }

namespace declaration {

// The columns of the two annex-register grids, bound by field name; the
// code reads them by position, so the order is binding. The view lists the
// non-domiciled expenses without the country code, its column 1 "País".
void LossColumns(forms::DataGrid& grid);
void ExpenseColumns(forms::DataGrid& grid, FormVariant variant);

}  // namespace declaration
