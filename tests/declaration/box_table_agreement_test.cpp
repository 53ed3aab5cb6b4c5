// The places that name boxes outside the box table agree with its rows: the
// screen's captions and boxes, the change routes, the sums of boxes, the
// consistency rules and the printed rows. Each box they name is in the table
// with a kind that fits, and where the table must be complete, it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <variant>

#include "declaration/box_catalogue.h"
#include "declaration/box_routes.h"
#include "declaration/box_rules.h"
#include "declaration/consistency_rules.h"
#include "declaration/declaration_validation.h"
#include "declaration/frm938_design.h"
#include "platform/vb/runtime_error.h"
#include "printout/hoja2.h"
#include "printout/page4_rows.h"
#include "validation_fixture.h"

namespace {

using namespace declaration;

bool isAmount(BoxKind kind) {
    switch (kind) {
        case BoxKind::Amount:
        case BoxKind::LongAmount:
        case BoxKind::Tax:
        case BoxKind::KeptAmount:
        case BoxKind::Deduction:
        case BoxKind::Balance:
        case BoxKind::Signed: return true;
        default: return false;
    }
}

bool isAmountElement(int n) { return isArrayElement(n) && isAmount(boxKind(n)); }

// The number a design row's name ends in after `prefix`, or -1.
int numberAfter(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return -1;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return -1;
    return std::atoi(name.c_str() + prefix.size());
}

// The screen: every element of the array is placed once and nothing else
// is; each box number shown names a stored box; each captioned line of
// boxes holds an element, an amount on the statements.
TEST(BoxTableAgreement, Screen) {
    std::multiset<int> placed;
    std::set<int> numbers, captions;
    for (const auto* rows : {&frm938SharedRows(), &frm938OwnRows()})
        for (const forms::design::Row& row : *rows) {
            const std::string name = row.name ? row.name : "";
            if (name == "TxtValor") placed.insert(row.index);
            if (int n = numberAfter(name, "lblCas"); n >= 0) numbers.insert(n);
            if (int n = numberAfter(name, "lblCap"); n >= 0) captions.insert(n);
        }
    for (int n : boxIndexes()) EXPECT_EQ(placed.count(n), 1u) << "element " << n;
    for (int n : placed) EXPECT_TRUE(isArrayElement(n)) << "element " << n;
    EXPECT_FALSE(numbers.empty());
    for (int n : numbers) EXPECT_NE(storedBox(n), nullptr) << "lblCas" << n;
    EXPECT_FALSE(captions.empty());
    for (int n : captions) {
        EXPECT_TRUE(isArrayElement(n)) << "lblCap" << n;
        if (n >= 300) {
            EXPECT_TRUE(isAmountElement(n)) << "lblCap" << n;
        }
    }
}

// The change routes name elements the user or a computation changes, never
// a hidden holder; an excluding pair names an element of the same kind.
TEST(BoxTableAgreement, Routes) {
    for (FormVariant variant : {FormVariant::Frm938, FormVariant::Frm938E})
        for (int n = 0; n < 1000; ++n) {
            const auto& route = RouteOf(n, variant);
            if (route.empty()) continue;
            SCOPED_TRACE(n);
            ASSERT_TRUE(isArrayElement(n));
            EXPECT_NE(boxKind(n), BoxKind::Code);
            for (const RouteStep& step : route)
                if (std::holds_alternative<RouteStep::PairQuestion>(step.run)) {
                    EXPECT_TRUE(isArrayElement(step.argument)) << step.argument;
                    EXPECT_EQ(isAmount(boxKind(step.argument)), isAmount(boxKind(n)));
                }
        }
    // Every amount the user types on the statements changes something.
    for (int n : boxIndexes())
        if (n >= 300 && n <= 493 && isAmountElement(n) && !isComputedBox(n)) {
            EXPECT_FALSE(RouteOf(n, FormVariant::Frm938).empty()) << n;
        }
}

// The investment frames the recalculation opens and closes are the rows
// that start as investments.
TEST(BoxTableAgreement, InvestmentFrames) {
    std::set<int> frames(kAgrarianInvestmentBoxes.begin(), kAgrarianInvestmentBoxes.end());
    frames.insert(kAmazonInvestmentBoxes.begin(), kAmazonInvestmentBoxes.end());
    std::set<int> rows;
    for (const BoxRow& row : boxRows())
        if (row.start == BoxStart::Investment) rows.insert(row.number);
    EXPECT_EQ(frames, rows);
}

// The sums of boxes write computed amounts from amounts; every computed
// box of the balance sheet and the income statement is written by one.
TEST(BoxTableAgreement, Sums) {
    std::set<int> outputs;
    for (const TotalRule& rule : {kAssets, kLiabilities, kEquity, kLiabilitiesAndEquity})
        for (const TotalRule& column : {rule, rule.adjusted()}) {
            outputs.insert(column.output);
            for (int n : column.inputs()) EXPECT_TRUE(isAmountElement(n)) << n;
        }
    for (const ResultRule& rule : {kNetSales, kGross, kOperating, kBeforeSharing, kBeforeTax, kYear}) {
        outputs.insert(rule.profitBox);
        if (rule.lossBox) outputs.insert(rule.lossBox);
        for (int n : rule.inputs()) EXPECT_TRUE(isAmountElement(n)) << n;
    }
    for (int n : outputs) {
        EXPECT_TRUE(isComputedBox(n)) << n;
        EXPECT_TRUE(isAmountElement(n)) << n;
    }
    for (int n : boxIndexes())
        if (n >= 300 && n <= 493 && isComputedBox(n)) {
            EXPECT_TRUE(outputs.count(n)) << n;
        }
}

// Page 2 prints amounts; page 4 prints stored boxes, its amount cells and
// beneficiaries' RUCs from boxes of those kinds, each under its own number.
TEST(BoxTableAgreement, PrintedRows) {
    for (int n : printout::page2Boxes()) EXPECT_TRUE(isAmountElement(n)) << n;
    for (auto rows : {printout::page4::identification(), printout::page4::complementary()})
        for (const printout::page4::Row& row : rows) {
            const int n = row.source.box;
            if (n == 0) continue;
            SCOPED_TRACE(n);
            ASSERT_NE(storedBox(n), nullptr);
            if (*row.number) {
                EXPECT_EQ(row.number, boxCode(n));
            }
            if (row.rule == printout::page4::Rule::Amount) {
                EXPECT_TRUE(isAmountElement(n));
            }
            if (row.rule == printout::page4::Rule::Date) {
                EXPECT_EQ(storedBox(n)->kind, BoxKind::Date);
            }
            if (row.rucBox) {
                EXPECT_EQ(boxKind(row.rucBox), BoxKind::Ruc) << row.rucBox;
                EXPECT_EQ(row.rucNumber, boxCode(row.rucBox));
            }
        }
}

// The consistency rules read elements of the array only: a box without an
// element would raise error 340. Each rule runs on an empty declaration
// and on a valid one, which between them reach the boxes the rules read.
using BoxTableAgreementOfRules = valtest::ValidationTest;
TEST_F(BoxTableAgreementOfRules, ConsistencyRulesReadOnlyBoxesOfTheArray) {
    for (bool valid : {false, true}) {
        if (valid) setValid();
        for (const ConsistencyRule& rule : consistencyRules()) {
            RuleRun run{v->reader(), true, {}};
            try {
                (void)rule.fails(run);
            } catch (const vb::RuntimeError& e) {
                ADD_FAILURE() << "rule " << rule.id << ": error " << e.number;
            }
        }
    }
}

}  // namespace
