#pragma once
#include <array>
#include <span>

namespace printout {

// One row of an assistant's annex section: its box and its text lines as
// they print (up to four; unused lines are null). These are not the
// assistants' captions: the page words and splits them its own way.
struct AnnexRow {
    int box;
    std::array<const char*, 4> lines;
};

// Section I: the box-103 additions, boxes 520 to 545.
std::span<const AnnexRow> additionRows();
// Section II: the box-105 deductions, boxes 546 to 552.
std::span<const AnnexRow> deductionRows();
// Section III: the box-150 investments, boxes 553 and 554.
std::span<const AnnexRow> investmentRows();

}  // namespace printout
