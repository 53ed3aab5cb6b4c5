#pragma once
// The banks of PARAM list 004 as the lists show them: each text holds the
// bank's name in characters 1 to 36 and its short name from 38, so a list
// takes the code and the first 36 characters only. The "00" row (no bank)
// is left out; the banks come in key order. Columns codigo and descrip,
// with the values of bankListParams() bound.
#include "platform/db/database.h"

namespace suite {

inline constexpr const char* kBankListSql =
    "SELECT substr(ARGUMENTO,1,2) AS codigo, substr(FUNCION,1,36) AS descrip "
    "FROM PARAM WHERE NUMERO=? AND TRIM(ARGUMENTO)<>? ORDER BY ARGUMENTO";

inline db::Params bankListParams() { return {"004", "00"}; }

}  // namespace suite
