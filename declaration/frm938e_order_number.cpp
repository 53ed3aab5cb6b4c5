// The sent-declaration view's order number: its two fields, its
// registration ("&Registrar Nro. Orden") and leaving the view ("&Salir").
#include <string>

#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/enter_como_tab.h"
#include "core/status_bar_fields.h"
#include "declaration/frm938e.h"
#include "declaration/order_number_store.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "suite/utilitarios.h"

namespace declaration {

namespace {

constexpr const char* kNotApplicable =
    "Número de Orden Ingresado No corresponde a la declaración enviada.";
constexpr const char* kRegistered = "El número de orden fue registrado satisfactoriamente.";
constexpr const char* kNoHeader =
    "No se encontró la declaración enviada. El número de orden no fue registrado.";
constexpr const char* kNotRegistered = "El número de orden no fue registrado.";

}  // namespace

// Any change to either order-number field counts as typing, and `CmdCancelar_Click` then asks
// about saving.
void Frm938E::TxtNumOrdenE_Change(int) { bCambio = true; }

// Enter is first turned into a Tab move. Every key then passes through `FiltraTeclaNumero`, whose
// result replaces the key that reaches the field.
void Frm938E::TxtNumOrdenE_KeyPress(int, int& KeyAscii) {
    if (KeyAscii == 13) core::EnterComoTab("TAB", platform());
    KeyAscii = state().gUtil->FiltraTeclaNumero(KeyAscii, 0, 0, 0);
}

// Returns false, with the pointer restored and a message shown, when the numbers don't match the
// control value, when storing throws, or when no header row was found. Only a full write shows the
// success message, sets `gEstadoProceso` to 1, clears `bCambio` and returns true.
bool Frm938E::CmdGrabar_Click() {
    core::AppState& s = state();
    forms::Platform& p = platform();
    p.setMousePointer(forms::vbHourglass);
    const std::string control = TxtControl.text();
    const std::string orderNumber = vb::Trim(TxtNumOrdenE[0].text());
    const std::string second = vb::Trim(TxtNumOrdenE[1].text());
    if (!s.gUtil->ValidaNumeroOrden(control, orderNumber, second)) {
        p.msgBox(kNotApplicable, forms::vbOKOnly + forms::vbInformation, caption());
        p.setMousePointer(forms::vbDefault);
        return false;
    }
    // One RUC for the whole view: the one its load read the sending by.
    const auto sending = core::DeclarationKey::current(s, TxtNumRuc.text()).sending(s.gCorrel);
    // `NoHeader` is only the starting value; it is replaced by whatever `storeOrderNumber` returns
    // when it does not throw.
    OrderNumberWrite written = OrderNumberWrite::NoHeader;
    try {
        written = storeOrderNumber(*s.gDB, sending, orderNumber, second);
    } catch (const vb::RuntimeError& e) {
        p.setMousePointer(forms::vbDefault);
        // The message joins the fixed text, the error's description and its number on three lines.
        p.msgBox(std::string(kNotRegistered) + "\n" + e.description + "\n" +
                     std::to_string(e.number),
                 forms::vbOKOnly + forms::vbCritical, caption());
        return false;
    }
    if (written == OrderNumberWrite::NoHeader) {
        p.setMousePointer(forms::vbDefault);
        p.msgBox(kNoHeader, forms::vbOKOnly + forms::vbCritical, caption());
        return false;
    }
    p.msgBox(kRegistered, forms::vbOKOnly + forms::vbExclamation, "Mensaje");
    p.setMousePointer(forms::vbDefault);
    s.gEstadoProceso = 1;
    bCambio = false;
    return true;
}

// `gEstadoProceso` becomes 3 first. If saving is chosen and fails, the view stays open and the
// status bar is untouched. On success the view unloads with `gEstadoProceso` at 1 and the
// status-bar fields left as they are. Declining, or having typed nothing, unloads and clears the
// status-bar fields.
void Frm938E::CmdCancelar_Click() {
    core::AppState& s = state();
    s.gEstadoProceso = 3;
    if (bCambio && platform().msgBox("¿Desea guardar los cambios?",
                                     forms::vbYesNo + forms::vbQuestion, caption()) ==
                       forms::vbYes) {
        // What did not store stays on screen, as typed.
        if (CmdGrabar_Click()) unload();
        return;
    }
    unload();
    core::writeStatusBarFields("", "");
}

}  // namespace declaration
