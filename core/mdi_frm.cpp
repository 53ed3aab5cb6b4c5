#include "core/mdi_frm.h"

#include <memory>

#include "core/app_state.h"
#include "core/mdi_commands.h"
#include "core/pending_reports.h"
#include "core/settings.h"
#include "core/finish.h"
#include "core/frm_acercade.h"
#include "core/window_geometry.h"
#include "platform/db/database.h"
#include "platform/forms/design.h"
#include "platform/forms/platform.h"
#include "suite/utilitarios.h"

namespace core {

namespace {

using forms::design::kSame;
using forms::design::Row;


struct ToolbarSlot {
    int index;
    const char* text;   // "" for an empty position
    const char* image;  // key in imgMenu
};

// The toolbar's ten positions; 6, 8 and 9 are empty.
constexpr ToolbarSlot kToolbarSlots[] = {
    {1, "Nueva", "nueva"},   {2, "Modificar", "modificar"}, {3, "Eliminar", "eliminar"},
    {4, "Imprimir", "imprimir"}, {5, "Salir", "salir"},     {6, "", ""},
    {7, "Num. Orden", "orden"}, {8, "", ""},                {9, "", ""},
    {10, "Ayuda", "ayuda"},
};

// The size its load fixes; the client area (9600 wide) is what the bars
// and the background fill.
const forms::design::Window kWindow{
    .caption = MDIFrm::kCaption, .width = 9720, .height = 7320, .backColor = forms::kLightGrey};

const Row kMDIFrm[] = {
//   name                idx  container   tab  left   top  width height tabIx caption
    {"tlbMenu",           -1, "",          -1,    0,    0, 9600,  360,   0},
    {"Picture2",          -1, "",          -1,    0,  360, 9600, 5910,   1, nullptr,
     {.backColor = forms::kLightGrey, .tabStop = false, .borderStyle = 0}},
    {"imgMenu",           -1, "Picture2",  -1, kSame, kSame, kSame, kSame, 2},
    // Inside Picture2 from its top (0, not -240) and 5895 high, the bottom
    // edge unchanged: the box would cut the picture's top strip.
    {"imgFondo",          -1, "Picture2",  -1,    0,    0, 9600, 5895,   3, nullptr,
     {.borderStyle = 1, .stretch = true, .picture = ":/decl938/fondo.svg"}},
    {"BarradeEstadoVXD1", -1, "",          -1,    0, 6270, 9600,  360,   4},
    // The menus keep their captions and order from their members.
    {"mnuDeclara"}, {"mnuNueva"}, {"mnuModificar"}, {"mnuEliminar"}, {"mnuSep1"},
    {"mnuImprimir"}, {"mnuSep2"}, {"mnuSalir"},
    {"mnuDeclarEnv"}, {"mnuRegistrar"}, {"mnuEliminar1"}, {"mnuSep3"}, {"mnuImprimir1"},
    {"mnuConsultas"}, {"mnuFactores"}, {"mnuDocIdent"}, {"mnupais"}, {"mnuUIT"},
    {"mnuayuda"}, {"mnuContenido"}, {"mnuSep4"}, {"mnuAcercade"},
};

}  // namespace

void HelpDialog::setAction(int action) {
    if (action == kActionShowHelp && HelpCommand == cdlHelpContents)
        platform.showHelpContents(HelpFile);
}

MDIFrm::MDIFrm(forms::Platform& platform) : Form(platform, "MDIFrm") {
    forms::design::apply(*this, kWindow, kMDIFrm);

    for (const auto& slot : kToolbarSlots) {
        if (*slot.image) imgMenu.add(std::string(":/decl938/") + slot.image + ".svg", slot.image);
    }
    imgMenu.setImageSize(16, 16);
    tlbMenu.setAlign(forms::Align::Top);
    tlbMenu.setImageList(&imgMenu);
    for (const auto& slot : kToolbarSlots) {
        if (*slot.text) {
            forms::ToolButton button(imgMenu.indexOf(slot.image), slot.text, slot.image);
            tlbMenu.addButton(button);
        } else {
            forms::ToolButton blank;
            blank.style = forms::tbrSeparator;
            tlbMenu.addButton(blank);
        }
    }

    // Back on the main window, the name a list dialog showed goes away.
    auto blankName = [this](int, int, double, double) { blankTaxpayerName(); };
    MouseMove = blankName;
    Picture2.MouseMove = blankName;
    imgFondo.MouseMove = blankName;
    tlbMenu.MouseMove = blankName;

    Load = [this] { MDIForm_Load(); };
    Unload = [this](int& cancel) { MDIForm_Unload(cancel); };
    tlbMenu.ButtonClick = [this](int index) { tlbMenu_ButtonClick(index); };
    mnuSalir.Click = [this] { mnuSalir_Click(); };
    mnuContenido.Click = [this] { mnuContenido_Click(); };
    mnuAcercade.Click = [this] { mnuAcercade_Click(); };

    ConnectCommands(*this);
}

void MDIFrm::MDIForm_Load() {
    AppState& a = app();
    a.gFormulario = "0938";
    a.gPeriodo = "2000";
    FijaGeometria(*this, -60, -60, 7320, 9720);
    // No minimize and maximize boxes; the close box stays.
    setMinButton(false);
    setMaxButton(false);
    show();
    platform().setMousePointer(forms::vbHourglass);
    LeerIni();
    platform().setReportFolder(a.gDirRpt);
    AbrirBase();
    // What prints that died left waiting is put in place or removed now;
    // were the database busy, the next print does it.
    const auto settled = RecoverPendingReportsNow(*a.gDB, {a.gDirRpt, platform().documentFolder()});
    platform().setHelpFile(HelpFilePath(a.gSysPath));
    ActualizaBarraEstado("", "", a.gPeriodo, a.gFormulario);
    platform().setMousePointer(forms::vbDefault);
    // Other reports' files it removed are said once, by the run that removed them.
    if (settled && !settled->empty()) platform().msgBox(SettledLossesMessage(*settled), forms::vbExclamation);
}

void MDIFrm::MDIForm_Unload(int& /*cancel*/) {
    // Closing is never refused; the database goes with the process.
    Finish(0);
}

void MDIFrm::tlbMenu_ButtonClick(int index) {
    forms::Menu* command = nullptr;
    switch (index) {
        case 1: command = &mnuNueva; break;
        case 2: command = &mnuModificar; break;
        case 3: command = &mnuEliminar; break;
        case 4: command = &mnuImprimir; break;
        case 5: command = &mnuSalir; break;
        case 7: command = &mnuRegistrar; break;
        case 10: MostrarHelp(); return;
        default: return;
    }
    command->fireClick();
}

void MDIFrm::mnuSalir_Click() {
    AppState& a = app();
    if (a.gDB) a.gDB->close();
    a.gDB.reset();
    a.gUtil.reset();
    unload();
    Finish(0);
}

void MDIFrm::blankTaxpayerName() { BarradeEstadoVXD1.setRazonsocial(""); }

void MDIFrm::MostrarHelp() {
    blankTaxpayerName();
    CMDlgHlp.HelpFile = platform().helpFile();
    CMDlgHlp.HelpCommand = HelpDialog::cdlHelpContents;
    CMDlgHlp.setAction(HelpDialog::kActionShowHelp);
}

void MDIFrm::mnuContenido_Click() { MostrarHelp(); }

void MDIFrm::mnuAcercade_Click() {
    platform().setMousePointer(forms::vbHourglass);
    {
        auto about = std::make_unique<frmAcercade>(platform());
        about->showModal();
    }
    platform().setMousePointer(forms::vbDefault);
}

void ActualizaBarraEstado(const std::string& ruc, const std::string& taxpayerName,
                          const std::string& periodo, const std::string& formulario) {
    if (!hasApp() || !app().mdiFrm) return;
    suite::BarradeEstadoVXD& bar = app().mdiFrm->BarradeEstadoVXD1;
    bar.setEsruc(1);
    bar.setNumdoc(ruc);
    bar.setRazonsocial(taxpayerName);
    bar.setPeriodo_ejercicio(periodo);
    bar.setFormulario(formulario);
}

}  // namespace core
