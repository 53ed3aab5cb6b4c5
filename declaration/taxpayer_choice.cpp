#include "declaration/taxpayer_choice.h"

#include "core/ancho_lista_combo.h"
#include "core/app_state.h"
#include "core/declaration_key.h"
#include "core/mdi_frm.h"
#include "core/window_geometry.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"
#include "platform/vb/strings.h"

namespace declaration {

void TaxpayerChoice::CmbRuc_Click() {
    core::AppState& s = f_.state();
    const std::string item = f_.CmbRuc.text();
    // The name's change loads the rows stored under sRuc. On a new
    // declaration that must find nothing: the previous taxpayer's rows
    // would otherwise be taken over by this one and saved under its RUC.
    if (f_.iAccion == 0) f_.sRuc.clear();
    f_.TxtRazon.setText(vb::Mid(item, 16, 50));
    f_.CmbRuc.setWidth(1370);
    core::AnchoListaCombo(f_, f_.CmbRuc, 45);
    if (f_.iAccion != 0) return;

    const std::string ruc = vb::Trim(vb::Left(item, 11));
    const auto key = core::DeclarationKey::current(s, ruc);
    // Noted before the look: what anyone stores from now on, this form's
    // save will find changed.
    f_.noteStoredRows(ruc);
    s.gSQL = "SELECT * FROM CAB" + key.where();
    const bool saved = !s.gDB->query(s.gSQL, key.values()).empty();
    if (!saved) {
        f_.sDeclNueva = "S";
        f_.sRuc = ruc;
        f_.TxtTelefono.setFocus();
        core::ActualizaBarraEstado(ruc, vb::Trim(f_.TxtRazon.text()), s.gPeriodo, s.gFormulario);
        f_.AlgunCambio = true;
        return;
    }
    f_.SSTab1.setTab(0);
    f_.sDeclNueva = "N";
    core::VisibleFrames(f_, false, false, false, false);
    f_.platform().msgBox(kAlreadyExists, forms::vbOKOnly + forms::vbCritical, f_.caption());
    f_.CmbRuc.setFocus();
    f_.sRuc.clear();
}

void TaxpayerChoice::CmbRuc_KeyDown(int&, int) {}

}  // namespace declaration
