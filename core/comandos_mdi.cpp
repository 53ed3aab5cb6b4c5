#include "core/comandos_mdi.h"

#include <array>
#include <memory>

#include "core/abrir_formularios.h"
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
enum class Puntero {
    Ninguno,       // leaves it alone
    Despues,       // the default pointer once the form returns
    RelojYNormal,  // the hourglass before opening, the default after
};

constexpr int kSinCambio = -1;

// Shows a fresh instance of a dialog modally and drops it afterwards.
template <class F>
void MostrarNuevo(void (*preparar)(F&) = nullptr) {
    auto frm = std::make_unique<F>(*app().platform);
    if (preparar) preparar(*frm);
    frm->showModal();
}

struct Comando {
    forms::Menu MDIFrm::*menu;
    bool borraNombre;   // blanks the status bar's name first
    Puntero puntero;
    int opcionMenu;     // the gOpcionMenu it sets, or kSinCambio
    void (*abre)();
};

// The commands of the menus that open the lists and dialogs; the toolbar
// runs the same menu items. "&Salir", the help and the About box are the
// main window's own.
const std::array<Comando, 11> kComandos{{
    {&MDIFrm::mnuNueva, true, Puntero::RelojYNormal, 0, [] { AbrirDeclaracion(0, {}); }},
    {&MDIFrm::mnuModificar, true, Puntero::Despues, 1,
     [] { MostrarNuevo<FrmContAbrir>([](FrmContAbrir& f) { f.iOpcion = 1; }); }},
    // Every exit of the list releases it, so the form in hand is always a new one.
    {&MDIFrm::mnuEliminar, true, Puntero::Despues, kSinCambio,
     [] { MostrarNuevo<FrmContAbrir>([](FrmContAbrir& f) { f.iOpcion = 3; }); }},
    {&MDIFrm::mnuImprimir, true, Puntero::Ninguno, kSinCambio, [] { AbrirImpresion(false); }},
    {&MDIFrm::mnuRegistrar, true, Puntero::RelojYNormal, 1, [] { MostrarNuevo<FrmContAbrirEnv>(); }},
    {&MDIFrm::mnuEliminar1, true, Puntero::RelojYNormal, 3, [] { MostrarNuevo<FrmContAbrirEnv>(); }},
    {&MDIFrm::mnuImprimir1, true, Puntero::Ninguno, kSinCambio, [] { AbrirImpresion(true); }},
    {&MDIFrm::mnuFactores, true, Puntero::Ninguno, kSinCambio, [] { MostrarNuevo<FrmConsFac>(); }},
    {&MDIFrm::mnuDocIdent, true, Puntero::Ninguno, 1, [] { MostrarNuevo<FrmConsultas>(); }},
    {&MDIFrm::mnupais, true, Puntero::Ninguno, 2, [] { MostrarNuevo<FrmConsultas>(); }},
    {&MDIFrm::mnuUIT, true, Puntero::Ninguno, 3, [] { MostrarNuevo<FrmConsultas>(); }},
}};

void Ejecutar(MDIFrm& mdi, const Comando& c) {
    AppState& s = app();
    forms::Platform& p = mdi.platform();
    if (c.borraNombre) mdi.blankTaxpayerName();
    if (c.opcionMenu != kSinCambio) s.gOpcionMenu = c.opcionMenu;
    if (c.puntero == Puntero::RelojYNormal) p.setMousePointer(forms::vbHourglass);
    try {
        c.abre();
    } catch (const vb::RuntimeError& e) {
        // A failure no form reports itself (a list that cannot be read while
        // it loads) is told here instead of ending the program.
        p.setMousePointer(forms::vbDefault);
        p.msgBox(vb::DescribeError(e) + "\n" + vb::Str(e.number), forms::vbOKOnly + forms::vbCritical,
                 mdi.caption());
        return;
    }
    if (c.puntero != Puntero::Ninguno) p.setMousePointer(forms::vbDefault);
}

}  // namespace

void ConectarComandos(MDIFrm& mdi) {
    for (const Comando& c : kComandos)
        (mdi.*c.menu).Click = [&mdi, &c] { Ejecutar(mdi, c); };
}

}  // namespace core
