/*
 * Sets the column layouts of two annex grids. In the loss grid, four zero-width key columns come
 * before a visible year and amount, under two header lines. The expense grid has eight visible
 * columns under three header lines. The non-view variant appends a ninth, zero-width country-code
 * column bound to cod_pais.
 */
#include "declaration/frm938_grids.h"

#include "platform/forms/data_grid.h"

namespace declaration {

void LossColumns(forms::DataGrid& grid) {
    // The first four columns have width 0 and pass false in their last field. Only "Año" and the
    // amount are given widths.
    grid.setColumns({{"Tip_doc_d", "Tip_doc_d", 0, "", false},
                     {"Doc_id_d", "Doc_id_d", 0, "", false},
                     {"Periodo", "Periodo", 0, "", false},
                     {"Formulario", "Formulario", 0, "", false},
                     {"Año", "Anho", 1200},
                     {"Importe de la pérdida consignada en la DDJJ anual (Sin actualización al "
                      "2000)",
                      "Importe", 4800}});
    grid.setHeadLines(2);
}

void ExpenseColumns(forms::DataGrid& grid, FormVariant variant) {
    // Only Frm938E counts as the view. It gets the accented caption "País" and no trailing
    // cod_pais column.
    const bool view = variant == FormVariant::Frm938E;
    std::vector<forms::GridColumn> columns = {
        {"Beneficiario", "Beneficiario", 2100},
        {view ? "País" : "Pais", "PAIS", 1200},
        {"Dirección", "direccion", 2100},
        {"Tipo de Doc.", "tipo_doc", 900},
        {"Nro. Documento", "nro_doc", 1200},
        {"Gastos y/o costo anual (sólo mayores a S/. 8,700). No sujeto a retención S/.",
         "No_retencion", 2100},
        {"Gastos y/o costo anual (sólo mayores a S/. 8,700). Sujeto a retención S/.",
         "retencion", 2100},
        {"Monto Retenido", "mto_retenido", 1200},
    };
    if (!view) columns.push_back({"País", "cod_pais", 0, "", false});
    grid.setColumns(std::move(columns));
    grid.setHeadLines(3);
}

}  // namespace declaration
