/*
 * Checks how the register opener builds its dialogs: each call goes through the state's registro
 * factory, so the dialogs from two rounds of openings are four new forms, each showing empty
 * fields. With no factory set, the user gets one notice and no dialog opens. The modal handlers
 * play the user: each notes what its field held on opening, fills it in and presses the second
 * action button.
 */
#include <string>

#include <gtest/gtest.h>

#include "annexes/frm_no_domic.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "tests/support/user_actions.h"
#include "register_fixture.h"

namespace {

class AbrirRegistroTest : public RegisterFixture {};

TEST_F(AbrirRegistroTest, EachOpeningIsANewDialogThatKeepsNothing) {
    int creados = 0;
    auto fabrica = state().formas.registro;
    // Wraps the registered factory so it counts each dialog built, then hands back the factory's
    // own dialog unchanged.
    state().formas.registro = [&](core::Registro cual) {
        ++creados;
        return fabrica(cual);
    };
    // What each dialog's field held as it opened; text typed in an earlier opening would show up
    // here.
    std::vector<std::string> beneficiarios;
    platform.onModalAs<annexes::FrmNoDomic>("frmNoDomic", [&](annexes::FrmNoDomic& f) {
        beneficiarios.push_back(f.TxtBeneficiario.text());
        forms::type(f.TxtBeneficiario, "ANA");
        forms::choose(f.cboPais, 0);
        forms::click(f.cmdAccion[1]);
    });
    std::vector<std::string> anhos;
    platform.onModalAs<annexes::FrmPerdidaEjercAnt>(
        "frmPerdidaEjercAnt", [&](annexes::FrmPerdidaEjercAnt& f) {
            anhos.push_back(f.MkeAnho.text());
            forms::type(f.MkeAnho, "1998");
            forms::click(f.cmdAccion[1]);
        });
    for (int i = 0; i < 2; ++i) {
        core::AbrirRegistro(core::Registro::NoDomic, pedido);
        core::AbrirRegistro(core::Registro::PerdidaEjercAnt, pedido);
    }
    EXPECT_EQ(creados, 4);
    EXPECT_EQ(beneficiarios, (std::vector<std::string>{"", ""}));
    // "____" is the year mask with nothing typed, as on the first opening.
    EXPECT_EQ(anhos, (std::vector<std::string>{"____", "____"}));
    EXPECT_EQ(platform.modalForms(),
              (std::vector<std::string>{"frmNoDomic", "frmPerdidaEjercAnt", "frmNoDomic",
                                        "frmPerdidaEjercAnt"}));
    EXPECT_TRUE(platform.openForms().empty());
}

TEST_F(AbrirRegistroTest, WithoutAFactoryTheUserIsToldTheDialogIsNotAvailable) {
    // With no factory, AbrirRegistro has nothing to build.
    state().formas.registro = nullptr;
    core::AbrirRegistro(core::Registro::PerdidaEjercAnt, pedido);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.lastMessage().prompt,
              "Esta opción no está disponible en esta versión del módulo.");
    EXPECT_TRUE(platform.modalForms().empty());
}

}  // namespace
