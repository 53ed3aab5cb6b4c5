/*
 * Checks core::OpenRegister, which builds each registration dialog through
 * state().formFactories.registration and shows it modally. The first test wraps the factory to
 * count builds, and uses onModalAs handlers to type into each dialog and leave by Salir. A later
 * opening must still start empty. The second test removes the factory and expects a "not
 * available" message and no dialog.
 */
#include <string>

#include <gtest/gtest.h>

#include "annexes/frm_no_domic.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "tests/support/user_actions.h"
#include "register_fixture.h"

namespace {

class OpenRegisterTest : public RegisterFixture {};

TEST_F(OpenRegisterTest, EachOpeningIsANewDialogThatKeepsNothing) {
    int created = 0;
    // The original factory is kept so the counting wrapper can delegate to it.
    auto factory = state().formFactories.registration;
    state().formFactories.registration = [&](core::Register which) {
        ++created;
        return factory(which);
    };
    std::vector<std::string> beneficiaries;
    platform.onModalAs<annexes::FrmNoDomic>("frmNoDomic", [&](annexes::FrmNoDomic& f) {
        beneficiaries.push_back(f.TxtBeneficiario.text());
        forms::type(f.TxtBeneficiario, "ANA");
        forms::choose(f.cboPais, 0);
        forms::click(f.cmdAccion[1]);
    });
    std::vector<std::string> years;
    platform.onModalAs<annexes::FrmPerdidaEjercAnt>(
        "frmPerdidaEjercAnt", [&](annexes::FrmPerdidaEjercAnt& f) {
            years.push_back(f.MkeAnho.text());
            forms::type(f.MkeAnho, "1998");
            forms::click(f.cmdAccion[1]);
        });
    for (int i = 0; i < 2; ++i) {
        core::OpenRegister(core::Register::NoDomic, request);
        core::OpenRegister(core::Register::PerdidaEjercAnt, request);
    }
    EXPECT_EQ(created, 4);
    EXPECT_EQ(beneficiaries, (std::vector<std::string>{"", ""}));
    // "____" is the empty year mask, so the second dialog shows nothing of the "1998" typed in the
    // first.
    EXPECT_EQ(years, (std::vector<std::string>{"____", "____"}));
    EXPECT_EQ(platform.modalForms(),
              (std::vector<std::string>{"frmNoDomic", "frmPerdidaEjercAnt", "frmNoDomic",
                                        "frmPerdidaEjercAnt"}));
    // Every dialog is closed once its handler clicked Salir.
    EXPECT_TRUE(platform.openForms().empty());
}

TEST_F(OpenRegisterTest, WithoutAFactoryTheUserIsToldTheDialogIsNotAvailable) {
    state().formFactories.registration = nullptr;
    core::OpenRegister(core::Register::PerdidaEjercAnt, request);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt,
              "Esta opción no está disponible en esta versión del módulo.");
    EXPECT_TRUE(platform.modalForms().empty());
}

}  // namespace
