#include "core/frm_cont_abrir_env.h"

#include "core/app_state.h"
#include "core/formulario_no_disponible.h"
#include "core/listas_comun.h"
#include "core/listas_declaraciones.h"
#include "core/mdi_frm.h"
#include "core/ventana_geometria.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "suite/barra_estado.h"

namespace core {

namespace {

// The status bar's fields one by one, without touching the RUC flag.
void EscribeBarra(const std::string& ruc, const std::string& nombre) {
    const AppState& s = app();
    if (!s.mdiFrm) return;
    auto& barra = s.mdiFrm->BarradeEstadoVXD1;
    barra.setNumdoc(ruc);
    barra.setRazonsocial(nombre);
    barra.setFormulario(s.gFormulario);
    barra.setPeriodo_ejercicio(s.gPeriodo);
}

}  // namespace

FrmContAbrirEnv::FrmContAbrirEnv(forms::Platform& platform) : Form(platform, "FrmContAbrirEnv") {
    setCaption("Registrar número de orden");
    setBorderStyle(3);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);

    Frame1.setCaption("Declaraciones Enviadas");
    Frame1.move(225, 120, 8745, 3375);
    auto& etiqueta = Label1.add(0, Frame1);
    etiqueta.move(165, 480, 7980, 270);
    DtaNew.setVisible(false);
    grdContrib.move(135, 810, 8475, 2400);
    grdContrib.setDataSource(&DtaNew);
    grdContrib.setColumns({{"RUC", "doc_id_d", 1275},
                           {"Razón Social", "Nombre", 2595},
                           {"Periodo", "Periodo", 795},
                           {"Formulario", "Formulario", 945},
                           {"N. Orden", "norden", 735},
                           {"Fecha Env.", "fec_env", 975, "dd/mm/yyyy"},
                           {"Control", "Control", 795},
                           {"Correl", "Correl", 645}});
    auto& primero = CmdOpciones.add(0);
    primero.move(6310, 3615, 1305, 375);
    auto& salir = CmdOpciones.add(1);
    salir.setCaption("&Salir");
    salir.move(7630, 3615, 1305, 375);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    CmdOpciones.Click = [this](int index) { CmdOpciones_Click(index); };
    grdContrib.DblClick = [this] { CmdOpciones_Click(0); };
    grdContrib.RowColChange = [this](int, int) { grdContrib_RowColChange(); };
}

void FrmContAbrirEnv::Form_Load() {
    setHeight(4530);
    setWidth(9195);
    platform().setMousePointer(forms::vbHourglass);
    CentrarForm(*this);
    const int opcion = app().gOpcionMenu;
    if (opcion == 1) {
        CmdOpciones[0].setCaption("&Registrar");
        Label1[0].setCaption(
            "Seleccione la Declaración en la que desea registrar el número de orden asignado "
            "por ZOLAN :");
        setCaption("Registrar número de orden");
    } else if (opcion == 3) {
        CmdOpciones[0].setCaption("&Eliminar");
        Label1[0].setCaption("Seleccione la Declaración que desea eliminar :");
        setCaption("Eliminar Declaraciones Enviadas");
    }
    grdContrib.setColumnVisible(7, false);
    Cargar();
    DtaNew.refresh();
    if (DtaNew.recordCount() == 0) {
        grdContrib.setEnabled(false);
    } else {
        DtaNew.moveLast();
        DtaNew.moveFirst();
    }
    platform().setMousePointer(forms::vbDefault);
}

void FrmContAbrirEnv::Cargar() {
    const ConsultaSql consulta = SqlDeclaracionesEnviadas();
    EnlazarBase(DtaNew);
    DtaNew.setRecordSource(consulta.sql, consulta.params);
}

void FrmContAbrirEnv::Form_Activate() {
    try {
        Cargar();
        RecargarLista(DtaNew, grdContrib, true);
        IrAFilaRecordada();
    } catch (const vb::RuntimeError& e) {
        MostrarErrorLista(e);
    }
}

void FrmContAbrirEnv::IrAFilaRecordada() { core::IrAFilaRecordada(DtaNew, posicion_); }

void FrmContAbrirEnv::CmdOpciones_Click(int index) {
    try {
        if (index == 0) {
            const int opcion = app().gOpcionMenu;
            if (opcion == 1) Registrar();
            if (opcion == 3) Eliminar();
        } else if (index == 1) {
            Salir();
        }
    } catch (const vb::RuntimeError& e) {
        habilitado_ = true;
        MostrarErrorLista(e);
    }
}

void FrmContAbrirEnv::Registrar() {
    platform().setMousePointer(forms::vbHourglass);
    const auto fila = FilaActual(grdContrib);
    if (fila.empty()) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    auto& fabrica = app().formas.Frm938E;
    if (!fabrica) {
        platform().setMousePointer(forms::vbDefault);
        return FormularioNoDisponible();
    }
    habilitado_ = false;
    posicion_ = DtaNew.position();
    {
        auto vista = fabrica();
        vista->MostrarModal(fila);
    }
    habilitado_ = true;
    platform().setMousePointer(forms::vbDefault);
    DtaNew.refresh();
    IrAFilaRecordada();
}

void FrmContAbrirEnv::Eliminar() {
    platform().setMousePointer(forms::vbHourglass);
    const auto fila = FilaActual(grdContrib);
    if (fila.empty()) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    const auto respuesta = platform().msgBox(
        "¿Confirma que va a eliminar la declaración seleccionada?",
        forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, caption());
    if (respuesta != forms::vbYes) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    AppState& s = app();
    s.gCorrel = fila[7];
    EliminarDeclaracionEnviada(fila[0], s.gCorrel);
    DtaNew.refresh();
    platform().setMousePointer(forms::vbDefault);
}

void FrmContAbrirEnv::Salir() {
    platform().setMousePointer(forms::vbHourglass);
    EscribeBarra("", "");
    DtaNew.close();
    unload();
    platform().setMousePointer(forms::vbDefault);
}

void FrmContAbrirEnv::grdContrib_RowColChange() {
    if (!habilitado_) return;
    const auto fila = FilaActual(grdContrib);
    if (fila.empty()) return;
    EscribeBarra(vb::Trim(fila[0]), vb::Trim(fila[1]));
}

}  // namespace core
