#pragma once
#include <span>
#include <string>

namespace annexes {

// One row of the box-103 or box-105 assistant: the box it stores, the page
// of FrmAnexo103 it stands on (1 or 2; always 1 for FrmAnexo105), the index
// of its label in lbl117, its description and its legal basis (nullptr for
// the closing row "Otros").
struct DetailRow {
    int boxNumber;
    int pageNumber;
    int label;
    const char* description;
    const char* legalBasis;
};

// The 26 additions of box 103 (boxes 520-545) and the 7 deductions of box
// 105 (boxes 546-552), in row order.
std::span<const DetailRow> Annex103Rows();
std::span<const DetailRow> Annex105Rows();

// A row's label: the description, and the legal basis on a line of its own.
std::string TextRow(const DetailRow& row);

}  // namespace annexes
