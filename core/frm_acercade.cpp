#include "core/frm_acercade.h"

#include "core/app_state.h"
#include "core/mdi_frm.h"
#include "core/ventana_geometria.h"
#include "platform/forms/platform.h"

namespace core {

namespace {
constexpr forms::Color kRojoOscuro = 0x00000080;
constexpr forms::Color kAzulOscuro = 0x00800000;
}  // namespace

frmAcercade::frmAcercade(forms::Platform& platform) : Form(platform, "frmAcercade") {
    setCaption("Acerca de Velmora ");
    setBorderStyle(3);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setBackColor(forms::kLightGrey);
    move(0, 0, 5355, 4005);

    imgProducto.move(480, 120, 4275, 1005);
    imgProducto.setPicture(":/decl938/acercade.svg");
    imgProducto.setStretch(true);

    fraTitulo.move(240, 1260, 4755, 1155);
    fraTitulo.setBackColor(forms::kLightGrey);

    lblFamilia.move(120, 120, 4515, 375);
    lblFamilia.setCaption("Velmora");
    lblFamilia.setAlignment(forms::Alignment::Center);
    lblFamilia.setBackColor(forms::kLightGrey);
    lblFamilia.setForeColor(kRojoOscuro);
    lblFamilia.setFont({"MS Sans Serif", 12, true, false, false});

    lblTitulo.move(120, 540, 4515, 300);
    lblTitulo.setCaption("Renta Anual 2000");
    lblTitulo.setAlignment(forms::Alignment::Center);
    lblTitulo.setBackColor(forms::kLightGrey);
    lblTitulo.setForeColor(kRojoOscuro);
    lblTitulo.setFont({"MS Sans Serif", 9.75, true, false, false});

    // The rule under the title: a thin label in the rule's colour.
    linRegla.move(360, 900, 4035, 30);
    linRegla.setBackColor(kAzulOscuro);

    txtVersion.move(1590, 2640, 2175, 285);
    txtVersion.setAlignment(forms::Alignment::Center);
    txtVersion.setLocked(true);
    txtVersion.setTabStop(false);
    txtVersion.setBackColor(forms::kLightGrey);

    cmdAceptar.move(2070, 3120, 1215, 375);
    cmdAceptar.setCaption("&Aceptar");
    cmdAceptar.setDefault(true);
    cmdAceptar.setTabIndex(0);
    cmdAceptar.Click = [this] { unload(); };

    Load = [this] { Form_Load(); };
}

void frmAcercade::Form_Load() {
    if (hasApp() && app().mdiFrm) CentrarEnMDI(*app().mdiFrm, *this);
    txtVersion.setText("Versión 1.1");
    platform().setMousePointer(forms::vbDefault);
}

}  // namespace core
