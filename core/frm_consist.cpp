#include "core/frm_consist.h"

#include <string>

#include "core/app_state.h"
#include "core/imprime_inconsistencias.h"
#include "core/failure_text.h"
#include "core/inconsistency_list.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"

namespace core {

namespace {

using forms::design::Kind;
using forms::design::Row;

// Sizable: its controls keep their places when it is resized.
const forms::design::Window kWindow{
    .caption = "Inconsistencias detectadas", .width = 8250, .height = 4125,
    .borderStyle = forms::vbSizable, .controlBox = false, .minButton = false,
    .maxButton = false};

const Row kFrmConsist[] = {
//   name            idx  container  tab  left   top  width height tabIx caption
    {"Label1",        -1, "",         -1,  285,  120, 5010,  285,   0,
     "En su declaración se han detectado las siguientes inconsistencias :",
     {.kind = Kind::Label}},
    {"TxtPreliminar", -1, "",         -1,  240,  480, 7800, 2580,   1, nullptr,
     {.locked = true, .fontName = "Courier New", .fontSize = 8.25, .borderStyle = 0,
      .multiLine = true, .scrollBars = 3}},
    // Top 3345, not 3615: the window's 4125 includes its frame, which would cut them.
    {"cmdImprimir",   -1, "",         -1, 5410, 3345, 1305,  375,   2, "&Imprimir"},
    {"CmdGrabar",     -1, "",         -1, 6740, 3345, 1305,  375,   3, "&Aceptar"},
};

}  // namespace

FrmConsist::FrmConsist(forms::Platform& platform) : Form(platform, "FrmConsist") {
    forms::design::apply(*this, kWindow, kFrmConsist);

    Load = [this] { Form_Load(); };
    // The list is read, not replaced: it takes the first focus with the
    // caret at its start, not wholly selected as a box tabbed into.
    Activate = [this] {
        if (!activeControl()) TxtPreliminar.setFocus();
    };
    cmdImprimir.Click = [] { ImprimeInconsistencias(); };
    CmdGrabar.Click = [this] {
        app().gAceptaInconsistencias = "A";
        unload();
    };
}

void FrmConsist::Form_Load() {
    platform().setMousePointer(forms::vbDefault);
    // The list as the validation wrote it, each line with its CR LF.
    std::string listText;
    try {
        for (const std::string& line : InconsistencyLines(app())) listText += line + "\r\n";
    } catch (const vb::RuntimeError& e) {
        platform().msgBox(NamingItsFile(TechnicalError(e), e),
                          forms::vbOKOnly + forms::vbCritical, caption());
    }
    TxtPreliminar.setText(listText);
}

}  // namespace core
