/*
 * Builds the About box from a window description and a table of design rows, then wires two
 * events. Loading centres the box in the MDI frame when there is one, writes the version text and
 * puts the mouse pointer back to the default. The accept button unloads the form.
 */
#include "core/frm_acercade.h"

#include "core/app_state.h"
#include "core/mdi_frm.h"
#include "core/window_geometry.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"

namespace core {

namespace {

using forms::design::Kind;
using forms::design::Row;

constexpr forms::Color kDarkRed = 0x00000080;
constexpr forms::Color kDarkBlue = 0x00800000;

// No control box, minimize or maximize buttons, so the box cannot be closed from its frame.
const forms::design::Window kWindow{
    .caption = "Acerca de Velmora ", .width = 5355, .height = 4005,
    .borderStyle = forms::vbFixedDialog, .controlBox = false, .minButton = false,
    .maxButton = false, .showInTaskbar = false, .backColor = forms::kLightGrey};

// Tab index 0 puts cmdAceptar first in the tab order. txtVersion is locked and has no tab stop, so
// the version can be read but not edited or tabbed into.
const Row kFrmAcercade[] = {
//   name          idx  container   tab  left   top  width height tabIx caption
    {"imgProducto", -1, "",          -1,  480,  120, 4275, 1005,  -1, nullptr,
     {.kind = Kind::Image, .stretch = true, .picture = ":/decl938/acercade.svg"}},
    {"fraTitulo",   -1, "",          -1,  240, 1260, 4755, 1155,   2, nullptr,
     {.kind = Kind::Frame, .backColor = forms::kLightGrey}},
    {"lblFamilia",  -1, "fraTitulo", -1,  120,  120, 4515,  375,   3, "Velmora",
     {.kind = Kind::Label, .backColor = forms::kLightGrey, .foreColor = kDarkRed,
      .alignment = forms::Alignment::Center, .fontName = "MS Sans Serif", .fontSize = 12,
      .fontBold = true}},
    {"lblTitulo",   -1, "fraTitulo", -1,  120,  540, 4515,  300,   4, "Renta Anual 2000",
     {.kind = Kind::Label, .backColor = forms::kLightGrey, .foreColor = kDarkRed,
      .alignment = forms::Alignment::Center, .fontName = "MS Sans Serif", .fontSize = 9.75,
      .fontBold = true}},
    // The rule under the title: a thin label in the rule's colour.
    {"linRegla",    -1, "fraTitulo", -1,  360,  900, 4035,   30,   5, nullptr,
     {.kind = Kind::Label, .backColor = kDarkBlue}},
    {"txtVersion",  -1, "",          -1, 1590, 2640, 2175,  285,   1, nullptr,
     {.backColor = forms::kLightGrey, .locked = true, .tabStop = false,
      .alignment = forms::Alignment::Center}},
    {"cmdAceptar",  -1, "",          -1, 2070, 3120, 1215,  375,   0, "&Aceptar",
     {.isDefault = true}},
};

}  // namespace

frmAcercade::frmAcercade(forms::Platform& platform) : Form(platform, "frmAcercade") {
    // The design is applied first, so the handlers below are attached to controls that are already
    // laid out.
    forms::design::apply(*this, kWindow, kFrmAcercade);

    Load = [this] { Form_Load(); };
    cmdAceptar.Click = [this] { unload(); };
}

void frmAcercade::Form_Load() {
    // The box is centred only when there is an app state that has an MDI frame; otherwise it keeps
    // its design position.
    if (hasApp() && app().mdiFrm) CentrarEnMDI(*app().mdiFrm, *this);
    // The version text is set here; its design row has no text, so without this line the box would
    // be empty.
    txtVersion.setText("Versión 1.1");
    platform().setMousePointer(forms::vbDefault);
}

}  // namespace core
