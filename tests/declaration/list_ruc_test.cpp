// A stored declaration opened from a list row whose RUC carries the column's
// padding: every statement of the form takes the RUC without its blanks.
#include <gtest/gtest.h>

#include <string>

#include "declaration_fixture.h"
#include "tests/support/user_actions.h"

namespace {

using frm938test::DeclarationFixture;
using frm938test::kRuc;

TEST_F(DeclarationFixture, AListRucWithBlanksLoadsComputesAndSavesTheDeclaration) {
    const std::string padded = std::string(kRuc) + "   ";
    cab("0", "02", "123");
    detail("300", "5000");
    detail("553", "40");  // box 150's assistant row
    auto f = openSaved(padded);
    EXPECT_EQ(f->TxtValor.text(300), "5,000");
    EXPECT_EQ(f->FormaDePagoVXD1.banco(), "02");
    EXPECT_EQ(f->TxtValor.text(150), "(40)");

    f->TxtValor.setText(400, "7");
    f->CmdGrabar.userClick();
    EXPECT_EQ(savedDetail().at("400"), "7");
    EXPECT_EQ(countOf("CAB"), 1);
    EXPECT_EQ(countOf("CAB", padded) + countOf("DET", padded), 0);
}

}  // namespace
