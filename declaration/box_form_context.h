#pragma once
#include <string>

namespace forms { class Platform; }

namespace declaration {

class BoxEngineContext;

// The regime questions of the general-data tab, each a pair of option buttons.
enum class RegimeQuestion {
    OptTipoCont,      // exoneration (box 803)
    OptConvEstab,     // tax-stability agreement (804)
    OptDomiciliado,   // domicile condition (807): index 0 "No Domiciliado"
    OptAgraria,       // agrarian-promotion law (802)
    OptUbicAmazonia,  // located in the Amazonia (809)
    OptLeyAmazonia,   // Amazonia law (810)
    OptDomFiscal,     // fiscal domicile in the Amazonia (860)
    OptZona,          // zone (811): index 0 "Zona 1", index 1 "Zona 2"
};

// Which button of a pair is chosen; both may be unset before an answer.
enum class OptionChoice { None, Index0, Index1 };

// What the box computations need of the form that owns the box array but
// that lives outside the array: the regime option pairs on the tabs of
// SSTab2 and whether its Amazonia tab shows, the RUC box TxtNumRuc, the tab
// controls SSTab1 and SSTab4, the payment-method control FormaDePagoVXD1,
// the document-type combos of the partners and the legal representative,
// and the form's own state (sRuc, iAccion, bCargando, the kept answers);
// and, through engine(), what the program outside the form holds. Frm938
// and Frm938E implement it; tests use a small fake. Every member is read
// at the moment a computation runs, so the form answers with its current
// state.
class BoxFormContext {
public:
    virtual ~BoxFormContext() = default;

    // The regime answers: the option buttons' current choice...
    virtual OptionChoice regimeAnswer(RegimeQuestion question) const = 0;
    // ...and the kept answers sResp802, sResp803, sResp804 and sResp807
    // ("1", "0" or ""), named by their box number.
    virtual std::string keptAnswer(int box) const = 0;
    // Whether tab 2 of SSTab2 (the Amazonia questions) is visible.
    virtual bool amazoniaTabVisible() const = 0;

    // The declaration's RUC (sRuc) and, on the view, the text of TxtNumRuc.
    virtual std::string sRuc() const = 0;
    virtual std::string txtNumRuc() const = 0;
    // The form's mode: 0 new declaration, 1 stored one.
    virtual int iAccion() const = 0;
    // True while the form's load routine fills it.
    virtual bool bCargando() const = 0;

    // The form's caption, the title of its messages.
    virtual std::string caption() const = 0;
    virtual forms::Platform& platform() = 0;
    // The program's state and routines the engine uses (box_engine_context.h).
    virtual BoxEngineContext& engine() = 0;

    // Tab controls: SSTab1 (main), SSTab4 (complementary data).
    virtual void setMainTab(int tab) = 0;
    virtual void setComplementaryTab(int tab) = 0;
    virtual void setComplementaryTabVisible(int tab, bool visible) = 0;

    // The payment-method control FormaDePagoVXD1.
    virtual void setPaymentKind(const std::string& kind) = 0;
    virtual void setImporte(const std::string& amount) = 0;

    // Current text of the document-type combo that governs an identity-document
    // box: CmbTipDoc245..249 for boxes 250..254, cboTipDocRepLegal for 226.
    virtual std::string docTypeText(int box) const = 0;
};

}  // namespace declaration
