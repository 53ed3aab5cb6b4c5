// The consistency validation as the declaration form runs it: "&Validar"
// on the real form, over the program's state.
#include <gtest/gtest.h>

#include <filesystem>

#include "frm938_fixture.h"
#include "platform/forms/types.h"

namespace {

using frm938test::Frm938Fixture;

TEST_F(Frm938Fixture, ValidatingANewDeclarationWithoutTaxpayerAsksForOne) {
    decemberIndex("100");
    state().gSysPath = dir_.path().string() + "/";
    auto f = openForm(0);
    f->SSTab1.setTab(3);
    ASSERT_EQ(f->CmdValidar.caption(), "&Validar");
    ASSERT_TRUE(f->CmdValidar.enabled());

    f->CmdValidar.userClick();

    ASSERT_FALSE(platform_.prompts().empty());
    EXPECT_EQ(platform_.prompts().back(), "Debe seleccionar un Contribuyente.");
    EXPECT_EQ(platform_.lastMessage().icon(), forms::vbCritical);
    EXPECT_EQ(f->SSTab1.tab(), 0);
    EXPECT_EQ(f->activeControl(), &f->CmbRuc);
    // Stopped before the end: the declaration does not count as validated.
    EXPECT_NE(state().gEstadoProceso, 2);
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "Mens.txt"));
}

}  // namespace
