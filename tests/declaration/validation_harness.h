#pragma once
// The declaration form's controls that the validation reads, on the box
// harness: a headless form laid out as the declaration form is (tabs,
// frames, option pairs, date masks, partner rows, the losses grid), the
// program's state in an installed AppState over the harness database, and
// a declaration that passes every rule and check (setValid) for the tests
// to spoil one field at a time.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "box_harness.h"
#include "core/app_state.h"
#include "declaration/declaration_validation.h"
#include "declaration/validation_app_state.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/frame.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/option_button.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/tab_control.h"

namespace valtest {

using forms::ControlArray;
using forms::OptionButton;

// The program's context over the harness AppState, except that the rule
// message is the one the box engine writes (ValidarMax124 leaves it there).
class TestContext : public declaration::ValidationContext {
public:
    TestContext(core::AppState& app, forms::Platform& p, boxtest::EngineState& engine)
        : real_(app, p), engine_(engine) {}

    forms::Platform& platform() override { return real_.platform(); }
    db::Database& gDB() override { return real_.gDB(); }
    vb::FileTable& archivos() override { return real_.archivos(); }
    std::string gPeriodo() const override { return real_.gPeriodo(); }
    std::string gFormulario() const override { return real_.gFormulario(); }
    std::string gSysPath() const override { return real_.gSysPath(); }
    void setGArchivoMens(const std::string& p) override { real_.setGArchivoMens(p); }
    void setGSQL(const std::string& sql) override { real_.setGSQL(sql); }
    int16_t gInconsistencia() const override { return real_.gInconsistencia(); }
    void setGInconsistencia(int16_t v) override { real_.setGInconsistencia(v); }
    std::string gMensajeRegla() const override { return engine_.gMensajeRegla; }
    void setGMensajeRegla(const std::string& m) override { engine_.gMensajeRegla = m; }
    std::string gAceptaInconsistencias() const override { return real_.gAceptaInconsistencias(); }
    void setGAceptaInconsistencias(const std::string& v) override { real_.setGAceptaInconsistencias(v); }
    int16_t gEstadoProceso() const override { return real_.gEstadoProceso(); }
    void setGEstadoProceso(int16_t v) override { real_.setGEstadoProceso(v); }
    bool ValidaNumDoc(std::string_view t, std::string_view n) override { return real_.ValidaNumDoc(t, n); }
    bool ValidaRuc(std::string_view ruc) override { return real_.ValidaRuc(ruc); }
    void showFrmConsist() override { real_.showFrmConsist(); }

private:
    declaration::AppStateValidation real_;
    boxtest::EngineState& engine_;
};

class ValidationHarness : public boxtest::Harness {
public:
    ValidationHarness();
    ~ValidationHarness();

    // A declaration that passes every rule, every blocking check and the
    // first-tab checks: a stored one (iAccion 1) of the taxpayer kRuc.
    void setValid();
    // Chooses button `index` of a pair, or clears both (-1).
    static void answer(ControlArray<OptionButton>& pair, int index);
    // The partner row 0..4 filled completely (a natural person with a DNI).
    void fillPartner(int row);
    void addLoss(const std::string& ruc, const std::string& anho, double importe);

    // Mens.txt as bytes, and as lines decoded from Windows-1252.
    std::string mensBytes() const;
    std::vector<std::string> mensLines() const;
    // Name of the control that has the focus ("" none), with its index.
    std::string focused() const;

    static inline const std::string kRuc = "20100070970";
    static inline const std::string kOtherRuc = "20500012341";

    core::AppState app;

    // Layout: SSTab1 (6 tabs) -> tab 0 general data and SSTab2, tab 4 the
    // payment frame, tab 5 SSTab4 (investments, partners, losses).
    forms::TabControl SSTab1{form, "SSTab1", 6};
    forms::TabControl SSTab2{SSTab1, 0, "SSTab2", 3};
    forms::TabControl SSTab4{SSTab1, 5, "SSTab4", 3};
    ControlArray<forms::Frame> frame1{form, "Frame1"};
    forms::Frame Frame19{SSTab2, 2, "Frame19"};
    forms::Frame Frame21{SSTab2, 2, "Frame21"};
    // One frame per other answer pair, so that each pair is its own group.
    forms::Frame fraAgraria{SSTab1, 0, "fraAgraria"};
    forms::Frame fraRectifica{SSTab1, 0, "fraRectifica"};
    forms::Frame fraTipoCont{SSTab2, 1, "fraTipoCont"};
    forms::Frame fraConvEstab{SSTab2, 1, "fraConvEstab"};
    forms::Frame fraDomiciliado{SSTab2, 1, "fraDomiciliado"};
    forms::Frame fraDomFiscal{SSTab2, 2, "fraDomFiscal"};
    forms::Frame fraZona{SSTab2, 2, "fraZona"};

    forms::ComboBox CmbRuc{SSTab1, 0, "CmbRuc"};
    forms::TextBox TxtNumRuc{SSTab1, 0, "TxtNumRuc"};
    forms::TextBox TxtTelefono{SSTab1, 0, "TxtTelefono"};
    forms::MaskedEdit MkePeriodo{SSTab1, 0, "MkePeriodo"};
    forms::TextBox TxtBaseLegal{SSTab2, 1, "TxtBaseLegal"};
    forms::TextBox TxtNumOrdenF2847{SSTab2, 1, "TxtNumOrdenF2847"};
    forms::TextBox TxtNumOrdenF2561{SSTab2, 1, "TxtNumOrdenF2561"};
    forms::TextBox TxtUbigeo{SSTab2, 2, "TxtUbigeo"};
    forms::CommandButton CmdZona1{SSTab2, 2, "CmdZona1"};
    forms::TextBox TxtOfReg{SSTab2, 2, "TxtOfReg"};
    forms::TextBox TxtFicha{SSTab2, 2, "TxtFicha"};
    forms::TextBox TxtFolio{SSTab2, 2, "TxtFolio"};
    forms::TextBox TxtAsiento{SSTab2, 2, "TxtAsiento"};
    forms::TextBox TxtActFijAmazonia{SSTab2, 2, "TxtActFijAmazonia"};

