#include "core/frm_ubigeo.h"

#include "core/app_state.h"
#include "core/mensaje_error.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"

namespace core {

FrmUbigeo::FrmUbigeo(forms::Platform& platform) : Form(platform, "frmUbigeo") {
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setBorderStyle(3);
    setBackColor(forms::kLightGrey);
    move(1860, 1665, 5400, 3795);
    UbigeoVXD1.move(0, 0, 5280, 2985);
    auto& aceptar = cmdAccion.add(0);
    aceptar.setCaption("&Aceptar");
    aceptar.move(2400, 3120, 1305, 375);
    auto& cancelar = cmdAccion.add(1);
    cancelar.setCaption("&Cancelar");
    cancelar.move(3720, 3120, 1305, 375);

    Load = [this] { Form_Load(); };
    cmdAccion.Click = [this](int index) { cmdAccion_Click(index); };
}

void FrmUbigeo::Form_Load() {
    AppState& s = app();
    if (s.gDB) UbigeoVXD1.setBaseDatos(*s.gDB);
    std::string mascara;
    if (s.gZonaUbigeo == "1") mascara = "1000000000";
    if (s.gZonaUbigeo == "2") mascara = "0100000000";
    if (!mascara.empty()) {
        UbigeoVXD1.setZonafrontera(mascara);
        UbigeoVXD1.setRegionamazonia(mascara);
        UbigeoVXD1.setSelfrontera("A");
        UbigeoVXD1.setSelamazonia("A");
        UbigeoVXD1.setZonafrontera(mascara);
        UbigeoVXD1.setRegionamazonia(mascara);
    }
    if (!s.gUbigeo.empty()) UbigeoVXD1.setCodigoubigeo(s.gUbigeo);
}

void FrmUbigeo::cmdAccion_Click(int index) {
    AppState& s = app();
    if (index == 0) {
        // An empty choice is refused without touching gUbigeo: the code the
        // form had stays for a later "&Cancelar".
        const std::string codigo = UbigeoVXD1.codigoubigeo();
        if (codigo.empty()) {
            platform().msgBox(MensajeError(39), forms::vbOKOnly + forms::vbCritical, caption());
            return;
        }
        s.gUbigeo = codigo;
        unload();
    } else if (index == 1) {
        unload();
    }
}

}  // namespace core
