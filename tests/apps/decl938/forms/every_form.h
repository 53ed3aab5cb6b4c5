#pragma once
#include <functional>
#include <memory>

#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo105.h"
#include "annexes/frm_anexo128.h"
#include "annexes/frm_anexo150.h"
#include "annexes/frm_no_domic.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "core/app_state.h"
#include "core/frm_acercade.h"
#include "core/frm_consist.h"
#include "core/frm_consultas.h"
#include "core/frm_cont_abrir.h"
#include "core/frm_cont_abrir_env.h"
#include "core/frm_tip_prn_r.h"
#include "core/frm_ubigeo.h"
#include "core/mdi_frm.h"
#include "declaration/frm938.h"
#include "declaration/frm938e.h"
#include "platform/forms/form.h"
#include "printout/frm_v_previa.h"

namespace formstest {

// Every window the program can open, built as its factory builds it. A new
// form joins by one line, and with it both the headless design check and
// the check in real widgets.
struct FormCase {
    const char* name;
    std::function<std::unique_ptr<forms::Form>(forms::Platform&, core::AppState&)> make;
};

template <class F>
std::unique_ptr<forms::Form> make(forms::Platform& p) {
    return std::make_unique<F>(p);
}

// A form built on the platform alone; the test's state is not its business.
template <class F>
std::unique_ptr<forms::Form> makeWithoutState(forms::Platform& p, core::AppState&) {
    return make<F>(p);
}

// A form that works on the program's state gets the test's; building the
// form reads nothing of it.
template <class F>
std::unique_ptr<forms::Form> makeWithState(forms::Platform& p, core::AppState& state) {
    return std::make_unique<F>(p, state);
}

inline const FormCase kForms[] = {
    {"MDIFrm", makeWithoutState<core::MDIFrm>},
    {"FrmContAbrir", makeWithoutState<core::FrmContAbrir>},
    {"FrmContAbrirEnv", makeWithoutState<core::FrmContAbrirEnv>},
    {"FrmTipPrnR", makeWithoutState<core::FrmTipPrnR>},
    {"FrmConsultas", makeWithoutState<core::FrmConsultas>},
    {"FrmConsFac", makeWithoutState<core::FrmConsFac>},
    {"FrmConsist", makeWithoutState<core::FrmConsist>},
    {"frmUbigeo", makeWithoutState<core::frmUbigeo>},
    {"frmAcercade", makeWithoutState<core::frmAcercade>},
    {"frmNoDomic", makeWithState<annexes::FrmNoDomic>},
    {"frmPerdidaEjercAnt", makeWithState<annexes::FrmPerdidaEjercAnt>},
    {"FrmAnexo128", makeWithState<annexes::FrmAnexo128>},
    {"FrmAnexo103", makeWithState<annexes::FrmAnexo103>},
    {"FrmAnexo105", makeWithState<annexes::FrmAnexo105>},
    {"FrmAnexo150", makeWithState<annexes::FrmAnexo150>},
    {"Frm938", makeWithState<declaration::Frm938>},
    {"Frm938E", makeWithState<declaration::Frm938E>},
    {"frmVPrevia", [](forms::Platform& p, core::AppState& state) -> std::unique_ptr<forms::Form> {
         return std::make_unique<printout::frmVPrevia>(p, state, printout::ReportPages{}); }},
};

}  // namespace formstest
