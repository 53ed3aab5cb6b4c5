#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/vb/currency.h"

namespace db { class Database; }

namespace declaration {

// The 15 payment months of box 128: January to December of the period,
// then January to March 2001.
inline constexpr int kPaymentMonths = 15;

// The payment month i (1-15) as yyyymm: `periodo` + mm for 1-12, "2001" + mm
// for 13-15.
std::string PaymentMonth(const std::string& periodo, int i);

// Price index of a month from PARAM list 975 (`Funcion` trimmed and read as
// a number). Nothing when the row is missing or its index is 0 or no number:
// such an index cannot divide and the month counts as one without an index.
std::optional<double> MonthIndex(db::Database& db, const std::string& yyyymm);

// The December 2000 index for gIndiceDic2000: the row "200012" of list 975,
// 0 when it is missing.
vb::Currency December2000Index(db::Database& db);

// One month's update factor: q = december2000Index / monthIndex rounded to four
// decimals (halves to even), then to three (halves away from zero).
vb::Currency MonthFactor(vb::Currency december2000Index, double monthIndex);

// The factors of the 15 months. Without a result of exposure to inflation
// every factor is 1; with one, months 13-15 are 1 and each month of 2000
// takes MonthFactor of its index, 0 when the month has no usable index.
std::array<vb::Currency, kPaymentMonths> UpdateFactors(db::Database& db,
                                                               vb::Currency december2000Index,
                                                               bool withREI);

// factor x amount as a whole number, halves away from zero, exact.
long long UpdatedAmount(vb::Currency factor, long long amount);

}  // namespace declaration
