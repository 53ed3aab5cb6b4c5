#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/data_grid.h"

namespace core {

// A declaration as a row of the lists hands it to the openers: the sent
// list's eight columns in grid order. A registered declaration's row
// leaves the sending's columns empty.
struct DeclarationRow {
    std::string ruc{};          // DOC_ID_D
    std::string name{};         // the taxpayer's NOMBRE
    std::string periodo{};
    std::string formulario{};
    std::string orderNumber{};  // NORDEN
    std::string sentOn{};       // FEC_ENV, as the list shows it
    std::string control{};      // the sending's control number
    std::string correl{};       // the sending's CORREL
};

// The declaration of a list row's cells, in the grid's order; a column the
// list lacks reads as "".
DeclarationRow DeclarationRowOf(const std::vector<std::string>& cells);
// The declaration of a list's current row, its cells as the grid shows
// them; none on an empty list.
std::optional<DeclarationRow> CurrentDeclaration(const forms::DataGrid& grid);

// How one list shows the sent list's eight columns: each column's width
// (twips), and the captions of the order number and CORREL, which differ.
struct SentListLayout {
    std::array<int, 8> widths;
    const char* orderNumberCaption;
    const char* correlCaption;
};
// The grid columns of the sent declarations, in DeclarationRow's order.
std::vector<forms::GridColumn> SentListColumns(const SentListLayout& layout);

}  // namespace core
