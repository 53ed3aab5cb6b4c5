#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/form_contracts.h"
#include "declaration/frm938_controls.h"

namespace declaration {

// The sent-declaration view: the declaration form's read-only twin, showing
// one sent declaration from the history tables; only its order-number
// fields take typing. The sent list creates one for every opening, so its
// state starts empty, and shows it modally with the list's current row.
class Frm938E : public Frm938Controls, public core::Frm938EContract {
public:
    Frm938E(forms::Platform& platform, core::AppState& state);
    ~Frm938E() override;

    // core::Frm938EContract: keeps the sending's row and shows the view
    // until it is unloaded.
    void openModal(const core::DeclarationRow& sending) override;

    // The view's change flag, in the place of the form's AlgunCambio.
    bool bCambio = false;
    void setChanged() override { bCambio = true; }

    // The identification part of the sending; the parameter is not used.
    void pCargaIdent(int16_t iAccion);

    // "&Registrar Nro. Orden": answers whether the order number was stored.
    bool CmdGrabar_Click();
    // "&Salir": offers to register first when something was typed.
    void CmdCancelar_Click();

    // The view's own controls.
    forms::Frame Frame18{*this, "Frame18"};
    forms::ControlArray<forms::Label> lbl172e{*this, "lbl172e"};
    forms::ControlArray<forms::TextBox> TxtNumOrdenE{*this, "TxtNumOrdenE"};
    forms::TextBox TxtControl{*this, "TxtControl"};

private:
    void Form_Load() { runLoadSteps(); }
    void Form_Activate();
    void Form_Click();
    void TxtRazon_Change();
    // Reads the sending's HDET and HCAB rows into the boxes, the fields and
    // the payment control; answers whether there was a box row.
    bool pCargaDeclaracionEnviada();
    void TxtNumOrdenE_Change(int Index);
    void TxtNumOrdenE_KeyPress(int Index, int& KeyAscii);

    // The view's own steps of the Load event.
    void identifyDeclaration() override;
    void setUpPayment() override;
    void setUpIdentification() override { pCargaIdent(iAccion); }
    void finishLoad() override;

    // The list row of the sending the view was opened for.
    core::DeclarationRow sending_;
};

}  // namespace declaration
