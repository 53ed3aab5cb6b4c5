#include "core/frm_ubigeo.h"

#include "core/app_state.h"
#include "core/mensaje_error.h"
#include "platform/db/database.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"

namespace core {

namespace {

using forms::design::kSame;
using forms::design::Row;


// The caption is the caller's ("Ubigeo Zona " and the zone).
const forms::design::Window kWindow{
    .left = 1860, .top = 1665, .width = 5400, .height = 3795,
    .borderStyle = forms::vbFixedDialog, .controlBox = false, .minButton = false,
    .maxButton = false, .backColor = forms::kLightGrey};

const Row kFrmUbigeo[] = {
//   name              idx  container     tab  left   top  width height tabIx caption
    {"UbigeoVXD1",      -1, "",            -1,    0,    0, 5280, 2985,   0},
    // The picker lays out its own lists; the rows give them their tab order.
    {"lblDepartamento", -1, "UbigeoVXD1",  -1, kSame, kSame, kSame, kSame, 1},
    {"cboDepartamento", -1, "UbigeoVXD1",  -1, kSame, kSame, kSame, kSame, 2},
    {"lblProvincia",    -1, "UbigeoVXD1",  -1, kSame, kSame, kSame, kSame, 3},
    {"cboProvincia",    -1, "UbigeoVXD1",  -1, kSame, kSame, kSame, kSame, 4},
    {"lblDistrito",     -1, "UbigeoVXD1",  -1, kSame, kSame, kSame, kSame, 5},
    {"cboDistrito",     -1, "UbigeoVXD1",  -1, kSame, kSame, kSame, kSame, 6},
    {"cmdAccion",        0, "",            -1, 2400, 3120, 1305,  375,   7, "&Aceptar"},
    {"cmdAccion",        1, "",            -1, 3720, 3120, 1305,  375,   8, "&Cancelar"},
};

}  // namespace

frmUbigeo::frmUbigeo(forms::Platform& platform) : Form(platform, "frmUbigeo") {
    forms::design::apply(*this, kWindow, kFrmUbigeo);

    Load = [this] { Form_Load(); };
    cmdAccion.Click = [this](int index) { cmdAccion_Click(index); };
}

void frmUbigeo::Form_Load() {
    AppState& s = app();
    if (s.gDB) UbigeoVXD1.setBaseDatos(*s.gDB);
    std::string mask;
    if (s.gZonaUbigeo == "1") mask = "1000000000";
    if (s.gZonaUbigeo == "2") mask = "0100000000";
    if (!mask.empty()) {
        UbigeoVXD1.setZonafrontera(mask);
        UbigeoVXD1.setRegionamazonia(mask);
        UbigeoVXD1.setSelfrontera("A");
        UbigeoVXD1.setSelamazonia("A");
        UbigeoVXD1.setZonafrontera(mask);
        UbigeoVXD1.setRegionamazonia(mask);
    }
    if (!s.gUbigeo.empty()) UbigeoVXD1.setCodigoubigeo(s.gUbigeo);
}

void frmUbigeo::cmdAccion_Click(int index) {
    AppState& s = app();
    if (index == 0) {
        // An empty choice is refused without touching gUbigeo: the code the
        // form had stays for a later "&Cancelar".
        const std::string code = UbigeoVXD1.codigoubigeo();
        if (code.empty()) {
            platform().msgBox(MensajeError(39), forms::vbOKOnly + forms::vbCritical, caption());
            return;
        }
        s.gUbigeo = code;
        unload();
    } else if (index == 1) {
        unload();
    }
}

}  // namespace core
