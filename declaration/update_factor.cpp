/*
 * Reads price indexes from PARAM list 975 and turns them into update factors for the 15 payment
 * months, then applies a factor to an amount. December2000Index gives the numerator once;
 * UpdateFactors fetches the twelve 2000 indexes in one query and hands each to MonthFactor;
 * UpdatedAmount multiplies an amount by one factor. All factors are vb::Currency values, whose
 * scaled integer at kScale stands for 1, so the rounding is done on integers rather than doubles.
 */
#include "declaration/update_factor.h"

#include <cstdio>
#include <cstdlib>

#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace declaration {

namespace {

// Shared by MonthIndex and December2000Index: the first parameter is the list number, the second
// the yyyymm argument.
constexpr const char* kIndexQuery =
    "SELECT argumento, funcion FROM PARAM WHERE numero = ? AND argumento = ?";

std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Scaled by 10,000 to a multiple of 10 (three decimals), halves away from zero.
long long roundToThreeDecimals(long long scaled) {
    // Integer division truncates toward zero, so the remainder carries the sign. For example,
    // 12345 gives q 1234 and rem 5, so it becomes 12350; -12345 gives -1234 and -5, so it becomes
    // -12350.
    long long q = scaled / 10;
    const long long rem = scaled % 10;
    if (std::llabs(rem) >= 5) q += scaled < 0 ? -1 : 1;
    return q * 10;
}

}  // namespace

std::string PaymentMonth(const std::string& periodo, int i) {
    // For example, periodo "2000" and i 14 give "200102".
    return i <= 12 ? periodo + twoDigits(i) : "2001" + twoDigits(i - 12);
}

std::optional<double> MonthIndex(db::Database& db, const std::string& yyyymm) {
    db::Recordset rs = db.query(kIndexQuery, {"975", yyyymm});
    if (rs.eof()) return std::nullopt;
    const double index = vb::Val(vb::Trim(rs["funcion"].text()));
    // A zero index is treated like a missing row, so no caller divides by it.
    if (index == 0) return std::nullopt;
    return index;
}

vb::Currency December2000Index(db::Database& db) {
    db::Recordset rs = db.query(kIndexQuery, {"975", "200012"});
    if (rs.eof()) return vb::Currency{};
    return vb::Currency::fromDouble(vb::Val(vb::Trim(rs["funcion"].text())));
}

vb::Currency MonthFactor(vb::Currency december2000Index, double monthIndex) {
    if (monthIndex == 0) return vb::Currency{};
    const vb::Currency q = vb::Currency::fromDouble(december2000Index.toDouble() / monthIndex);
    return vb::Currency::fromScaled(roundToThreeDecimals(q.scaled()));
}

std::array<vb::Currency, kPaymentMonths> UpdateFactors(db::Database& db,
                                                               vb::Currency december2000Index,
                                                               bool withREI) {
    std::array<vb::Currency, kPaymentMonths> factors;
    // fromScaled(kScale) is exactly 1, with no double rounding.
    const vb::Currency one = vb::Currency::fromScaled(vb::Currency::kScale);
    factors.fill(one);
    if (!withREI) return factors;
    // The twelve index rows in one statement; a month keeps its first row.
    std::string sql =
        "SELECT argumento, funcion FROM PARAM WHERE numero = ? AND argumento IN (";
    // The arguments are always "2000mm", whatever the period, and months 13-15 never get a slot,
    // so they keep the 1 from the fill.
    db::Params params{"975"};
    for (int i = 1; i <= 12; ++i) {
        sql += i == 1 ? "?" : ", ?";
        params.emplace_back("2000" + twoDigits(i));
    }
    sql += ")";
    // seen is set even when a month's first row has a zero index, so a later nonzero row for that
    // month is still ignored.
    std::array<bool, 12> seen{};
    std::array<std::optional<double>, 12> indexes{};
    db::Recordset rs = db.query(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        const std::string key = vb::Trim(rs["argumento"].text());
        // Only a six-character key is read: the month comes from characters 5-6, and any other
        // length gives 0, which the range test drops.
        const int month = key.size() == 6 ? std::atoi(key.c_str() + 4) : 0;
        if (month < 1 || month > 12 || seen[static_cast<std::size_t>(month - 1)]) continue;
        seen[static_cast<std::size_t>(month - 1)] = true;
        const double index = vb::Val(vb::Trim(rs["funcion"].text()));
        if (index != 0) indexes[static_cast<std::size_t>(month - 1)] = index;
    }
    for (std::size_t m = 0; m < 12; ++m)
        factors[m] = indexes[m] ? MonthFactor(december2000Index, *indexes[m]) : vb::Currency{};
    return factors;
}

long long UpdatedAmount(vb::Currency factor, long long amount) {
    __extension__ using Wide = __int128;
    // __int128 keeps scaled × amount from overflowing. At a scale of 10,000, factor 1.2345 × 3
    // gives n 37035, q 3 and rem 7035; since 14070 ≥ 10000, the result is 4.
    const Wide n = static_cast<Wide>(factor.scaled()) * amount;
    Wide q = n / vb::Currency::kScale;
    const Wide rem = n % vb::Currency::kScale;
    const Wide absRem = rem < 0 ? -rem : rem;
    if (2 * absRem >= vb::Currency::kScale) q += n < 0 ? -1 : 1;
    return static_cast<long long>(q);
}

}  // namespace declaration
