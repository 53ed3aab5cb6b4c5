#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/qt/qt_platform.h"
#include "suite/demo_suite.h"
#include "suite/utilitarios.h"
#include "tests/apps/decl938/forms/every_form.h"
#include "tests/support/qt_app_fixture.h"

namespace formstest {

// The windows whose Load fills them, opened for real in each of their modes
// over the demo suite (a registered declaration for each of the demo user's
// taxpayers).
struct LoadedCase {
    const char* name;
    int menuOption;
    std::function<std::unique_ptr<forms::Form>(forms::Platform&)> make;
    // What the user does once the window is open.
    std::function<void(forms::Form&)> then = nullptr;
};

template <class F, class Set>
std::function<std::unique_ptr<forms::Form>(forms::Platform&)> with(Set set) {
    return [set](forms::Platform& p) {
        auto f = std::make_unique<F>(p);
        set(*f);
        return std::unique_ptr<forms::Form>(std::move(f));
    };
}

inline const LoadedCase kLoaded[] = {
    {"FrmContAbrir_Modificar", 0, with<core::FrmContAbrir>([](auto& f) { f.iOpcion = 1; })},
    {"FrmContAbrir_Eliminar", 0, with<core::FrmContAbrir>([](auto& f) { f.iOpcion = 3; })},
    {"FrmContAbrirEnv_Registrar", 1, make<core::FrmContAbrirEnv>},
    {"FrmContAbrirEnv_Eliminar", 3, make<core::FrmContAbrirEnv>},
    {"FrmTipPrnR_Registradas", 0, make<core::FrmTipPrnR>},
    {"FrmTipPrnR_Enviadas", 0, with<core::FrmTipPrnR>([](auto& f) { f.bEstadoContri = true; })},
    {"FrmConsultas_1", 1, make<core::FrmConsultas>},
    {"FrmConsultas_2", 2, make<core::FrmConsultas>},
    {"FrmConsultas_3", 3, make<core::FrmConsultas>},
    {"FrmConsFac", 0, make<core::FrmConsFac>},
};

// A new declaration whose taxpayer the user chose: the list narrows to the
// RUC's width. The partners' columns are seen on each page of their scroll bar.
inline std::unique_ptr<forms::Form> newDeclaration(forms::Platform& p) {
    return std::make_unique<declaration::Frm938>(p, core::app());
}
inline void chooseTaxpayer(forms::Form& form, int partnersPage) {
    auto& f = static_cast<declaration::Frm938&>(form);
    f.CmbRuc.userChoose(0);
    f.HScrollSocios.setValue(partnersPage);
}

inline const LoadedCase kDeclarations[] = {
    {"Frm938_Socios1", 0, newDeclaration, [](forms::Form& f) { chooseTaxpayer(f, 1); }},
    {"Frm938_Socios2", 0, newDeclaration, [](forms::Form& f) { chooseTaxpayer(f, 2); }},
    {"Frm938_Socios3", 0, newDeclaration, [](forms::Form& f) { chooseTaxpayer(f, 3); }},
    {"Frm938_Socios4", 0, newDeclaration, [](forms::Form& f) { chooseTaxpayer(f, 4); }},
};

// A message box would wait for a user: it is answered OK and kept.
class AnsweringPlatform : private qttest::ApplicationFirst, public qtui::QtPlatform {
public:
    forms::MsgBoxResult msgBox(const std::string& prompt, int, const std::string&) override {
        messages.push_back(prompt);
        return forms::vbOK;
    }
    std::vector<std::string> messages;
};

// The program's state over the demo suite, for the given menu option.
class LoadedFormFixture : public test_support::AppFixture<AnsweringPlatform> {
protected:
    void openDemoSuite(int menuOption) {
        const suite::SuiteDemo& demo = useDemoSuite();
        state().gPeriodo = "2000";
        state().gFormulario = "0938";
        state().gOpcionMenu = menuOption;
        state().gUtil = std::make_unique<suite::cUtilitarios>();
        state().gDB->execute(
            "INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, estado, cNumero)"
            " SELECT Doc_id_d, 6, '2000', '0938', 9, 'X' FROM CONT WHERE Usuario=?",
            {demo.user});
    }
};

}  // namespace formstest
