#include "printout/amount_cell.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/printout/previa_fixture.h"

namespace {

using preview_test::BasePrevia;

class AmountCell : public BasePrevia {};

TEST_F(AmountCell, FormatsAndPadsByTheStoredText) {
    struct PaymentCase {
        const char* stored;
        const char* cell;
    };
    const PaymentCase testCases[] = {
        {"", "                "},
        {"0", "               0"},
        {"5000", "           5,000"},
        {"-5000", "          (5,000)"},
        {"999999999999", " 999,999,999,999"},
        {"-1234", "          (1,234)"},
        // No plain number: the width test reads 0 and keeps 16.
        {"(5000)", "         (5,000)"},
        {"abc", "             abc"},
        // Thirteen digits run past the 16 characters and come back whole.
        {"1234567890123", "1,234,567,890,123"},
    };
    auto& v = openPreview();
    for (const auto& c : testCases) {
        v.aCasilla(300) = c.stored;
        EXPECT_EQ(printout::amountCell(v.job(), 300), c.cell) << "stored \"" << c.stored << '"';
    }
}

// A utilities object whose right alignment fails: the failure reaches the caller.
struct FailingAlignment : suite::cUtilitarios {
    std::string AlineaDerecha(std::string_view, int16_t) override { throw vb::RuntimeError(5); }
};

TEST_F(AmountCell, AlignmentFailureReachesTheCaller) {
    auto& v = openPreview();
    state().gUtil = std::make_unique<FailingAlignment>();
    v.aCasilla(300) = "10";
    EXPECT_EQ(preview_test::errorOf([&] { printout::amountCell(v.job(), 300); }), 5);
}

}  // namespace