    ControlArray<OptionButton> OptAgraria{form, "OptAgraria"};
    ControlArray<OptionButton> OptRectifica{form, "OptRectifica"};
    ControlArray<OptionButton> OptTipoCont{form, "OptTipoCont"};
    ControlArray<OptionButton> OptConvEstab{form, "OptConvEstab"};
    ControlArray<OptionButton> OptDomiciliado{form, "OptDomiciliado"};
    ControlArray<OptionButton> OptLeyAmazonia{form, "OptLeyAmazonia"};
    ControlArray<OptionButton> OptUbicAmazonia{form, "OptUbicAmazonia"};
    ControlArray<OptionButton> OptDomFiscal{form, "OptDomFiscal"};
    ControlArray<OptionButton> OptZona{form, "OptZona"};

    forms::MaskedEdit MaskEdBox1{SSTab4, 1, "MaskEdBox1"};
    forms::MaskedEdit MaskEdBox2{SSTab4, 1, "MaskEdBox2"};
    forms::MaskedEdit MaskEdBox3{SSTab4, 1, "MaskEdBox3"};
    forms::MaskedEdit MaskEdBox4{SSTab4, 1, "MaskEdBox4"};
    forms::MaskedEdit MaskEdBox5{SSTab4, 1, "MaskEdBox5"};
    forms::MaskedEdit MaskEdBox6{SSTab4, 1, "MaskEdBox6"};
    forms::MaskedEdit MaskEdBox7{SSTab4, 1, "MaskEdBox7"};
    forms::MaskedEdit MaskEdBox8{SSTab4, 1, "MaskEdBox8"};
    forms::MaskedEdit MaskEdBox9{SSTab4, 1, "MaskEdBox9"};
    forms::MaskedEdit MaskEdBox10{SSTab4, 1, "MaskEdBox10"};
    forms::ComboBox cboTipoSocio240{SSTab4, 1, "cboTipoSocio240"};
    forms::ComboBox CmbTipDoc245{SSTab4, 1, "CmbTipDoc245"};
    forms::ComboBox cboPais260{SSTab4, 1, "cboPais260"};
    forms::ComboBox cboTipoSocio241{SSTab4, 1, "cboTipoSocio241"};
    forms::ComboBox CmbTipDoc246{SSTab4, 1, "CmbTipDoc246"};
    forms::ComboBox cboPais261{SSTab4, 1, "cboPais261"};
    forms::ComboBox cboTipoSocio242{SSTab4, 1, "cboTipoSocio242"};
    forms::ComboBox CmbTipDoc247{SSTab4, 1, "CmbTipDoc247"};
    forms::ComboBox cboPais262{SSTab4, 1, "cboPais262"};
    forms::ComboBox cboTipoSocio243{SSTab4, 1, "cboTipoSocio243"};
    forms::ComboBox CmbTipDoc248{SSTab4, 1, "CmbTipDoc248"};
    forms::ComboBox cboPais263{SSTab4, 1, "cboPais263"};
    forms::ComboBox cboTipoSocio244{SSTab4, 1, "cboTipoSocio244"};
    forms::ComboBox CmbTipDoc249{SSTab4, 1, "CmbTipDoc249"};
    forms::ComboBox cboPais264{SSTab4, 1, "cboPais264"};
    // The same controls by position, for the tests' tables.
    std::array<forms::MaskedEdit*, 10> masks{&MaskEdBox1, &MaskEdBox2, &MaskEdBox3, &MaskEdBox4,
                                             &MaskEdBox5, &MaskEdBox6, &MaskEdBox7, &MaskEdBox8,
                                             &MaskEdBox9, &MaskEdBox10};
    std::array<forms::ComboBox*, 5> tipoSocio{&cboTipoSocio240, &cboTipoSocio241, &cboTipoSocio242,
                                              &cboTipoSocio243, &cboTipoSocio244};
    std::array<forms::ComboBox*, 5> tipoDoc{&CmbTipDoc245, &CmbTipDoc246, &CmbTipDoc247,
                                            &CmbTipDoc248, &CmbTipDoc249};
    std::array<forms::ComboBox*, 5> pais{&cboPais260, &cboPais261, &cboPais262, &cboPais263,
                                         &cboPais264};
    ControlArray<forms::TextBox> TxtAccion{form, "TxtAccion"};
    forms::ComboBox cboTipDocRepLegal{form, "cboTipDocRepLegal"};
    forms::ScrollBar HScrollSocios{SSTab4, 1, "HScrollSocios", forms::Orientation::Horizontal};
    forms::DataControl dtaPerdidaTributaria{form, "dtaPerdidaTributaria"};
    forms::DataGrid grdPerdidaTributaria{SSTab4, 2, "grdPerdidaTributaria"};
    forms::CommandButton CmdCancelar{form, "CmdCancelar"};

    int16_t iAccion = 1;
    std::string sDeclNueva;
    declaration::PaymentReading pago{"E", "", ""};

    TestContext vctx{app, platform, state};
    std::unique_ptr<declaration::DeclarationValidation> v;

};

}  // namespace valtest
