#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo105.h"
#include "annexes/frm_anexo128.h"
#include "annexes/frm_anexo150.h"
#include "annexes/frm_no_domic.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "core/frm_acercade.h"
#include "core/frm_consist.h"
#include "core/frm_consultas.h"
#include "core/frm_cont_abrir.h"
#include "core/frm_cont_abrir_env.h"
#include "core/frm_tip_prn_r.h"
#include "core/frm_ubigeo.h"
#include "core/mdi_frm.h"
#include "platform/forms/design.h"
#include "tests/support/test_platform.h"
#include "printout/frm_v_previa.h"

namespace {

// Every window the program can open, built as its factory builds it. A new
// form joins by one line.
struct FormCase {
    const char* name;
    std::function<std::unique_ptr<forms::Form>(forms::Platform&)> make;
};

template <class F>
std::unique_ptr<forms::Form> make(forms::Platform& p) {
    return std::make_unique<F>(p);
}

const FormCase kForms[] = {
    {"MDIFrm", make<core::MDIFrm>},
    {"FrmContAbrir", make<core::FrmContAbrir>},
    {"FrmContAbrirEnv", make<core::FrmContAbrirEnv>},
    {"FrmTipPrnR", make<core::FrmTipPrnR>},
    {"FrmConsultas", make<core::FrmConsultas>},
    {"FrmConsFac", make<core::FrmConsFac>},
    {"FrmConsist", make<core::FrmConsist>},
    {"frmUbigeo", make<core::frmUbigeo>},
    {"frmAcercade", make<core::frmAcercade>},
    {"frmNoDomic", make<annexes::FrmNoDomic>},
    {"frmPerdidaEjercAnt", make<annexes::FrmPerdidaEjercAnt>},
    {"FrmAnexo128", make<annexes::FrmAnexo128>},
    {"FrmAnexo103", make<annexes::FrmAnexo103>},
    {"FrmAnexo105", make<annexes::FrmAnexo105>},
    {"FrmAnexo150", make<annexes::FrmAnexo150>},
    {"frmVPrevia", [](forms::Platform& p) -> std::unique_ptr<forms::Form> {
         return std::make_unique<printout::frmVPrevia>(p, printout::PaginasReporte{}); }},
};

class FormDesign : public testing::TestWithParam<FormCase> {};

TEST_P(FormDesign, HasNoDesignProblem) {
    forms::TestPlatform platform;
    const auto form = GetParam().make(platform);
    std::string all;
    for (const auto& line : forms::design::problems(*form)) all += line + "\n";
    EXPECT_EQ(all, "");
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormDesign, testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
