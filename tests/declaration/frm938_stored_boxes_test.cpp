// A stored declaration's tax (113) and update of the balance (140) after
// the form's set-up: what was stored, not what their own computations make
// of the loaded boxes; the user's later changes recompute them as ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "declaration_fixture.h"
#include "tests/support/user_actions.h"

namespace {

using frm938test::DeclarationFixture;

class StoredBoxes : public DeclarationFixture {
protected:
    // An agrarian-sector declaration (15 %) with a taxable income of
    // 1,977,753: its tax computes to 296,663.
    void agrarian(const std::string& tax) {
        detail("100", "1977753");
        detail("106", "1977753");
        detail("110", "1977753");
        detail("113", tax);
        detail("802", "1");
        detail("807", "1");
        // What the identification tab asks before another tab opens.
        detail("028", "4445566");
        detail("200", "20000315");
        cab("123456");
    }
};

struct TaxCase {
    const char* name;
    const char* stored;
    const char* shown;
    const char* box500;
};

class StoredTax : public StoredBoxes, public testing::WithParamInterface<TaxCase> {};

TEST_P(StoredTax, ShowsAsStoredAndFeedsTheCredits) {
    agrarian(GetParam().stored);
    auto f = openSaved();
    EXPECT_EQ(f->TxtValor.text(113), GetParam().shown);
    EXPECT_EQ(f->sValor113, GetParam().stored);
    EXPECT_EQ(f->TxtValor.text(500), GetParam().box500);
    EXPECT_EQ(f->TxtValor.text(501), GetParam().box500);
    EXPECT_FALSE(f->AlgunCambio);
}

INSTANTIATE_TEST_SUITE_P(
    Tax, StoredTax,
    testing::Values(
        // The digits as stored, though the computation gives 296,663 too.
        TaxCase{"EqualToItsComputation", "296663", "296663", "296,663"},
        // Stored otherwise than it computes: the stored tax stands.
        TaxCase{"OtherThanItsComputation", "300000", "300000", "300,000"},
        TaxCase{"Small", "900", "900", "900"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredBoxes, TheUsersChangeOfAnIncomeRecomputesTheTax) {
    agrarian("296663");
    auto f = openSaved();
    ASSERT_EQ(f->TxtValor.text(113), "296663");
    f->show();
    // Net sales in the income statement reach the taxable income.
    forms::selectTab(f->SSTab1, 1);
    forms::selectTab(f->SSTab3, 2);
    forms::focus(f->TxtValor(461));
    forms::type(f->TxtValor(461), "2000000");
    EXPECT_EQ(f->TxtValor.text(100), "2,000,000");
    EXPECT_EQ(f->TxtValor.text(110), "2,000,000");
    EXPECT_EQ(f->TxtValor.text(113), "300,000");
    EXPECT_EQ(f->TxtValor.text(500), "300,000");
    EXPECT_TRUE(f->AlgunCambio);
}

struct UpdateCase {
    const char* name;
    const char* rei;  // box 481, "" none
    bool open;
};

class StoredUpdate : public StoredBoxes, public testing::WithParamInterface<UpdateCase> {};

// A balance owed of 296,663 raised by a stored update of 1,500.
TEST_P(StoredUpdate, ShowsAsStoredAndCountsInTheTotalDebt) {
    agrarian("296663");
    if (*GetParam().rei) detail("481", GetParam().rei);
    detail("139", "296663");
    detail("140", "1500");
    detail("505", "298163");
    auto f = openSaved();
    EXPECT_EQ(f->TxtValor.text(140), "1500");
    EXPECT_EQ(f->sValor140, "1500");
    EXPECT_EQ(f->TxtValor.text(139), "296,663");
    EXPECT_EQ(f->TxtValor.text(505), "298,163");
    EXPECT_EQ(f->TxtValor(140).enabled(), GetParam().open);
    EXPECT_FALSE(f->AlgunCambio);
}

INSTANTIATE_TEST_SUITE_P(Update, StoredUpdate,
                         testing::Values(UpdateCase{"WithAnInflationResult", "5000", true},
                                         UpdateCase{"WithoutOne", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a new declaration nothing is owed and there is no inflation result:
// the update of the balance stays closed whatever the stability answer,
// and a balance owed with an inflation result opens it.
TEST_F(StoredBoxes, TheUpdateOfANewDeclarationOpensOnlyWhenItCanHoldAnAmount) {
    auto f = openForm(0);
    f->show();
    for (int i = 0; i < f->CmbRuc.listCount(); ++i)
        if (f->CmbRuc.list(i).rfind(frm938test::kRuc, 0) == 0) forms::choose(f->CmbRuc, i);
    ASSERT_TRUE(f->TxtTelefono.enabled());
    forms::type(f->TxtTelefono, "4445566");
    forms::selectTab(f->SSTab2, 1);
    for (int answer : {1, 0}) {
        forms::click(f->OptConvEstab[answer]);
        ASSERT_TRUE(f->OptConvEstab[answer].value());
        EXPECT_FALSE(f->TxtValor(140).enabled()) << "answer " << answer;
        EXPECT_EQ(f->TxtValor(140).backColor(), 0xC0C0C0u) << "answer " << answer;
        EXPECT_FALSE(f->TxtValor(141).enabled()) << "answer " << answer;
    }
    // Under a stability agreement the tax is typed: a balance owed, and an
    // inflation result.
    forms::click(f->OptConvEstab[1]);
    f->TxtValor.setText(481, "5,000");
    f->TxtValor.setText(113, "900");
    EXPECT_EQ(f->TxtValor.text(139), "900");
    EXPECT_TRUE(f->TxtValor(140).enabled());
    EXPECT_EQ(f->TxtValor(140).backColor(), 0xFFFFFFu);
}

}  // namespace
