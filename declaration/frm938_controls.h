#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "declaration/annex_grids.h"
#include "declaration/app_state_engine.h"
#include "declaration/box_computations.h"
#include "declaration/box_entry_context.h"
#include "declaration/box_keys.h"
#include "declaration/fiscal_domicile.h"
#include "declaration/partner_dates.h"
#include "declaration/partners.h"
#include "declaration/box_change_handler.h"
#include "declaration/regime_answers.h"
#include "declaration/text_fields.h"
#include "declaration/txt_valor.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/option_button.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/tab_control.h"
#include "platform/forms/textbox.h"
#include "suite/forma_de_pago.h"

namespace declaration {


// What the declaration form Frm938 and the sent-declaration view Frm938E
// share: the controls both have, under their names; the state both keep;
// their own box array with its computations, key handling and change
// routing; and the answers the box engine asks of its form. Each form adds
// its own controls and applies its variant of one design (frm938_design.h).
class Frm938Controls : public forms::Form {
public:
    Frm938Controls(forms::Platform& platform, core::AppState& state, std::string name,
                   FormVariant variant);
    ~Frm938Controls() override;

    FormVariant variant() const { return variant_; }
    // The program state this form reads and writes.
    core::AppState& state() const { return state_; }

    // Public members other forms read and write.
    int16_t iAccion = 0;
    std::string sRuc;
    std::string sRazon;

    // The box computations of this form (they run on its own box array).
    void Calcular113() { calculations.Calcular113(); }
    void Calcular150() { calculations.Calcular150(); }
    void Calcular128_131(int Index) { calculations.Calcular128_131(Index); }
    void Calcular505_138y139() { calculations.Calcular505_138y139(); }
    void Calcular103105(std::string_view sCasilla) { calculations.Calcular103105(sCasilla); }

    // The declaration counts as changed (AlgunCambio / bCambio).
    virtual void setChanged() = 0;
    // The general-data checks that let the first tab be left; the view has none.
    virtual bool ValidaContForm1() { return true; }

