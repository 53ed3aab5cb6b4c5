#pragma once
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace db { class RowWriter; }

namespace core {

// The record control number `cNumero` of a declaration row: six decimal
// digits over the row's other columns, in table column order.
//   - first three: the columns 1..n read as numbers (a text that is no
//     number counts 0), added, the whole part of the sum modulo 997;
//   - last three: the Windows-1252 codes of the trimmed texts of columns
//     n+1 up to the one before `cNumero`, each weighted by its place in that
//     run of characters plus its column number, added modulo 997.
// 997 is a prime: no power of ten is a multiple of it, so an amount changed
// by 1, 10, 1000... changes the first half, and a one-character change of
// a text always changes the second.
// `row` is the whole pending row with `cNumero` as its last column. n is
// brought into 1..columns-1; the routine never fails for any column value.
std::string NumeroControl(const std::vector<db::Value>& row, int n);
std::string NumeroControl(const db::RowWriter& pending, int n);

// A column's value as the control number reads it: numbers as their plain
// decimal text, texts trimmed, Null as "".
std::string TextColumn(const db::Value& value);

}  // namespace core
