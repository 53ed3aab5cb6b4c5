/*
 * Builds the sent-declaration view and loads one sending into it. The constructor applies the
 * shared design with the view's overrides, sets up and binds the loss and expense grids, and
 * starts the scroll bars at 1. It then wires the shared handlers and the view's own ones. Load
 * runs the shared load sequence, into which the view plugs its own identification, payment,
 * identification-loading and finishing steps. Every step reads the `sending_` row that `openModal`
 * stores before showing the view, and setting the business name is what triggers reading the
 * sending's box rows.
 */
#include "declaration/frm938e.h"

#include "core/app_state.h"
#include "core/mdi_frm.h"
#include "core/window_geometry.h"
#include "declaration/carga_declaracion.h"
#include "declaration/frm938_design.h"
#include "declaration/frm938_grids.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/strings.h"

namespace declaration {

Frm938E::Frm938E(forms::Platform& platform, core::AppState& state)
    : Frm938Controls(platform, state, "Frm938E", FormVariant::Frm938E) {
    forms::design::apply(*this, frm938EWindow(), frm938SharedRows(), frm938EOverrides());
    LossColumns(grdPerdidaTributaria);
    ExpenseColumns(grdGastos, FormVariant::Frm938E);
    grdPerdidaTributaria.setDataSource(&dtaPerdidaTributaria);
    grdGastos.setDataSource(&dtaNoDomiciliados);
    // Value 1 is the one at which `VScroll_Change` shows Frame26 and Frame35 rather than their
    // alternatives.
    VScroll1.setValue(1);
    VScroll2.setValue(1);
    HScrollSocios.setValue(1);
    // The constructor leaves the pointer as an hourglass.
    platform.setMousePointer(forms::vbHourglass);

    wireBoxes();
    wireNavigation();
    wirePartners();
    wirePartnerDates();
    wireTextFields();
    wireAnnexGrids();
    wireRegimeAndDomicile();
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Click = [this] { Form_Click(); };
    // Focus reuses the click handler, so focusing the view also drops the taxpayer from the status
    // bar.
    GotFocus = [this] { Form_Click(); };
    TxtRazon.Change = [this] { TxtRazon_Change(); };
    TxtNumOrdenE.Change = [this](int i) { TxtNumOrdenE_Change(i); };
    TxtNumOrdenE.KeyPress = [this](int i, int& key) { TxtNumOrdenE_KeyPress(i, key); };
    CmdGrabar.Click = [this] { CmdGrabar_Click(); };
    CmdCancelar.Click = [this] { CmdCancelar_Click(); };
}

Frm938E::~Frm938E() = default;

// `sending_` must be stored before `showModal`, because the Load steps that `showModal` leads to
// read it.
void Frm938E::openModal(const core::DeclarationRow& sending) {
    sending_ = sending;
    showModal();
}

// Beside gCorrel, sRuc: the boxes the load writes route to the sums of the
// sending's assistant rows, which are read by sRuc.
void Frm938E::identifyDeclaration() {
    state().gCorrel = sending_.correl;
    sRuc = sending_.ruc;
}

void Frm938E::setUpPayment() {
    TxtNumOrdenE[1].setText("");
    FormaDePagoVXD1.setHabilitado("0");
}

// RUC first, then the name, whose change reads the sending's rows. The status bar is refreshed
// from what the two fields hold afterwards, and only then are the frames shown and the loaded
// choices applied.
void Frm938E::pCargaIdent(int16_t) {
    const core::AppState& s = state();
    TxtNumRuc.setText(sending_.ruc);
    // The name's change loads the sending; a name equal to what the field
    // holds (an empty one) would not change it, so it runs anyway.
    const std::string businessName = sending_.name;
    const bool sameText = TxtRazon.text() == businessName;
    TxtRazon.setText(businessName);
    // The handler is called by hand only when one is set, so a view without a `TxtRazon.Change`
    // handler simply skips the load here.
    if (sameText && TxtRazon.Change) TxtRazon.Change();
    core::ActualizaBarraEstado(TxtNumRuc.text(), TxtRazon.text(), s.gPeriodo, s.gFormulario);
    core::VisibleFrames(*this, true, true, true, true);
    applyLoadedChoices();
}

// `sRuc` is set back to the sending's RUC before the totals are recalculated. An order number that
// trims to "0" is shown blank, so " 0 " gives "" while "123" stays. `bCambio` is cleared last, so
// the field writes above, which fire `TxtNumOrdenE_Change`, do not count as typing.
void Frm938E::finishLoad() {
    sRuc = sending_.ruc;
    Calcular150();
    Calcular128_131(128);
    const std::string orderNumber = vb::Trim(sending_.orderNumber);
    TxtNumOrdenE[0].setText(orderNumber == "0" ? "" : orderNumber);
    TxtControl.setText(vb::Trim(sending_.control));
    bCambio = false;
}

void Frm938E::TxtRazon_Change() {
    // When the sending has no box row, every box is emptied instead of keeping earlier values.
    if (!pCargaDeclaracionEnviada()) blankBoxes(*this);
}

bool Frm938E::pCargaDeclaracionEnviada() { return declaration::pCargaDeclaracionEnviada(*this); }

void Frm938E::Form_Activate() {
    core::AppState& s = state();
    // Focus goes to the order number only while the tab index is 0. `sRuc` and `TxtUbigeo` are
    // refreshed from the field and the global state on each activation.
    if (iTabActual == 0) TxtNumOrdenE[0].setFocus();
    core::ActualizaBarraEstado(TxtNumRuc.text(), TxtRazon.text(), s.gPeriodo, s.gFormulario);
    sRuc = TxtNumRuc.text();
    TxtUbigeo.setText(s.gUbigeo);
}

// The view's iAccion is always 0: the status bar loses the taxpayer until
// the next activation.
void Frm938E::Form_Click() {
    const core::AppState& s = state();
    core::ActualizaBarraEstado("", "", s.gPeriodo, s.gFormulario);
}

}  // namespace declaration
