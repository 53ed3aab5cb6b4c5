#pragma once
#include <string>

#include "core/sql_query.h"

namespace core {

// One reference list of the "Consultas" dialog: its caption, the headers of
// its two columns and its selection (columns codigo and descrip).
struct ReferenceList {
    std::string caption;
    std::string header0, header1;
    SqlQuery sqlQuery;
};

// By gOpcionMenu: 1 banks (the "00" no-bank row left out, in key order),
// 2 countries (by name), 3 UIT values (newest period first). Leaves the
// selection in gSQL. Any other option gives an empty caption and selection.
ReferenceList QueryList(int menuOption);

// The monthly index numbers of list 975: PERI (the key yyyymm turned into
// mmyyyy) and FACTOR (the stored index text), in key order; left in gSQL.
SqlQuery SqlFactors();

// Display formats of the factors grid.
inline constexpr const char* kMonthFormat = "0#/####";
inline constexpr const char* kFactorFormat = "##.000";

}  // namespace core
