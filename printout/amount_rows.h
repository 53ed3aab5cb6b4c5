#pragma once
#include <span>
#include <string>
#include <string_view>

#include "declaration/box_catalogue.h"
#include "printout/page_cursor.h"

namespace printout {

// The three forms of the amount row that pages 1 to 3 draw.
enum class RowForm {
    TwoColumns,       // label, historic box and amount, adjusted box and amount
    NarrowOneColumn,  // label, box and amount, ending at 8500
    WideOneColumn,    // label across the page, box and amount at its right end
};

// Where a row departs from its form: its label elsewhere or bold, or
// steps of its own between the label's frame and the box number.
struct RowStyle {
    int labelX = 0;  // 0: the form's
    bool boldLabel = false;
    std::span<const Step> afterLabel = {};
};

// A balance-sheet row of the two-column form.
struct BalanceRow {
    const char* label;
    int historic;
    int adjusted;
};

// Draws one amount row: every text plain at the body size on the cursor's
// text line, every frame from its frame top 270 down. `box2` is the
// adjusted box of the two-column form (unused by the others). The row does
// not move the cursor: its caller advances it.
void amountRow(PageCursor& c, RowForm form, std::string_view label, int box, int box2,
               const RowStyle& style = {});

// The box number as the row prints it: the box's stored code, three
// digits ("028", "300").
inline std::string boxNumberText(int box) { return declaration::boxCode(box); }

// The head of a balance-sheet block (assets, liabilities, equity): the
// title and the two value columns in three cells two lines high, the dates
// on the second line. Moves the cursor down by 540, to the first row.
void balanceHead(PageCursor& c, std::string_view title);

}  // namespace printout
