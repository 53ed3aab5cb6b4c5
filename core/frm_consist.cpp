#include "core/frm_consist.h"

#include <fstream>
#include <iterator>
#include <string>

#include "core/app_state.h"
#include "core/imprime_inconsistencias.h"
#include "platform/forms/platform.h"
#include "platform/vb/win1252.h"

namespace core {

FrmConsist::FrmConsist(forms::Platform& platform) : Form(platform, "FrmConsist") {
    setCaption("Inconsistencias detectadas");
    setBorderStyle(2);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    move(0, 0, 8250, 4125);

    Label1.setCaption("En su declaración se han detectado las siguientes inconsistencias :");
    Label1.move(285, 120, 5010, 285);
    TxtPreliminar.move(240, 480, 7800, 2580);
    TxtPreliminar.setMultiLine(true);
    TxtPreliminar.setScrollBars(3);
    TxtPreliminar.setBorderStyle(0);
    TxtPreliminar.setLocked(true);
    TxtPreliminar.setFont({"Courier New", 8.25});
    cmdImprimir.setCaption("&Imprimir");
    cmdImprimir.move(5410, 3615, 1305, 375);
    CmdGrabar.setCaption("&Aceptar");
    CmdGrabar.move(6740, 3615, 1305, 375);

    Load = [this] { Form_Load(); };
    cmdImprimir.Click = [] { ImprimeInconsistencias(); };
    CmdGrabar.Click = [this] {
        app().gAceptaInconsistencias = "A";
        unload();
    };
}

void FrmConsist::Form_Load() {
    platform().setMousePointer(forms::vbDefault);
    // The whole file, line ends included, as the validation wrote it.
    std::ifstream archivo(app().gArchivoMens, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
    TxtPreliminar.setText(vb::FromWin1252(bytes));
}

}  // namespace core
