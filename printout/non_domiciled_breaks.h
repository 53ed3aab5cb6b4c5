#pragma once
#include <array>

namespace printout {

// The rows of the register of expenses with non-domiciled beneficiaries at
// which page 5 goes on to a new page (the 7th, 31st, 55th and 79th row).
// The page count of the report window counts the same breaks, so that the
// pages counted and the pages drawn cannot drift apart.
inline constexpr std::array<int, 4> kNonDomiciledBreaks = {7, 31, 55, 79};
// The last row page 5 draws (the 24th of the fourth continuation page);
// later rows are read but neither drawn nor added to the totals.
inline constexpr int kLastNonDomiciledRow = 102;

// The pages page 5's register adds for `rows` rows: 0 to 4.
constexpr int extraNonDomiciledPages(long long rows) {
    int extra = 0;
    for (int r : kNonDomiciledBreaks)
        if (rows >= r) ++extra;
    return extra;
}

}  // namespace printout
