#include "annexes/frm_anexo103.h"

namespace annexes {

namespace {

using forms::design::Row;

constexpr int kLastOfPage1 = 12;
constexpr int kFirstOfPage2 = 13;

const DetalleAsistente kDetalle{
    .nombre = "FrmAnexo103",
    .caption = "Asistente de Cálculo de Casilla 103",
    .encabezado = "Tipo de Adición",
    .rotuloTotal = "Total Adiciones :",
    .primera = 520,
    .filas = FilasAnexo103(),
    .marcos = {"fraAdicion01", "fraAdicion02"},
    // Room below the frames for the total and, under it, the buttons.
    .ancho = 9465,
    .alto = 6990,
    .altoMarco = 5715,
    .paso = 435,
};

// Page 2 starts hidden, so that Tab cannot reach fields nobody sees.
const Row kPropias[] = {
    {.name = "fraAdicion02", .props = {.visible = false}},
    {.name = "VScroll1", .container = "", .left = 9180, .top = 420, .width = 255, .height = 5715,
     .tabIndex = -1, .props = {.tabStop = false, .min = 1, .max = 2}},
};

const DisenoDetalle& kDiseno() {
    static const DisenoDetalle design = AsistenteDetalle::Diseno(kDetalle);
    return design;
}

}  // namespace

FrmAnexo103::FrmAnexo103(forms::Platform& platform, core::AppState& state)
    : AsistenteDetalle(platform, state, kDetalle) {
    forms::design::apply(*this, Ventana(kDetalle), kDiseno().filas, kPropias);

    ConectarEventos();
    VScroll1.Change = [this] { VScroll1_Change(); };
    VScroll1.Scroll = [this] { VScroll1_Change(); };
}

bool FrmAnexo103::IntroEnFila(int index) {
    if (index != kLastOfPage1) return false;
    VScroll1.setValue(2);
    return true;
}

void FrmAnexo103::VScroll1_Change() {
    const bool first = VScroll1.value() == 1;
    fraAdicion01.setVisible(first);
    fraAdicion02.setVisible(!first);
    TxtMonto[first ? 0 : kFirstOfPage2].setFocus();
}

}  // namespace annexes
