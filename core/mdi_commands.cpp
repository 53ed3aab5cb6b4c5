#include "core/mdi_commands.h"

#include <array>
#include <memory>

#include "core/open_forms.h"
#include "core/app_state.h"
#include "core/frm_consultas.h"
#include "core/frm_cont_abrir.h"
#include "core/frm_cont_abrir_env.h"
#include "core/frm_tip_prn_r.h"
#include "core/mdi_frm.h"
#include "platform/forms/platform.h"
#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"

namespace core {

namespace {

// What a command does to the pointer around the form it opens.
enum class Pointer {
    None,       // leaves it alone
    After,       // the default pointer once the form returns
    ClockAndNormal,  // the hourglass before opening, the default after
};

constexpr int kNoChange = -1;

// Shows a fresh instance of a dialog modally and drops it afterwards.
template <class F>
void ShowNew(void (*prepare)(F&) = nullptr) {
    auto frm = std::make_unique<F>(*app().platform);
    if (prepare) prepare(*frm);
    frm->showModal();
}

struct Command {
    forms::Menu MDIFrm::*menu;
    bool clearsName;   // blanks the status bar's name first
    Pointer pointer;
    int menuOption;     // the gOpcionMenu it sets, or kNoChange
    void (*opens)();
};

// The commands of the menus that open the lists and dialogs; the toolbar
// runs the same menu items. "&Salir", the help and the About box are the
// main window's own.
const std::array<Command, 11> kCommands{{
    {&MDIFrm::mnuNueva, true, Pointer::ClockAndNormal, 0, [] { AbrirDeclaracion(0, {}); }},
    {&MDIFrm::mnuModificar, true, Pointer::After, 1,
     [] { ShowNew<FrmContAbrir>([](FrmContAbrir& f) { f.iOpcion = 1; }); }},
    // Every exit of the list releases it, so the form in hand is always a new one.
    {&MDIFrm::mnuEliminar, true, Pointer::After, kNoChange,
     [] { ShowNew<FrmContAbrir>([](FrmContAbrir& f) { f.iOpcion = 3; }); }},
    {&MDIFrm::mnuImprimir, true, Pointer::None, kNoChange, [] { AbrirImpresion(false); }},
    {&MDIFrm::mnuRegistrar, true, Pointer::ClockAndNormal, 1, [] { ShowNew<FrmContAbrirEnv>(); }},
    {&MDIFrm::mnuEliminar1, true, Pointer::ClockAndNormal, 3, [] { ShowNew<FrmContAbrirEnv>(); }},
    {&MDIFrm::mnuImprimir1, true, Pointer::None, kNoChange, [] { AbrirImpresion(true); }},
    {&MDIFrm::mnuFactores, true, Pointer::None, kNoChange, [] { ShowNew<FrmConsFac>(); }},
    {&MDIFrm::mnuDocIdent, true, Pointer::None, 1, [] { ShowNew<FrmConsultas>(); }},
    {&MDIFrm::mnupais, true, Pointer::None, 2, [] { ShowNew<FrmConsultas>(); }},
    {&MDIFrm::mnuUIT, true, Pointer::None, 3, [] { ShowNew<FrmConsultas>(); }},
}};

void Execute(MDIFrm& mdi, const Command& c) {
    AppState& s = app();
    forms::Platform& p = mdi.platform();
    if (c.clearsName) mdi.blankTaxpayerName();
    if (c.menuOption != kNoChange) s.gOpcionMenu = c.menuOption;
    if (c.pointer == Pointer::ClockAndNormal) p.setMousePointer(forms::vbHourglass);
    try {
        c.opens();
    } catch (const vb::RuntimeError& e) {
        // A failure no form reports itself (a list that cannot be read while
        // it loads) is told here instead of ending the program.
        p.setMousePointer(forms::vbDefault);
        p.msgBox(vb::DescribeError(e) + "\n" + vb::Str(e.number), forms::vbOKOnly + forms::vbCritical,
                 mdi.caption());
        return;
    }
    if (c.pointer != Pointer::None) p.setMousePointer(forms::vbDefault);
}

}  // namespace

void ConnectCommands(MDIFrm& mdi) {
    for (const Command& c : kCommands)
        (mdi.*c.menu).Click = [&mdi, &c] { Execute(mdi, c); };
}

}  // namespace core
