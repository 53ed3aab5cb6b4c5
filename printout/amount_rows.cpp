#include "printout/amount_rows.h"

#include <span>
#include <string>

#include "printout/amount_cell.h"
#include "printout/page_cursor.h"

namespace printout {

namespace {

constexpr int kRowHeight = 270;

// What a cell of the row shows.
enum class Content { Label, Number, Amount, Number2, Amount2 };

// One cell: its text at X, then its frame from x1 to x2.
struct Cell {
    Content content;
    int x;
    int x1, x2;
};

const Cell kTwoColumns[] = {
    {Content::Label, 300, 150, 6000},   {Content::Number, 6050, 6000, 6400},
    {Content::Amount, 6500, 6400, 8500}, {Content::Number2, 8550, 8500, 8900},
    {Content::Amount2, 9000, 8900, 11000},
};
const Cell kNarrowOneColumn[] = {
    {Content::Label, 300, 150, 6000},
    {Content::Number, 6050, 6000, 6400},
    {Content::Amount, 6500, 6400, 8500},
};
// The box and amount frames are drawn over the right end of the label's.
const Cell kWideOneColumn[] = {
    {Content::Label, 300, 150, 11000},
    {Content::Number, 8550, 8500, 8900},
    {Content::Amount, 9000, 8900, 11000},
};

std::span<const Cell> cellsOf(RowForm form) {
    switch (form) {
        case RowForm::TwoColumns: return kTwoColumns;
        case RowForm::NarrowOneColumn: return kNarrowOneColumn;
        case RowForm::WideOneColumn: break;
    }
    return kWideOneColumn;
}

// The head of a balance block after its title: the three cells from the
// frame top down two lines, the dates a line lower.
const Step kBalanceHead[] = {
    frameAt(150, 0, 6000, 2 * kRowHeight),
    textAt(6400, 0, "Valor Histórico"),
    frameAt(6000, 0, 8500, 2 * kRowHeight),
    textAt(9000, 0, "Valor Ajustado"),
    frameAt(8500, 0, 11000, 2 * kRowHeight),
    down(kRowHeight),
    textAt(6250, 0, "Al 31 Dic. de 2000"),
    textAt(8750, 0, "Al 31 Dic. de 2000"),
    down(kRowHeight),
};

}  // namespace

void amountRow(PageCursor& c, RowForm form, std::string_view label, int box, int box2,
               const RowStyle& style) {
    for (const Cell& cell : cellsOf(form)) {
        const bool isLabel = cell.content == Content::Label;
        // Each amount is built just before its text, so a failing cell
        // leaves the row's earlier commands sent.
        std::string text;
        switch (cell.content) {
            case Content::Label: text = label; break;
            case Content::Number: text = boxNumberText(box); break;
            case Content::Amount: text = amountCell(c.job, box); break;
            case Content::Number2: text = boxNumberText(box2); break;
            case Content::Amount2: text = amountCell(c.job, box2); break;
        }
        const int x = isLabel && style.labelX ? style.labelX : cell.x;
        c.text(x, 0, std::move(text), isLabel && style.boldLabel);
        c.frame(cell.x1, 0, cell.x2, kRowHeight);
        if (isLabel) c.draw(style.afterLabel);
    }
}

void balanceHead(PageCursor& c, std::string_view title) {
    c.text(2600, 0, std::string(title));
    c.draw(kBalanceHead);
}

}  // namespace printout
