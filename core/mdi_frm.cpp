#include "core/mdi_frm.h"

#include <memory>

#include "core/app_state.h"
#include "core/comandos_mdi.h"
#include "core/configuracion.h"
#include "core/finalizar.h"
#include "core/frm_acercade.h"
#include "core/ventana_geometria.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"
#include "suite/utilitarios.h"

namespace core {

namespace {

// Client area of the window as its controls fill it.
constexpr int kAnchoCliente = 9600;
constexpr int kAltoBarra = 360;
constexpr int kAltoPicture2 = 5910;

struct BotonMenu {
    int indice;
    const char* texto;     // "" for an empty position
    const char* imagen;    // key in imgMenu
};

// The toolbar's ten positions; 6, 8 and 9 are empty.
constexpr BotonMenu kBotones[] = {
    {1, "Nueva", "nueva"},   {2, "Modificar", "modificar"}, {3, "Eliminar", "eliminar"},
    {4, "Imprimir", "imprimir"}, {5, "Salir", "salir"},     {6, "", ""},
    {7, "Num. Orden", "orden"}, {8, "", ""},                {9, "", ""},
    {10, "Ayuda", "ayuda"},
};

}  // namespace

void DialogoAyuda::setAction(int accion) {
    if (accion == cdlAccionAyuda && HelpCommand == cdlHelpContents)
        platform.showHelpContents(HelpFile);
}

MDIFrm::MDIFrm(forms::Platform& platform) : Form(platform, "MDIFrm") {
    setCaption(kCaption);
    setBackColor(forms::kLightGrey);

    for (const auto& b : kBotones) {
        if (*b.imagen) imgMenu.add(std::string(":/decl938/") + b.imagen + ".svg", b.imagen);
    }
    imgMenu.setImageSize(16, 16);

    tlbMenu.setAlign(forms::Align::Top);
    tlbMenu.move(0, 0, kAnchoCliente, kAltoBarra);
    tlbMenu.setImageList(&imgMenu);
    for (const auto& b : kBotones) {
        if (*b.texto) {
            forms::ToolButton boton(imgMenu.indexOf(b.imagen), b.texto, b.imagen);
            tlbMenu.addButton(boton);
        } else {
            forms::ToolButton vacio;
            vacio.style = forms::tbrSeparator;
            tlbMenu.addButton(vacio);
        }
    }
    tlbMenu.ButtonClick = [this](int index) { tlbMenu_ButtonClick(index); };

    Picture2.move(0, kAltoBarra, kAnchoCliente, kAltoPicture2);
    Picture2.setBorderStyle(0);
    Picture2.setBackColor(forms::kLightGrey);
    Picture2.setTabStop(false);

    imgFondo.move(0, -240, 9600, 6135);
    imgFondo.setPicture(":/decl938/fondo.svg");
    imgFondo.setStretch(true);
    imgFondo.setBorderStyle(1);

    BarradeEstadoVXD1.move(0, kAltoBarra + kAltoPicture2, kAnchoCliente, kAltoBarra);

    // Back on the main window, the name a list dialog showed goes away.
    auto borraNombre = [this](int, int, double, double) { BorraRazonSocial(); };
    MouseMove = borraNombre;
    Picture2.MouseMove = borraNombre;
    imgFondo.MouseMove = borraNombre;
    tlbMenu.MouseMove = borraNombre;

    Load = [this] { MDIForm_Load(); };
    Unload = [this](int& cancel) { MDIForm_Unload(cancel); };
    mnuSalir.Click = [this] { mnuSalir_Click(); };
    mnuContenido.Click = [this] { mnuContenido_Click(); };
    mnuAcercade.Click = [this] { mnuAcercade_Click(); };

    ConectarComandos(*this);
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
    AbrirBase();
    platform().setHelpFile(ArchivoAyuda(a.gSysPath));
    ActualizaBarraEstado("", "", a.gPeriodo, a.gFormulario);
    platform().setMousePointer(forms::vbDefault);
}

void MDIFrm::MDIForm_Unload(int& /*cancel*/) {
    // Closing is never refused; the database goes with the process.
    Finalizar(0);
}

void MDIFrm::tlbMenu_ButtonClick(int index) {
    forms::Menu* comando = nullptr;
    switch (index) {
        case 1: comando = &mnuNueva; break;
        case 2: comando = &mnuModificar; break;
        case 3: comando = &mnuEliminar; break;
        case 4: comando = &mnuImprimir; break;
        case 5: comando = &mnuSalir; break;
        case 7: comando = &mnuRegistrar; break;
        case 10: MostrarHelp(); return;
        default: return;
    }
    comando->fireClick();
}

void MDIFrm::mnuSalir_Click() {
    AppState& a = app();
    if (a.gDB) a.gDB->close();
    a.gDB.reset();
    a.gUtil.reset();
    unload();
    Finalizar(0);
}

void MDIFrm::BorraRazonSocial() { BarradeEstadoVXD1.setRazonsocial(""); }

void MDIFrm::MostrarHelp() {
    BorraRazonSocial();
    CMDlgHlp.HelpFile = platform().helpFile();
    CMDlgHlp.HelpCommand = DialogoAyuda::cdlHelpContents;
    CMDlgHlp.setAction(DialogoAyuda::cdlAccionAyuda);
}

void MDIFrm::mnuContenido_Click() { MostrarHelp(); }

void MDIFrm::mnuAcercade_Click() {
    platform().setMousePointer(forms::vbHourglass);
    {
        auto acercade = std::make_unique<frmAcercade>(platform());
        acercade->showModal();
    }
    platform().setMousePointer(forms::vbDefault);
}

void ActualizaBarraEstado(const std::string& ruc, const std::string& nombre,
                          const std::string& periodo, const std::string& formulario) {
    if (!hasApp() || !app().mdiFrm) return;
    suite::BarradeEstadoVXD& barra = app().mdiFrm->BarradeEstadoVXD1;
    barra.setEsruc(1);
    barra.setNumdoc(ruc);
    barra.setRazonsocial(nombre);
    barra.setPeriodo_ejercicio(periodo);
    barra.setFormulario(formulario);
}

}  // namespace core
