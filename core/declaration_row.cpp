/*
 * Turns a list row's cells into a DeclarationRow and builds the sent list's grid columns, both in
 * one fixed column order. kFields maps each grid position to a member, so cell c lands in the
 * member kFields[c].
 */
#include "core/declaration_row.h"

#include <cstddef>

#include "core/list_common.h"

namespace core {

namespace {

// The fields of DeclarationRow in grid order.
constexpr std::array<std::string DeclarationRow::*, 8> kFields{
    &DeclarationRow::ruc,         &DeclarationRow::name,   &DeclarationRow::periodo,
    &DeclarationRow::formulario,  &DeclarationRow::orderNumber, &DeclarationRow::sentOn,
    &DeclarationRow::control,     &DeclarationRow::correl,
};

}  // namespace

DeclarationRow DeclarationRowOf(const std::vector<std::string>& cells) {
    DeclarationRow row;
    // The loop stops at the smaller of eight and the number of cells. Extra cells are dropped and
    // missing ones stay empty; for example, four cells fill ruc through formulario.
    for (std::size_t c = 0; c < kFields.size() && c < cells.size(); ++c) row.*kFields[c] = cells[c];
    return row;
}

std::optional<DeclarationRow> CurrentDeclaration(const forms::DataGrid& grid) {
    const std::vector<std::string> cells = CurrentRow(grid);
    if (cells.empty()) return std::nullopt;
    return DeclarationRowOf(cells);
}

std::vector<forms::GridColumn> SentListColumns(const SentListLayout& layout) {
    const auto& w = layout.widths;
    return {{"RUC", "doc_id_d", w[0]},
            {"Razón Social", "Nombre", w[1]},
            {"Periodo", "Periodo", w[2]},
            {"Formulario", "Formulario", w[3]},
            {layout.orderNumberCaption, "norden", w[4]},
            {"Fecha Env.", "fec_env", w[5], "dd/mm/yyyy"},
            {"Control", "Control", w[6]},
            {layout.correlCaption, "Correl", w[7]}};
}

}  // namespace core
