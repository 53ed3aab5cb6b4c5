#include "core/numero_control.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <set>

namespace {

using db::Value;
using Row = std::vector<Value>;

// A CAB row: key, fec_pro, payment columns, estado, rectifica, cNumero.
Row cab(const std::string& fecPro, const std::string& rectifica, const Value& efectivo = Value("1500"),
        const Value& cheque = Value(" ")) {
    return {Value("20100000001"), Value(6), Value("2000"), Value("0938"), Value(fecPro), Value(" "),
            Value(" "),           cheque,   efectivo,      Value(0),      Value(rectifica), Value()};
}

bool sixDigits(const std::string& s) {
    if (s.size() != 6) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

TEST(NumeroControl, FirstHalfIsTheSumOfTheLeadingNumbers) {
    // 20100000001 + 6 + 2000 + 938 + 0 (a date is no number) = 20100002945,
    // which is 20160484 * 997 + 397
    std::string n = core::NumeroControl(cab("15/03/2001", "0"), 5);
    ASSERT_TRUE(sixDigits(n)) << n;
    EXPECT_EQ(n.substr(0, 3), "397");
    // Negative sums reduce to the same range: -1 is 996.
    EXPECT_EQ(core::NumeroControl({Value(-1), Value()}, 1).substr(0, 3), "996");
}

TEST(NumeroControl, ChangesWithTheSecondHalfButNotWithADate) {
    std::string base = core::NumeroControl(cab("15/03/2001", "0"), 5);
    EXPECT_EQ(core::NumeroControl(cab("16/03/2001", "0"), 5), base);
    std::string corrected = core::NumeroControl(cab("15/03/2001", "1"), 5);
    EXPECT_EQ(corrected.substr(0, 3), base.substr(0, 3));
    EXPECT_NE(corrected.substr(3), base.substr(3));
    // The same amount as cheque instead of cash is another row.
    EXPECT_NE(core::NumeroControl(cab("15/03/2001", "0", Value(" "), Value("1500")), 5), base);
    // Same values, same number, whoever wrote them.
    EXPECT_EQ(core::NumeroControl(cab("15/03/2001", "0"), 5), base);
}

TEST(NumeroControl, NearbyValuesDiffer) {
    auto detail = [](const std::string& valueText, const std::string& idcasilla) {
        return Row{Value("20100000001"), Value(6), Value("2000"), Value("0938"), Value("100"),
                   Value(valueText), Value(idcasilla), Value()};
    };
    for (int i = 0; i < 3000; ++i) {
        // An amount in the first half (n = 6), changed by one or by a thousand.
        std::string n = core::NumeroControl(detail(std::to_string(i), "01"), 6);
        EXPECT_NE(n.substr(0, 3), core::NumeroControl(detail(std::to_string(i + 1), "01"), 6).substr(0, 3)) << i;
        EXPECT_NE(n.substr(0, 3), core::NumeroControl(detail(std::to_string(i + 1000), "01"), 6).substr(0, 3)) << i;
        // The same amounts as texts of the second half (n = 5).
        std::string t = core::NumeroControl(detail(std::to_string(i), "01"), 5);
        EXPECT_NE(t.substr(3), core::NumeroControl(detail(std::to_string(i + 1), "01"), 5).substr(3)) << i;
    }
}

TEST(NumeroControl, NeverFailsAndAlwaysGivesSixDigits) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Row> rows = {
        // Second half only empty, Null or blank columns.
        {Value("1"), Value(), Value(""), Value("   "), Value()},
        // Negative, huge and not-a-number texts in the first half.
        {Value(-5), Value("-1234567"), Value("1e308"), Value("1e308"), Value("NaN"), Value("x"), Value()},
        {Value(1e300), Value(-inf), Value(inf), Value("Infinity"), Value()},
        // Accented and long texts in the second half.
        {Value("20100000001"), Value("Compañía Peruana de Años Únicos " + std::string(400, 'z')), Value()},
        // A lone column (n brought into range) and an empty row.
        {Value()},
        {},
    };
    for (const auto& row : rows)
        for (int n : {-3, 0, 1, 2, 7, 50}) EXPECT_TRUE(sixDigits(core::NumeroControl(row, n)));
    EXPECT_EQ(core::NumeroControl({Value("1"), Value(), Value(""), Value("   "), Value()}, 1), "001000");
}

TEST(NumeroControl, ColumnTexts) {
    EXPECT_EQ(core::TextColumn(Value()), "");
    EXPECT_EQ(core::TextColumn(Value("  A b ")), "A b");
    EXPECT_EQ(core::TextColumn(Value(6)), "6");
    EXPECT_EQ(core::TextColumn(Value(1.0455)), "1.0455");
}

}  // namespace
