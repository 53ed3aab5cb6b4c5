#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/option_button.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"

namespace db { class Database; }
namespace forms { class Platform; }
namespace files { class FileTable; }

namespace declaration {

class TxtValor;
class BoxComputations;

// The three properties of the payment-method control FormaDePagoVXD1 that
// the validation reads: kind ("C" cheque, "E" cash, "X" none), bank code
// and cheque number.
struct PaymentReading {
    std::string formapago;
    std::string banco;
    std::string numcheque;
};

// The controls and members of the declaration form that the validation
// reads or moves, under their form names, filled by validationControlsOf
// (validation_controls_of.h) from the form or from a headless form with the
// same controls. Option arrays hold elements 0 ("No") and 1 ("Si").
struct ValidationControls {
    forms::Form& form;  // its caption titles every message
    declaration::TxtValor& TxtValor;
    BoxComputations& calculations;

    forms::ComboBox& CmbRuc;
    forms::TextBox& TxtNumRuc;
    forms::TextBox& TxtTelefono;
    forms::TextBox& TxtBaseLegal;
    forms::TextBox& TxtNumOrdenF2847;
    forms::TextBox& TxtNumOrdenF2561;
    forms::TextBox& TxtUbigeo;
    forms::TextBox& TxtOfReg;
    forms::TextBox& TxtFicha;
    forms::TextBox& TxtFolio;
    forms::TextBox& TxtAsiento;
    forms::TextBox& TxtActFijAmazonia;

    forms::ControlArray<forms::OptionButton>& OptAgraria;
    forms::ControlArray<forms::OptionButton>& OptRectifica;
    forms::ControlArray<forms::OptionButton>& OptTipoCont;
    forms::ControlArray<forms::OptionButton>& OptConvEstab;
    forms::ControlArray<forms::OptionButton>& OptDomiciliado;
    forms::ControlArray<forms::OptionButton>& OptLeyAmazonia;
    forms::ControlArray<forms::OptionButton>& OptUbicAmazonia;
    forms::ControlArray<forms::OptionButton>& OptDomFiscal;
    forms::ControlArray<forms::OptionButton>& OptZona;

    forms::MaskedEdit& MkePeriodo;
    // MaskEdBox1 to MaskEdBox10 at positions 0 to 9.
    std::array<std::reference_wrapper<forms::MaskedEdit>, 10> MaskEdBox;
    // Partner rows 1 to 5 at positions 0 to 4: cboTipoSocio240..244,
    // CmbTipDoc245..249, cboPais260..264.
    std::array<std::reference_wrapper<forms::ComboBox>, 5> cboTipoSocio;
    std::array<std::reference_wrapper<forms::ComboBox>, 5> CmbTipDoc;
    std::array<std::reference_wrapper<forms::ComboBox>, 5> cboPais;
    // The partners' names, elements 10 to 14.
    forms::ControlArray<forms::TextBox>& TxtAccion;
    forms::ComboBox& cboTipDocRepLegal;
    forms::ScrollBar& HScrollSocios;

    forms::TabControl& SSTab1;
    forms::TabControl& SSTab2;
    forms::TabControl& SSTab4;
    // Elements 4 (payment) and 5 (investments, accountant, representative).
    forms::ControlArray<forms::Frame>& Frame1;
    forms::Frame& Frame19;
    forms::Frame& Frame21;

    forms::DataControl& dtaPerdidaTributaria;
    forms::DataGrid& grdPerdidaTributaria;

    forms::CommandButton& CmdCancelar;
    forms::CommandButton& CmdZona1;

    // The form's mode (0 new, 1 stored) and whether the chosen taxpayer may
    // get a new declaration ("N" when one is stored already). Wrappers, so
    // that a member of another type fails to compile instead of binding a
    // temporary.
    std::reference_wrapper<const int16_t> iAccion;
    std::reference_wrapper<const std::string> sDeclNueva;
    // The payment control's current properties.
    std::function<PaymentReading()> FormaDePagoVXD1;
};

// What the validation reads and writes outside the form: the program's
// globals of the same names, its files and database, and the outside
// checks. The program answers from AppState (AppStateValidation); tests
// with plain values.
class ValidationContext {
public:
    virtual ~ValidationContext() = default;

    virtual forms::Platform& platform() = 0;
    virtual db::Database& gDB() = 0;
    virtual files::FileTable& files() = 0;

    virtual std::string gPeriodo() const = 0;
    virtual std::string gFormulario() const = 0;
    virtual std::string gSysPath() const = 0;
    virtual void setGArchivoMens(const std::string& path) = 0;
    // The lines the report wrote into that file, kept for its viewer and
    // print (none: the file was not written whole).
    virtual void keepInconsistencyLines(std::optional<std::vector<std::string>> lines) = 0;
    virtual void setGSQL(const std::string& sql) = 0;

    virtual int16_t gInconsistencia() const = 0;
    virtual void setGInconsistencia(int16_t value) = 0;
    virtual std::string gMensajeRegla() const = 0;
    virtual void setGMensajeRegla(const std::string& message) = 0;
    virtual std::string gAceptaInconsistencias() const = 0;
    virtual void setGAceptaInconsistencias(const std::string& value) = 0;
    virtual int16_t gEstadoProceso() const = 0;
    virtual void setGEstadoProceso(int16_t value) = 0;

    // The document check over PARAM list 044 and the utility component's
    // RUC check.
    virtual bool ValidaNumDoc(std::string_view typeCode, std::string_view docNumber) = 0;
    virtual bool ValidaRuc(std::string_view ruc) = 0;
    // Shows the inconsistency viewer modally over the list gArchivoMens.
    virtual void showFrmConsist() = 0;
};

}  // namespace declaration
