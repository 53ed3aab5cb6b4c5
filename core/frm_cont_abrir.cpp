#include "core/frm_cont_abrir.h"

#include "core/abrir_formularios.h"
#include "core/app_state.h"
#include "core/listas_comun.h"
#include "core/listas_declaraciones.h"
#include "core/mdi_frm.h"
#include "core/ventana_geometria.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace core {

FrmContAbrir::FrmContAbrir(forms::Platform& platform) : Form(platform, "FrmContAbrir") {
    setCaption("Actualizar Declaraciones");
    setBorderStyle(3);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);

    Frame1.setCaption("Declaraciones Registradas");
    Frame1.move(240, 120, 7200, 3375);
    auto& etiqueta = Label1.add(0, Frame1);
    etiqueta.setCaption("Seleccione la Declaración que desea actualizar :");
    etiqueta.move(240, 480, 3615, 270);
    DtaNew.setVisible(false);
    grdContrib.move(225, 825, 6765, 2415);
    grdContrib.setDataSource(&DtaNew);
    forms::GridColumn estado("", "Estado", 570);
    estado.valuePictures = {{"0", kImagenCompleta}, {"1", kImagenGrabada}, {"9", kImagenIncompleta}};
    grdContrib.setColumns({{"RUC", "Doc_id_d", 1245},
                           {"Razón Social", "Nombre", 2295},
                           {"Periodo", "Periodo", 1095},
                           {"Formulario", "Formulario", 1170},
                           estado});
    auto& primero = CmdOpciones.add(0);
    primero.setCaption("&Modificar");
    primero.move(4780, 3615, 1305, 375);
    auto& salir = CmdOpciones.add(1);
    salir.setCaption("&Salir");
    salir.move(6100, 3615, 1305, 375);

    Load = [this] { Form_Load(); };
    Activate = [this] { pCargadatos(); };
    CmdOpciones.Click = [this](int index) { CmdOpciones_Click(index); };
    grdContrib.DblClick = [this] { CmdOpciones_Click(0); };
    grdContrib.RowColChange = [this](int, int) { grdContrib_RowColChange(); };
}

void FrmContAbrir::Form_Load() {
    FijaGeometria(*this, 0, 0, 4530, 7755);
    CentrarForm(*this);
    platform().setMousePointer(forms::vbHourglass);
    if (iOpcion == 1) {
        CmdOpciones[0].setCaption("&Modificar");
        Label1[0].setCaption("Seleccione la Declaración que desea modificar :");
        setCaption("Modificar Declaraciones");
    } else if (iOpcion == 3) {
        CmdOpciones[0].setCaption("&Eliminar");
        Label1[0].setCaption("Seleccione la Declaración que desea eliminar :");
        setCaption("Eliminar Declaraciones");
    }
    pCargadatos();
    platform().setMousePointer(forms::vbDefault);
}

void FrmContAbrir::pCargadatos() {
    try {
        const ConsultaSql consulta = SqlDeclaracionesRegistradas();
        EnlazarBase(DtaNew);
        DtaNew.setRecordSource(consulta.sql, consulta.params);
        RecargarLista(DtaNew, grdContrib, false);
        IrAFilaRecordada();
    } catch (const vb::RuntimeError& e) {
        MostrarErrorLista(e);
    }
}

void FrmContAbrir::IrAFilaRecordada() { core::IrAFilaRecordada(DtaNew, posicion_); }

void FrmContAbrir::CmdOpciones_Click(int index) {
    try {
        if (index == 0) {
            if (iOpcion == 1) Modificar();
            if (iOpcion == 3) Eliminar();
        } else if (index == 1) {
            Salir();
        }
    } catch (const vb::RuntimeError& e) {
        MostrarErrorLista(e);
    }
}

void FrmContAbrir::Modificar() {
    platform().setMousePointer(forms::vbHourglass);
    const auto fila = FilaActual(grdContrib);
    if (fila.empty()) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    const int abierta = DtaNew.position();
    AbrirDeclaracion(1, {vb::Trim(fila[0]), vb::Trim(fila[1])});
    posicion_ = abierta;
    platform().setMousePointer(forms::vbDefault);
    DtaNew.refresh();
    IrAFilaRecordada();
}

void FrmContAbrir::Eliminar() {
    platform().setMousePointer(forms::vbHourglass);
    const auto fila = FilaActual(grdContrib);
    if (fila.empty()) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    const std::string pregunta =
        "¿Confirma que va a eliminar la declaración de\r\n\r\n" + vb::Trim(fila[1]) + "?";
    const auto respuesta = platform().msgBox(
        pregunta, forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, caption());
    if (respuesta != forms::vbYes) {
        platform().setMousePointer(forms::vbDefault);
        return;
    }
    // The RUC as the grid shows it, untrimmed.
    EliminarDeclaracion(fila[0]);
    DtaNew.refresh();
    platform().setMousePointer(forms::vbDefault);
}

void FrmContAbrir::Salir() {
    platform().setMousePointer(forms::vbHourglass);
    const AppState& s = app();
    ActualizaBarraEstado("", "", s.gPeriodo, s.gFormulario);
    DtaNew.close();
    unload();
    platform().setMousePointer(forms::vbDefault);
}

void FrmContAbrir::grdContrib_RowColChange() {
    const auto fila = FilaActual(grdContrib);
    if (fila.empty()) return;
    const AppState& s = app();
    ActualizaBarraEstado(vb::Trim(fila[0]), vb::Trim(fila[1]), s.gPeriodo, s.gFormulario);
}

}  // namespace core
