// A stored declaration opened from a list row whose RUC carries the column's
// padding: every statement of the form takes the RUC without its blanks.
#include <gtest/gtest.h>

#include <string>

#include "declaracion_fixture.h"
#include "tests/support/user_actions.h"

namespace {

using frm938test::DeclaracionFixture;
using frm938test::kRuc;

TEST_F(DeclaracionFixture, AListRucWithBlanksLoadsComputesAndSavesTheDeclaration) {
    const std::string padded = std::string(kRuc) + "   ";
    cab("0", "02", "123");
    det("300", "5000");
    det("553", "40");  // box 150's assistant row
    auto f = abrirGuardada(padded);
    EXPECT_EQ(f->TxtValor.text(300), "5,000");
    EXPECT_EQ(f->FormaDePagoVXD1.banco(), "02");
    EXPECT_EQ(f->TxtValor.text(150), "(40)");

    f->TxtValor.setText(400, "7");
    f->CmdGrabar.userClick();
    EXPECT_EQ(detGuardado().at("400"), "7");
    EXPECT_EQ(cuenta("CAB"), 1);
    EXPECT_EQ(cuenta("CAB", padded) + cuenta("DET", padded), 0);
}

}  // namespace