    // Tab navigation and the balance-sheet panels.
    void SSTab1_GotFocus();
    void SSTab3_GotFocus();
    // VScroll1 (bar 1) switches Frame26 / Frame34, VScroll2 Frame35 / Frame36.
    void VScroll_Change(int bar);
    // The help lines: a box's formula, or the instruction.
    void TxtValor_MouseMove(int n);
    void ShowInstruction();
    // Partner k's country list chooses the country its box 260+k holds
    // (none when the box is empty or its code is not listed).
    void selectStoredCountry(int k);
    bool bCargando = false;

protected:
    // The Load event of both forms: one sequence, with this form's variant
    // of the data (frm938_load_steps.h) and the steps below its own.
    void runLoadSteps();
    // A stored declaration's combo selections and answers from its loaded
    // boxes and flags, then boxes 113 and 150, then 113 and 140 as stored.
    void applyLoadedChoices();
    void pCargaZonas();
    // Right after gEnviada is set: which declaration this is.
    virtual void identifyDeclaration() {}
    // The payment control's start (after it has its banks).
    virtual void setUpPayment() = 0;
    // The identification part, which loads a stored declaration.
    virtual void setUpIdentification() = 0;
    // Whether the December 2000 price index row was there.
    virtual void priceIndexRead(bool /*found*/) {}
    // The last computations and the change flag cleared.
    virtual void finishLoad() = 0;

private:
    core::AppState& state_;
    FormVariant variant_;

public:
    // --- Controls -------------------------------------------------------
    // Tab controls and the content frames.
    forms::TabControl SSTab1{*this, "SSTab1", 6};
    forms::TabControl SSTab2{*this, "SSTab2", 3};
    forms::TabControl SSTab3{*this, "SSTab3", 3};
    forms::TabControl SSTab4{*this, "SSTab4", 4};
    forms::ControlArray<forms::Frame> frame1{*this, "frame1"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1"};

    // Identification: general data.
    forms::Frame Frame11{*this, "Frame11"};
    forms::TextBox TxtNumRuc{*this, "TxtNumRuc"};
    forms::TextBox TxtRazon{*this, "TxtRazon"};
    forms::TextBox TxtTelefono{*this, "TxtTelefono"};
    forms::Frame Frame17{*this, "Frame17"};
    forms::ControlArray<forms::OptionButton> OptRectifica{*this, "OptRectifica"};
    forms::TextBox TxtNumOrden{*this, "TxtNumOrden"};
    // Identification: exoneration, agreements, others.
    forms::Frame Frame15{*this, "Frame15"};
    forms::ControlArray<forms::OptionButton> OptAgraria{*this, "OptAgraria"};
    forms::MaskedEdit MkePeriodo{*this, "MkePeriodo"};
    forms::Frame Frame8{*this, "Frame8"};
    forms::ControlArray<forms::OptionButton> OptDomiciliado{*this, "OptDomiciliado"};
    forms::Frame Frame12{*this, "Frame12"};
    forms::ControlArray<forms::OptionButton> OptTipoCont{*this, "OptTipoCont"};
    forms::TextBox TxtBaseLegal{*this, "TxtBaseLegal"};
    forms::TextBox TxtNumOrdenF2847{*this, "TxtNumOrdenF2847"};
    forms::Frame Frame14{*this, "Frame14"};
    forms::Label Label10{*this, "Label10"};
    forms::ControlArray<forms::Label> lblCE{*this, "lblCE"};
    forms::ControlArray<forms::OptionButton> OptConvEstab{*this, "OptConvEstab"};
    forms::TextBox TxtNumOrdenF2561{*this, "TxtNumOrdenF2561"};
    // Identification: Amazonia regime.
    forms::Frame Frame19{*this, "Frame19"};
    forms::ControlArray<forms::OptionButton> OptLeyAmazonia{*this, "OptLeyAmazonia"};
    forms::Frame Frame21{*this, "Frame21"};
    forms::ControlArray<forms::OptionButton> OptUbicAmazonia{*this, "OptUbicAmazonia"};
    forms::Frame Frame20{*this, "Frame20"};
    forms::Frame Frame28{*this, "Frame28"};
    forms::ControlArray<forms::OptionButton> OptDomFiscal{*this, "OptDomFiscal"};
    forms::Frame Frame29{*this, "Frame29"};
    forms::ControlArray<forms::OptionButton> OptZona{*this, "OptZona"};
    forms::CommandButton CmdZona1{*this, "CmdZona1"};
    forms::TextBox TxtUbigeo{*this, "TxtUbigeo"};
    forms::Frame Frame22{*this, "Frame22"};
    forms::TextBox TxtOfReg{*this, "TxtOfReg"};
    forms::TextBox TxtFicha{*this, "TxtFicha"};
    forms::TextBox TxtFolio{*this, "TxtFolio"};
    forms::TextBox TxtAsiento{*this, "TxtAsiento"};
    forms::Frame Frame23{*this, "Frame23"};
    forms::TextBox TxtActFijAmazonia{*this, "TxtActFijAmazonia"};

    // Financial statements: the four balance-sheet panels and their bars.
    forms::Frame Frame26{*this, "Frame26"};
    forms::Frame Frame34{*this, "Frame34"};
    forms::Frame Frame35{*this, "Frame35"};
    forms::Frame Frame36{*this, "Frame36"};
    forms::ScrollBar VScroll1{*this, "VScroll1"};
    forms::ScrollBar VScroll2{*this, "VScroll2"};

    // Tax debt: the payment control.
    suite::FormaDePagoVXD FormaDePagoVXD1{*this, "FormaDePagoVXD1"};

    // Complementary information: investments, accountant, representative.
    forms::TextBox TxtNombreA{*this, "TxtNombreA"};
    forms::TextBox TxtNombreN{*this, "TxtNombreN"};
    forms::ComboBox CmbZona{*this, "CmbZona"};
    forms::ComboBox cboTipDocRepLegal{*this, "cboTipDocRepLegal"};
    forms::TextBox txtApellidoRL{*this, "txtApellidoRL"};
    forms::TextBox txtNombreRL{*this, "txtNombreRL"};

    // Partners.
    forms::Frame FraSoc00{*this, "FraSoc00"};
    forms::Frame fraSoc01{*this, "fraSoc01"};
    forms::Frame fraSoc02{*this, "fraSoc02"};
    forms::Frame fraSoc03{*this, "fraSoc03"};
    forms::Frame fraSoc04{*this, "fraSoc04"};
    forms::Frame fraSoc05{*this, "fraSoc05"};
    forms::ScrollBar HScrollSocios{*this, "HScrollSocios", forms::Orientation::Horizontal};
    forms::ComboBox cboTipoSocio240{*this, "cboTipoSocio240"};
    forms::ComboBox cboTipoSocio241{*this, "cboTipoSocio241"};
    forms::ComboBox cboTipoSocio242{*this, "cboTipoSocio242"};
    forms::ComboBox cboTipoSocio243{*this, "cboTipoSocio243"};
    forms::ComboBox cboTipoSocio244{*this, "cboTipoSocio244"};
    forms::ComboBox CmbTipDoc245{*this, "CmbTipDoc245"};
    forms::ComboBox CmbTipDoc246{*this, "CmbTipDoc246"};
    forms::ComboBox CmbTipDoc247{*this, "CmbTipDoc247"};
    forms::ComboBox CmbTipDoc248{*this, "CmbTipDoc248"};
    forms::ComboBox CmbTipDoc249{*this, "CmbTipDoc249"};
    forms::ComboBox cboPais260{*this, "cboPais260"};
    forms::ComboBox cboPais261{*this, "cboPais261"};
    forms::ComboBox cboPais262{*this, "cboPais262"};
    forms::ComboBox cboPais263{*this, "cboPais263"};
    forms::ComboBox cboPais264{*this, "cboPais264"};
    forms::ControlArray<forms::TextBox> TxtAccion{*this, "TxtAccion"};
    forms::ControlArray<forms::TextBox> txtPais{*this, "txtPais"};
    forms::MaskedEdit MaskEdBox1{*this, "MaskEdBox1"};
    forms::MaskedEdit MaskEdBox2{*this, "MaskEdBox2"};
    forms::MaskedEdit MaskEdBox3{*this, "MaskEdBox3"};
    forms::MaskedEdit MaskEdBox4{*this, "MaskEdBox4"};
    forms::MaskedEdit MaskEdBox5{*this, "MaskEdBox5"};
    forms::MaskedEdit MaskEdBox6{*this, "MaskEdBox6"};
    forms::MaskedEdit MaskEdBox7{*this, "MaskEdBox7"};
    forms::MaskedEdit MaskEdBox8{*this, "MaskEdBox8"};
    forms::MaskedEdit MaskEdBox9{*this, "MaskEdBox9"};
    forms::MaskedEdit MaskEdBox10{*this, "MaskEdBox10"};

    // Annex registers.
    forms::Frame Frame2{*this, "Frame2"};
    forms::DataControl dtaPerdidaTributaria{*this, "dtaPerdidaTributaria"};
    forms::DataGrid grdPerdidaTributaria{*this, "grdPerdidaTributaria"};
    forms::Frame Frame3{*this, "Frame3"};
    forms::DataControl dtaNoDomiciliados{*this, "dtaNoDomiciliados"};
    forms::DataGrid grdGastos{*this, "grdGastos"};
    forms::TextBox txtTotalSujeto{*this, "txtTotalSujeto"};
    forms::TextBox txtTotalNoSujeto{*this, "txtTotalNoSujeto"};

    // Below the tabs: the help lines and the buttons.
    forms::TextBox TxtAyuda{*this, "TxtAyuda"};
    forms::TextBox TxtAyuda1{*this, "TxtAyuda1"};
    forms::CommandButton CmdGrabar{*this, "CmdGrabar"};
    forms::CommandButton CmdCancelar{*this, "CmdCancelar"};

private:
    // The answers the box engine asks of its form, from this form's controls.
    class Context final : public BoxEntryContext {
    public:
        explicit Context(Frm938Controls& f) : f_(f) {}
        OptionChoice regimeAnswer(RegimeQuestion question) const override;
        std::string keptAnswer(int box) const override;
        bool amazoniaTabVisible() const override;
        std::string sRuc() const override { return f_.sRuc; }
        std::string txtNumRuc() const override;
        int iAccion() const override { return f_.iAccion; }
        bool bCargando() const override { return f_.bCargando; }
        std::string caption() const override { return f_.caption(); }
        forms::Platform& platform() override { return f_.platform(); }
        BoxEngineContext& engine() override;
        void setMainTab(int tab) override;
        void setComplementaryTab(int tab) override;
        void setComplementaryTabVisible(int tab, bool visible) override;
        void setPaymentKind(const std::string& kind) override;
        void setImporte(const std::string& amount) override;
        std::string docTypeText(int box) const override;
        void setChanged() override { f_.setChanged(); }
        void setPanelScroll(int bar, int value) override;

    private:
        Frm938Controls& f_;
        std::unique_ptr<AppStateEngine> engine_;
    };
    Context context_{*this};

public:
    // What the box engine reads of this form.
    const BoxEntryContext& boxContext() const { return context_; }

    // The box array and its machinery, owned by the form.
    declaration::TxtValor TxtValor{*this, variant_, context_};
    BoxComputations calculations{TxtValor, context_};
    BoxKeys keys{TxtValor, context_};
    BoxChangeHandler changeHandler{TxtValor, calculations, keys, context_};
    // The regime questions, the fiscal domicile, zone and location code.
    RegimeAnswers regimeAnswers{*this};
    FiscalDomicile fiscalDomicile{*this};

    // The handlers of the general and complementary data.
    Partners partners{*this};
    PartnerDates partnerDates_{*this};
    TextFields textFields{*this};
    AnnexGrids records{*this};

    // The partner lists by partner row k (0-4).
    forms::ComboBox& cboTipoSocio(int k);
    forms::ComboBox& CmbTipDoc(int k);
    forms::ComboBox& cboPais(int k);
    forms::MaskedEdit& MaskEdBox(int n);

    // State both forms keep (the form's own; public so that the handlers'
    // files and the tests read it as the form does).
    std::vector<int16_t> aListaCasillas = boxList();
    std::string sResp803, sResp802, sResp804, sResp805;
    std::string sResp807, sResp809, sResp810, sResp860, sResp811;
    int16_t iTabActual = 0;
    std::string sValor113, sValor140;

protected:
    // The box array's events, wired to this form's machinery.
    void wireBoxes();
    // The tab controls', scroll bars' and help lines' events.
    void wireNavigation();
    // The general and complementary data: partners, partner dates, text
    // fields and code lists, the annex-register grids.
    void wirePartners();
    void wirePartnerDates();
    void wireTextFields();
    void wireAnnexGrids();
    // The regime questions, the agrarian date (Frm938), the fiscal domicile.
    void wireRegimeAndDomicile();
    // Before a main tab is entered: the registers' "&Nuevo" buttons of the
    // declaration form stop being the default button.
    virtual void removeDefaultButtons() {}
};

}  // namespace declaration
